"""read_gps and read_ins with reading options give the values tolvek-convert
writes with the same options."""

import os
import subprocess

import numpy as np
import pytest

import tolvek

COLUMNS = "time=time,lat=latitude,lon=longitude,height=height"

# (file, keyword arguments, tolvek-convert's options)
CASES = {
    "solution file": ("gps.pos", {}, []),
    "solution file, explicit format": ("gps.pos", {"format": "solution"}, ["--from", "solution"]),
    "resampled across the outage": ("gps.pos", {"resample": True, "max_gap": 25},
                                    ["--resample", "--max-gap", "25"]),
    "quality and deviation limits": ("gps.pos", {"min_quality": 4, "max_sd": 1.0},
                                     ["--min-quality", "dgps", "--max-sd", "1.0"]),
    "NMEA, given leap seconds": ("gps.nmea", {"date": "2024-02-04", "leap_seconds": 17},
                                 ["--date", "2024-02-04", "--leap-seconds", "17"]),
    "NMEA, heights above mean sea level": ("gps.nmea", {"height": "msl"}, ["--height", "msl"]),
    "table in UTC": ("gps.csv", {"columns": COLUMNS, "utc": True}, ["--columns", COLUMNS, "--utc"]),
    "tolvek's layout in UTC": ("gps.txt", {"utc": True, "leap_seconds": 17},
                               ["--utc", "--leap-seconds", "17"]),
    "INS table": ("ins.csv", {"day": 0}, ["--to", "ins", "--day", "0"]),
    "INS binary trajectory": ("ins.sbet", {"format": "sbet"}, ["--to", "ins", "--from", "sbet"]),
}


@pytest.fixture(scope="session")
def convert():
    path = os.environ.get("TOLVEK_CONVERT")
    if not path:
        pytest.skip("TOLVEK_CONVERT is not set (ctest sets it to the program CMake built)")
    return path


def _same_values(track, column, written):
    """The track's column is the converter's: bit for bit, the sign of zero too;
    INS times (seconds of the file's scale) as the decimal hours of their day
    that the INS layout writes, to its 10 decimals."""
    values = np.asarray(track[column])
    if column == "time" and isinstance(track, tolvek.InsTrack):
        day = np.trunc(values[0] / 86400.0) * 86400.0
        return np.all(np.abs((values - day) / 3600.0 - written) <= 0.51e-10)
    return np.array_equal(values.view(np.uint64), np.ascontiguousarray(written).view(np.uint64))


def _converted(convert, path, options):
    done = subprocess.run([convert, *options, str(path)], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_values_are_the_converters(case, flight, convert):
    name, keywords, options = case
    code, out, err = _converted(convert, flight / name, options)
    assert code == 0, err
    read = tolvek.read_ins if "ins" in options else tolvek.read_gps
    track = read(flight / name, **keywords)
    written = np.loadtxt(out.splitlines(), ndmin=2)
    assert written.shape == (len(track), len(track.names))
    for j, column in enumerate(track.names):
        assert _same_values(track, column, written[:, j]), column
    assert track.notes


def _odd_forms(line, k):
    """A row of the simulator's INS table with its numbers in other forms: more
    decimals than tolvek's fields keep, zeros of either sign, an exponent."""
    f = line.split(",")
    if k % 2:
        f[1] += "37"
    if k % 3 == 0:
        f[3] += "1"
    if k % 5 < 2:
        f[4] = ("-0.0", "0")[k % 5]
    if k % 7 == 0:
        whole, decimals = f[6].split(".")
        f[6] = f"{whole}{decimals}e-{len(decimals)}"
    return ",".join(f)


@pytest.mark.parametrize("pitch", ["pitch", "pitch_rad"])
def test_numbers_in_any_form_are_the_converters(pitch, flight, tmp_path, convert):
    header, *rows = (flight / "ins.csv").read_text().splitlines()
    table = tmp_path / "odd.csv"
    table.write_text("\n".join([header.replace(",pitch,", f",{pitch},")] +
                               [_odd_forms(row, k) for k, row in enumerate(rows)]) + "\n")
    code, out, err = _converted(convert, table, ["--to", "ins", "--day", "0"])
    assert code == 0, err
    track = tolvek.read_ins(table, day=0)
    written = np.loadtxt(out.splitlines(), ndmin=2)
    assert written.shape == (len(rows), len(track.names))
    for j, column in enumerate(track.names):
        assert _same_values(track, column, written[:, j]), column


@pytest.mark.parametrize("keywords", [{}, {"format": "draped"}], ids=["detected", "given"])
def test_tolvek_pos_reads_back_as_ins(keywords, tmp_path, convert):
    pos = tmp_path / "tolvek.pos"
    pos.write_bytes(b" 14.0000972  55.6000050   12.5000147   120.19  -0.068  -0.480   47.070\r\n"
                    b" 14.0001667 -55.6000108 -112.5000293 -1200.22-100.149-120.583 -359.120\r\n")
    code, out, err = _converted(convert, pos, ["--to", "ins"])
    assert code == 0, err
    track = tolvek.read_ins(pos, **keywords)
    written = np.loadtxt(out.splitlines(), ndmin=2)
    assert written.shape == (2, len(track.names))
    for j, column in enumerate(track.names):
        assert _same_values(track, column, written[:, j]), column


def _sentence(body):
    checksum = 0
    for c in body.encode():
        checksum ^= c
    return f"${body}*{checksum:02X}\n"


def test_nmea_without_geoid_separation(tmp_path, convert):
    log = tmp_path / "msl.nmea"
    log.write_text(_sentence("GPRMC,235959.00,A,4500.0000,N,00700.0000,E,0.0,0.0,150320,,,A") +
                   "".join(_sentence(f"GPGGA,{t},4500.0000,N,00700.0000,E,1,8,1.0,300.0,M,,M,,")
                           for t in ("235959.00", "000000.00")))
    with pytest.raises(ValueError, match="height msl"):
        tolvek.read_gps(log)
    with pytest.warns(tolvek.TolvekWarning, match="above mean sea level"):
        track = tolvek.read_gps(log, height="msl")
    code, out, err = _converted(convert, log, ["--height", "msl"])
    assert code == 0, err
    written = np.loadtxt(out.splitlines(), ndmin=2)
    assert np.array_equal(track.height, written[:, 3])
    assert np.array_equal(track.time, written[:, 0])


@pytest.mark.parametrize("name, week", [("gps.pos", 2300), ("gps.nmea", 2300), ("gps.txt", None)])
def test_the_week_a_file_names_dates_the_drape(flight, name, week):
    # The flight is of Sunday 2024-02-04, day 0 of GPS week 2300 (day 16450).
    gps = tolvek.read_gps(flight / name)
    assert gps.week == week
    assert tolvek.read_ins(flight / "ins.txt").week is None
    result = tolvek.drape(tolvek.read_ins(flight / "ins.txt"), gps, tau=60)
    assert result.report["draped_day"] == (None if week is None else 7 * week)
    # Columns taken from a table carry no date.
    plain = tolvek.drape(tolvek.read_ins(flight / "ins.txt"), dict(gps), tau=60)
    assert plain.report["draped_day"] is None


@pytest.mark.parametrize("read, name", [(tolvek.read_gps, "gps.pos"), (tolvek.read_gps, "gps.txt"),
                                        (tolvek.read_ins, "ins.txt"), (tolvek.read_ins, "ins.sbet")])
def test_utc_moves_every_format_by_the_leap_seconds(read, name, flight):
    """Dated (a solution file labelled GPST) or not (the latest count), the
    times of a track in UTC move onto GPS time, and the notes say how."""
    given = {"format": "sbet"} if name.endswith(".sbet") else {}
    gps_time = read(flight / name, **given)
    utc = read(flight / name, utc=True, **given)
    assert np.allclose(utc.time - gps_time.time, 18.0, rtol=0, atol=1e-6)
    assert any("UTC put on GPS time" in note for note in utc.notes), utc.notes
