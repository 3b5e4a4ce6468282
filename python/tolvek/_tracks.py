"""The tracks and results the package returns: named columns as numpy arrays."""

import os


def _column(name, doc):
    return property(lambda self: self._columns[name], doc=doc)


class Track:
    """Columns of equal length by name; `names` gives them in tolvek's layout order."""

    names = ()

    def __init__(self, columns, notes=(), week=None):
        self._columns = {name: columns[name] for name in self.names}
        #: What the library said while reading (the format's summary), one line each.
        self.notes = list(notes)
        #: The GPS week the times count from (seconds of it), when the file
        #: names its date; else None.
        self.week = week

    def __len__(self):
        return len(self._columns["time"])

    def __getitem__(self, name):
        return self._columns[name]

    def __contains__(self, name):
        return name in self._columns

    def keys(self):
        return self._columns.keys()

    def to_pandas(self):
        """The columns as a pandas DataFrame (needs pandas, imported only here)."""
        try:
            import pandas
        except ImportError as error:
            raise ImportError(
                f"{type(self).__name__}.to_pandas() needs pandas, which this Python "
                "cannot import: install it (Debian: apt-get install python3-pandas) "
                "or use the numpy columns directly"
            ) from error
        return pandas.DataFrame(self._columns, copy=False)

    def __repr__(self):
        return f"<{type(self).__name__}: {len(self)} records, columns {', '.join(self.names)}>"


class GpsTrack(Track):
    """A GPS track as read_gps returns it."""

    names = ("time", "lat", "lon", "height")
    time = _column("time", "seconds on the file's own scale, increasing")
    lat = _column("lat", "latitude, degrees")
    lon = _column("lon", "longitude, degrees")
    height = _column("height", "height, metres; 9e9 or more marks a record without one")


class _InsColumns(Track):
    time = _column("time", "seconds on the file's own scale, increasing")
    lat = _column("lat", "latitude, degrees")
    lon = _column("lon", "longitude, degrees")
    height = _column("height", "height, metres")
    a1 = _column("a1", "first pass-through value (e.g. roll), in the file's unit")
    a2 = _column("a2", "second pass-through value (e.g. pitch), in the file's unit")
    a3 = _column("a3", "third pass-through value (e.g. heading), in the file's unit")


class InsTrack(_InsColumns):
    """An INS track as read_ins returns it."""

    names = ("time", "lat", "lon", "height", "a1", "a2", "a3", "alt")
    alt = _column("alt", "alternative height, metres (drape's alt_height takes it)")


class DrapedTrack(_InsColumns):
    """The draped INS records of the window (read-only arrays); what tolvek.pos holds."""

    names = ("time", "lat", "lon", "height", "a1", "a2", "a3")


class Differences(Track):
    """INS minus GPS on the grid seconds of the window (read-only arrays)."""

    names = ("time", "north", "east", "up", "raw_north", "raw_east", "raw_up", "filled")
    time = _column("time", "seconds on the INS track's scale: the window's start, + 1 s, ... its end")
    north = _column("north", "smoothed difference north, metres (what tolvek.dif holds)")
    east = _column("east", "smoothed difference east, metres (what tolvek.dif holds)")
    up = _column("up", "smoothed difference up, metres (what tolvek.dif holds)")
    raw_north = _column("raw_north", "gap-filled difference north before smoothing, metres")
    raw_east = _column("raw_east", "gap-filled difference east before smoothing, metres")
    raw_up = _column("raw_up", "gap-filled difference up before smoothing, metres")
    filled = _column("filled", "bool: True where the second had no INS-GPS difference")


class Quality(Track):
    """How much to trust each draped record, one row per record of the draped
    track, in its order (read-only arrays); what tolvek --quality writes."""

    names = ("time", "gap", "north", "east", "up")
    time = _column("time", "seconds, the record's time as in the draped track")
    gap = _column("gap", "seconds, the length of the GPS gap the record lies in; 0 at a GPS fix")
    north = _column("north", "correction applied north (draped minus INS), metres")
    east = _column("east", "correction applied east (draped minus INS), metres")
    up = _column("up", "correction applied up (draped minus INS), metres")


class DrapeResult:
    """What drape returns.

    Attributes:
        draped: DrapedTrack, the draped INS records of the window.
        differences: Differences, INS minus GPS on the window's grid seconds.
        quality: Quality, the gap and correction of each draped record, with
            drape(quality=True); else None.
        report: dict with the run's numbers: window (start, end) in seconds
            on the INS track's scale, window_found (True when taken from the
            tracks' common span), gps_read, ins_in_window, filled_seconds,
            max_error (metres), max_error_after (seconds after the window's
            start), drift (nautical miles per hour), gps_day_start and
            ins_day_start (seconds: the whole days each track's times lost to
            meet on one day), draped_day (the day the draped hours count
            from, in days from the GPS epoch 1980-01-06: // 7 is its GPS
            week, % 7 its day in the week; None unless a track read from a
            file names its date),
            tshift (seconds applied; with tshift="auto" the estimate),
            tshift_auto (whether it was estimated), time_offset and time_offset_sd (seconds
            the GPS times still run ahead of the INS, and its standard error;
            time_offset_estimated is False when the tracks move too little),
            warnings, progress (the report lines the command line prints) and
            notes (what the library did on its own, e.g. the window it took).
    """

    def __init__(self, result, messages, quality=False):
        self._result = result
        self.draped = DrapedTrack(result.draped())
        self.differences = Differences(result.differences())
        self.quality = Quality(result.quality()) if quality else None
        self.report = result.report()
        self.report["progress"] = [text for kind, text in messages if kind == "progress"]
        self.report["notes"] = [text for kind, text in messages if kind == "note"]

    def write(self, folder):
        """Writes tolvek.pos and tolvek.dif into `folder` (made when missing),
        byte for byte as the command line writes them. Raises FileError
        (an OSError) when they cannot be written."""
        self._result.write(os.fsdecode(os.fspath(folder)))

    def __repr__(self):
        t0, t1 = self.report["window"]
        return f"<DrapeResult: window {t0:.3f} to {t1:.3f} s, {len(self.draped)} draped records>"
