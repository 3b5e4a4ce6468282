"""Keyword arguments turned into the library's reading and draping options."""

import collections.abc
import datetime
import math
import re

from . import _tolvek
from ._errors import UsageError

_FORMATS = ("solution", "nmea", "plain", "numbered", "table", "ins", "sbet", "draped", "gpx")
_QUALITY = {member.name: member for member in _tolvek.Quality.__members__.values()}
_QUALITY_NUMBER = {int(member): member for member in _QUALITY.values()}
_CLOCK = re.compile(r"(\d+):(\d+)(?::(\d+(?:\.\d*)?))?")


def read_options(caller, kind, options):
    """The library's reading options of a `kind` ("gps" or "ins") of track
    from the keyword arguments `options` of `caller` (the call as its
    messages name it, e.g. "read_gps()"); an option left out keeps the
    library's default."""
    if not isinstance(options, collections.abc.Mapping):
        raise TypeError(f"{caller}: the reading options must be a dict, not {type(options).__name__}")
    result = _tolvek.ReadOptions()
    for name, value in options.items():
        if name not in _READING:
            raise TypeError(f"{caller} got an unexpected keyword argument {name!r}")
        if name in _ONLY_FOR and kind != _ONLY_FOR[name]:
            raise UsageError(f"{caller}: {name} is for {_ONLY_FOR[name].upper()} tracks only")
        try:
            setattr(result, name, _READING[name](value))
        except TypeError:
            raise TypeError(f"{caller}: {name}={value!r} is of the wrong type") from None
        if name in _IN_RANGE and not _IN_RANGE[name](value):
            raise UsageError(
                f"{caller}: {name}={value!r} is out of range ({_RANGE_TEXT[name]})"
            )
    return result


def drape_options(tau, window, margin, tshift, alt_height, max_difference, lever_arm=None,
                  tau_up=None, keep_ins_height=False, quality=False, caller="drape()"):
    options = _tolvek.DrapeOptions()
    options.tau = _finite("tau", tau, caller)
    if options.tau < 0:
        raise UsageError(f"{caller}: tau={tau!r} must not be negative (0 turns the smoothing off)")
    options.window = _window(window, caller)
    options.margin = _finite("margin", margin, caller)
    if isinstance(tshift, (str, bool)):
        if tshift != "auto":
            raise UsageError(f"{caller}: tshift={tshift!r} is neither a number of seconds nor 'auto'")
        options.tshift_auto = True
    elif tshift is not None:
        options.tshift = _finite("tshift", tshift, caller)
    options.alt_height = alt_height
    _not_bool("max_difference", max_difference, caller)
    if not max_difference > 0:
        raise UsageError(f"{caller}: max_difference={max_difference!r} must be positive")
    options.max_difference = max_difference
    options.lever_arm = _lever_arm(lever_arm, caller)
    if tau_up is not None:
        options.tau_up = _finite("tau_up", tau_up, caller)
        if options.tau_up < 0:
            raise UsageError(f"{caller}: tau_up={tau_up!r} must not be negative (0: no smoothing of up)")
    options.keep_ins_height = keep_ins_height
    options.quality = quality
    return options


def _lever_arm(arm, caller):
    if arm is None:
        return None
    try:
        x, y, z = (float(v) for v in arm)
    except (TypeError, ValueError):
        raise UsageError(f"{caller}: lever_arm must be (x, y, z) in metres, not {arm!r}") from None
    return _tolvek.LeverArm(_finite("lever_arm x", x, caller), _finite("lever_arm y", y, caller),
                            _finite("lever_arm z", z, caller))


def _not_bool(name, value, caller):
    # True would count as 1: surely meant as something else.
    if isinstance(value, bool):
        raise TypeError(f"{caller}: {name}={value!r} is not a number")


def _finite(name, value, caller):
    _not_bool(name, value, caller)
    # The library would carry a NaN through the whole run into every output.
    if not math.isfinite(value):
        raise UsageError(f"{caller}: {name}={value!r} is not a finite number")
    return value


def _format(name):
    if name is None:
        return _tolvek.Format.detect
    if name not in _FORMATS:
        raise UsageError(
            f"format {name!r} is not one of {', '.join(_FORMATS)} (or None to detect it)"
        )
    return _tolvek.Format.__members__[name]


def _quality(value):
    if value is None:
        return None
    member = _QUALITY.get(value) if isinstance(value, str) else _QUALITY_NUMBER.get(value)
    if member is None or isinstance(value, bool):
        raise UsageError(
            f"min_quality {value!r} is not one of {', '.join(_QUALITY)} or their numbers 1 to 6"
        )
    return member


def _height(value):
    if value not in ("ellipsoid", "msl"):
        raise UsageError(f"height {value!r} is not \"ellipsoid\" or \"msl\"")
    return _tolvek.NmeaHeight.__members__[value]


def _date(value):
    if value is None:
        return None
    if isinstance(value, str):
        try:
            value = datetime.date.fromisoformat(value)
        except ValueError:
            raise UsageError(f"date {value!r} is not a date YYYY-MM-DD") from None
    if not isinstance(value, datetime.date):
        raise TypeError(
            f"date must be a datetime.date or a 'YYYY-MM-DD' string, not {type(value).__name__}"
        )
    return _tolvek.Date(value.year, value.month, value.day)


def _window(window, caller):
    if window is None:
        return None
    try:
        t0, t1 = window
    except (TypeError, ValueError):
        raise UsageError(f"window must be a pair (start, end), not {window!r}") from None
    t0, t1 = _seconds(t0, "start"), _seconds(t1, "end")
    return _tolvek.Window(_finite("window start", t0, caller), _finite("window end", t1, caller))


def _seconds(value, which):
    """Seconds from a number, or from a string "hh:mm" or "hh:mm:ss.s" (a time
    of the INS track's day), computed as the command line computes them."""
    if not isinstance(value, str):
        return float(value)
    clock = _CLOCK.fullmatch(value)
    seconds = float(clock[3] or 0) if clock else 0.0
    if clock and int(clock[2]) <= 59 and seconds < 60.0:
        return int(clock[1]) * 3600.0 + int(clock[2]) * 60.0 + seconds
    raise UsageError(f"window {which} {value!r} is not a time (seconds, hh:mm or hh:mm:ss.s)")

def _same(value):
    return value


def _number(value):
    # True would count as 1: surely meant as something else.
    if isinstance(value, bool):
        raise TypeError("a bool is not a number")
    return value


# Each reading option with what turns its value into the library's.
_READING = {
    "format": _format,
    "columns": _same,
    "utc": _same,
    "date": _date,
    "height": _height,
    "leap_seconds": _number,
    "resample": _same,
    "max_gap": _number,
    "min_quality": _quality,
    "max_sd": _number,
    "day": _number,
}


# The options that read only one kind of track, and the ranges of the values
# the library takes as they are.
_ONLY_FOR = {"height": "gps", "resample": "gps", "max_gap": "gps", "min_quality": "gps", "max_sd": "gps",
             "day": "ins"}
_IN_RANGE = {
    "leap_seconds": lambda n: n is None or 0 <= n <= 100,
    "max_gap": lambda s: s > 0 and s != float("inf"),
    "max_sd": lambda m: m is None or (m > 0 and m != float("inf")),
    "day": lambda n: n is None or n >= 0,
}
_RANGE_TEXT = {"leap_seconds": "0 to 100 s", "max_gap": "seconds > 0", "max_sd": "metres > 0",
               "day": "whole days >= 0"}
