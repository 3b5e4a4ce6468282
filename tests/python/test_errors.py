"""Failures: a tolvek.Error of the failure's kind, also OSError for files and
ValueError for bad input, with the command line's message and exit code where
the command line can fail the same way."""

import numpy as np
import pytest

import tolvek
from conftest import TINY
from tolvek import UsageError

INS, GPS = TINY / "ins.txt", TINY / "gps.txt"


def _tracks():
    return tolvek.read_ins(INS), tolvek.read_gps(GPS)


def _drape(**keywords):
    return tolvek.drape(*_tracks(), **{"tau": 10, **keywords})


# (what Python does in the folder, the command line's arguments there, the
# exception, the builtin exception it also is)
SAME_AS_COMMAND_LINE = {
    "INS file missing": (
        lambda: tolvek.read_ins("none.txt"),
        ["--ins", "none.txt", "--gps", GPS, "--tau", "10"],
        tolvek.MissingFileError, FileNotFoundError),
    "GPS file a directory": (
        lambda: tolvek.read_gps("."),
        ["--ins", INS, "--gps", ".", "--tau", "10"], tolvek.MissingFileError, OSError),
    "GPS value unreadable": (
        lambda: tolvek.read_gps("file", format="plain"),
        ["--ins", INS, "--gps", "file", "--gps-from", "plain", "--tau", "10"],
        tolvek.BadValueError, ValueError),
    "GPS fixes all refused": (
        lambda: tolvek.read_gps("gps.pos", max_sd=0.4),
        ["--ins", INS, "--gps", "gps.pos", "--max-sd", "0.4", "--tau", "10"],
        tolvek.BadValueError, ValueError),
    "format contradicts the file": (
        lambda: tolvek.read_gps("gps.pos", format="table"),
        ["--ins", INS, "--gps", "gps.pos", "--gps-from", "table", "--tau", "10"],
        tolvek.FormatError, ValueError),
    "no time in common": (
        lambda: _drape(tshift=7200),
        ["--ins", INS, "--gps", GPS, "--tau", "10", "--tshift", "7200"],
        tolvek.ImplausibleError, ValueError),
    "window longer than the grid takes": (
        lambda: _drape(window=(0, 73 * 3600)),
        ["--ins", INS, "--gps", GPS, "--tau", "10", "--window", "0", "73"],
        tolvek.CapacityError, ValueError),
    "outputs cannot be written": (
        lambda: _drape().write("file/sub"),
        ["--ins", INS, "--gps", GPS, "--tau", "10", "--output-dir", "file/sub"],
        tolvek.FileError, OSError),
}


@pytest.mark.parametrize("case", SAME_AS_COMMAND_LINE.values(), ids=SAME_AS_COMMAND_LINE.keys())
def test_failure_as_the_command_line_gives_it(case, run_cli, flight, tmp_path, monkeypatch):
    call, arguments, exception, builtin = case
    (tmp_path / "file").write_text("in the way\n")
    (tmp_path / "gps.pos").write_bytes((flight / "gps.pos").read_bytes())
    code, _, err = run_cli(*arguments, cwd=tmp_path)
    monkeypatch.chdir(tmp_path)
    with pytest.raises(exception) as raised:
        call()
    assert isinstance(raised.value, tolvek.Error) and isinstance(raised.value, builtin)
    assert raised.value.kind == exception.kind
    assert raised.value.exit_code == code
    # The library names its parameters; the command line their options.
    said = err.splitlines()[-1].removeprefix("tolvek: ")
    for option, parameter in (("--tshift", "tshift"), ("--max-sd", "max_sd")):
        said = said.replace(option, parameter)
    assert str(raised.value) == said


def _with(track, row, name, value):
    array = np.column_stack([track[n] for n in track.names])
    array[row, track.names.index(name)] = value
    return array


def _rows(track):
    return np.column_stack([track[n] for n in track.names]).tolist()


BAD_INPUT = {
    "NaN": (lambda ins, gps: (_with(ins, 3, "lat", np.nan), gps),
            r"INS track, row 4 \(index 3\), column 'lat': NaN"),
    "infinite height": (lambda ins, gps: (ins, _with(gps, 7, "height", np.inf)),
                        r"GPS track, row 8 \(index 7\), column 'height': an infinite value"),
    "GPS array of three columns": (lambda ins, gps: (ins, _with(gps, 0, "time", 0)[:, :3]),
                                   r"GPS array must have shape \(N, 4\)"),
    "one-dimensional INS array": (lambda ins, gps: (ins.lat, gps),
                                  r"INS array must have shape \(N, 8\)"),
    "text column": (lambda ins, gps: (ins, {**dict(gps), "lat": gps.lat.astype(str)}),
                    "GPS column 'lat' is not numeric"),
    "missing column": (lambda ins, gps: ({"time": ins.time, "lat": ins.lat}, gps),
                       "INS track has no column 'lon'"),
    "columns of different lengths": (lambda ins, gps: (ins, {**dict(gps), "lon": gps.lon[1:]}),
                                     "GPS column 'lon' has 110 rows, column 'time' 111"),
}


@pytest.mark.parametrize("track", ["INS", "GPS"])
def test_a_track_without_records_is_implausible_as_on_the_command_line(track):
    ins, gps = (np.column_stack([t[n] for n in t.names]) for t in _tracks())
    if track == "INS":
        ins = ins[:0]
    else:
        gps = gps[:0]
    with pytest.raises(tolvek.ImplausibleError, match="holds no record"):
        tolvek.drape(ins, gps, tau=10)


@pytest.mark.parametrize("case", BAD_INPUT.values(), ids=BAD_INPUT.keys())
def test_bad_input_is_a_value_error_naming_it(case):
    make, message = case
    ins, gps = make(*_tracks())
    with pytest.raises(tolvek.BadValueError, match=message) as raised:
        tolvek.drape(ins, gps, tau=10)
    assert isinstance(raised.value, ValueError)


BAD_OPTIONS = {
    "unknown format": (lambda: tolvek.read_gps(GPS, format="kml"), UsageError, "format 'kml'"),
    "unknown quality": (lambda: tolvek.read_gps(GPS, min_quality="best"), UsageError,
                        "min_quality"),
    "quality out of range": (lambda: tolvek.read_gps(GPS, min_quality=7), UsageError,
                             "min_quality"),
    "impossible date": (lambda: tolvek.read_gps(GPS, date="2024-02-30"), UsageError, "2024-02-30"),
    "unknown height": (lambda: tolvek.read_gps(GPS, height="geoid"), UsageError, "height 'geoid'"),
    "unknown reading option": (lambda: tolvek.read_gps(GPS, quality="fix"), TypeError,
                               "read_gps.*'quality'"),
    "reading option of the wrong type": (lambda: tolvek.read_ins(INS, day="one"), TypeError,
                                         "read_ins.*day='one'"),
    "leap seconds out of range": (lambda: tolvek.read_gps(GPS, leap_seconds=101), UsageError,
                                  r"leap_seconds=101 is out of range"),
    "GPS option for an INS track": (lambda: tolvek.read_ins(INS, min_quality="fix"), UsageError,
                                    "min_quality is for GPS tracks only"),
    "INS option for a GPS track": (lambda: tolvek.read_gps(GPS, day=0), UsageError,
                                   "day is for INS tracks only"),
    "tau not a number": (lambda: _drape(tau=float("nan")), UsageError, "tau=nan"),
    "negative margin": (lambda: _drape(margin=-1), UsageError, "margin must not be negative"),
    "clock minutes past 59": (lambda: _drape(window=("10:00", "10:60")), UsageError,
                              "window end '10:60'"),
    "window not a time": (lambda: _drape(window=("ten", 39600)), UsageError,
                          "window start 'ten'"),
    "window of one value": (lambda: _drape(window=10.5), UsageError, "a pair"),
    "tshift neither seconds nor auto": (lambda: _drape(tshift="automatic"), UsageError,
                                        "tshift='automatic' is neither"),
    "lever arm of two values": (lambda: _drape(lever_arm=(1, 2)), UsageError,
                                r"lever_arm must be \(x, y, z\) in metres, not \(1, 2\)"),
    "lever arm too long": (lambda: _drape(lever_arm=(0, 0, -101)), UsageError,
                           "lever_arm must be at most 100 m long"),
    "lever arm without attitude": (
        lambda: tolvek.drape({n: _tracks()[0][n] for n in ("time", "lat", "lon", "height")},
                             _tracks()[1], tau=10, lever_arm=(3, -1, -2)),
        tolvek.FormatError, r"INS track holds no attitude \(a1 roll, a2 pitch, a3 heading"),
    "tau_up negative": (lambda: _drape(tau_up=-1), UsageError, "tau_up=-1 must not be negative"),
    "GPS track as the INS track": (lambda: tolvek.drape(_tracks()[1], _tracks()[1], tau=10),
                                   TypeError, "GpsTrack was given as the INS track"),
    "GPS track as a list of rows": (
        lambda: tolvek.drape(_tracks()[0], _rows(_tracks()[1]), tau=10),
        TypeError, r"the GPS track is a list, and rows in a list are not taken: give a 2-D "
                   r"array of shape \(N, 4\) with the columns time, lat, lon, height "
                   r"\(numpy.array\(rows\) makes one\)"),
    # True where a named choice (or a number) is wanted is refused, not taken as 1.
    "min_quality True": (lambda: tolvek.read_gps(GPS, min_quality=True), UsageError,
                         "^min_quality True is not one of fix, float, sbas, dgps, single, ppp or "
                         "their numbers 1 to 6$"),
    "height True": (lambda: tolvek.read_gps(GPS, height=True), UsageError,
                    '^height True is not "ellipsoid" or "msl"$'),
    "format True": (lambda: tolvek.read_gps(GPS, format=True), UsageError,
                    "^format True is not one of solution, nmea, plain, numbered, table, ins, sbet, "
                    "draped, gpx"),
    "tshift True": (lambda: _drape(tshift=True), UsageError,
                    r"^drape\(\): tshift=True is neither a number of seconds nor 'auto'$"),
    "tau True": (lambda: _drape(tau=True), TypeError, r"^drape\(\): tau=True is not a number$"),
    "max_difference True": (lambda: _drape(max_difference=True), TypeError,
                            "max_difference=True is not a number"),
    "day True": (lambda: tolvek.read_ins(INS, day=True), TypeError,
                 r"^read_ins\(\): day=True is of the wrong type$"),
}


@pytest.mark.parametrize("case", BAD_OPTIONS.values(), ids=BAD_OPTIONS.keys())
def test_bad_option_is_refused_before_reading(case):
    call, exception, message = case
    with pytest.raises(exception, match=message):
        call()


# The library checks the reading options itself, in its own words, for any
# caller: here the extension is called without the package's checks.
LIBRARY_REFUSES = {
    "leap seconds": ("read_gps", "leap_seconds", 1000, "leap_seconds 1000 is out of range"),
    "gap not finite": ("read_gps", "max_gap", float("inf"), "max_gap inf is out of range"),
    "days before 0": ("read_ins", "day", -1, "day -1 is out of range"),
    "INS resampled": ("read_ins", "resample", True, "resample is for GPS tracks only"),
}


@pytest.mark.parametrize("case", LIBRARY_REFUSES.values(), ids=LIBRARY_REFUSES.keys())
def test_library_refuses_options_itself(case):
    function, name, value, message = case
    options = tolvek._tolvek.ReadOptions()
    setattr(options, name, value)
    with pytest.raises(tolvek.UsageError, match=message) as raised:
        getattr(tolvek._tolvek, function)("no such file", options)
    assert raised.value.exit_code == 2 and raised.value.kind == "usage"


def test_window_swapped_is_refused():
    with pytest.raises(tolvek.UsageError, match="window ends before it starts") as raised:
        _drape(window=("10:02", "10:01"))
    assert raised.value.exit_code == 2


def test_version_is_the_programs(run_cli, tmp_path):
    code, out, _ = run_cli("--version", cwd=tmp_path)
    assert code == 0 and out == f"tolvek {tolvek.__version__}\n"
    assert tolvek.__version__ == tolvek._tolvek.__version__
