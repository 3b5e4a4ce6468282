"""Keyword arguments turned into the library's reading and draping options."""

import datetime
import re

from . import _tolvek

_FORMATS = ("solution", "nmea", "plain", "numbered", "table", "ins", "sbet")
_QUALITY = {member.name: member for member in _tolvek.Quality.__members__.values()}
_QUALITY_NUMBER = {int(member): member for member in _QUALITY.values()}
_CLOCK = re.compile(r"(\d+):(\d+)(?::(\d+(?:\.\d*)?))?")


def read_options(*, format=None, columns="", utc=False, date=None, leap_seconds=None,
                 resample=False, max_gap=1.2, min_quality=None, max_sd=None, day=None):
    options = _tolvek.ReadOptions()
    options.format = _format(format)
    options.columns = columns
    options.utc = utc
    options.date = _date(date)
    options.leap_seconds = leap_seconds
    options.resample = resample
    options.max_gap = max_gap
    options.min_quality = _quality(min_quality)
    options.max_sd = max_sd
    options.day = day
    return options


def drape_options(tau, window, margin, tshift, alt_height):
    options = _tolvek.DrapeOptions()
    options.tau = tau
    options.window = _window(window)
    options.margin = margin
    options.tshift = tshift
    options.alt_height = alt_height
    return options


def _format(name):
    if name is None:
        return _tolvek.Format.detect
    if name not in _FORMATS:
        raise ValueError(f"format {name!r} is not one of {', '.join(_FORMATS)} (or None to detect it)")
    return _tolvek.Format.__members__[name]


def _quality(value):
    if value is None:
        return None
    member = _QUALITY.get(value) if isinstance(value, str) else _QUALITY_NUMBER.get(value)
    if member is None or isinstance(value, bool):
        raise ValueError(
            f"min_quality {value!r} is not one of {', '.join(_QUALITY)} or their numbers 1 to 6"
        )
    return member


def _date(value):
    if value is None:
        return None
    if isinstance(value, str):
        try:
            value = datetime.date.fromisoformat(value)
        except ValueError:
            raise ValueError(f"date {value!r} is not a date YYYY-MM-DD") from None
    if not isinstance(value, datetime.date):
        raise TypeError(f"date must be a datetime.date or a 'YYYY-MM-DD' string, not {type(value).__name__}")
    return _tolvek.Date(value.year, value.month, value.day)


def _window(window):
    if window is None:
        return None
    if isinstance(window, (str, bytes)) or len(window) != 2:
        raise ValueError(f"window must be a pair (t0, t1), not {window!r}")
    return _tolvek.Window(_hours(window[0], "t0"), _hours(window[1], "t1"))


def _hours(value, which):
    """Decimal hours from a number or a string "hours", "hh:mm" or "hh:mm:ss.s",
    computed as the command line computes them, so the same text gives the same window."""
    if not isinstance(value, str):
        return float(value)
    if ":" not in value:
        try:
            return float(value)
        except ValueError:
            pass
    else:
        clock = _CLOCK.fullmatch(value)
        seconds = float(clock[3] or 0) if clock else 0.0
        if clock and int(clock[2]) <= 59 and seconds < 60.0:
            return (int(clock[1]) * 3600.0 + int(clock[2]) * 60.0 + seconds) / 3600.0
    raise ValueError(f"window {which} {value!r} is not a time (decimal hours, hh:mm or hh:mm:ss.s)")

