"""drape on tracks read by read_ins and read_gps writes what the command line
writes for the same files and values, to the byte, and reports the same lines."""

import subprocess
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import tolvek
from conftest import TINY

# (where the tracks are, INS file, GPS file, drape's keywords, the command line's options)
CASES = {
    "tiny, window found": (
        "tiny", "ins.txt", "gps.txt", dict(tau=10), ["--tau", "10"]),
    "tiny, clock window, no smoothing": (
        "tiny", "ins.txt", "gps.txt", dict(tau=0, window=("10:00:30", "10:01:30.5")),
        ["--tau", "0", "--window", "10:00:30", "10:01:30.5"]),
    "flight, margin": (
        "flight", "ins.txt", "gps.txt", dict(tau=20, window=(10.05 * 3600, 10.15 * 3600), margin=30),
        ["--tau", "20", "--window", "10.05", "10.15", "--margin", "30"]),
    "flight, foreign formats": (
        "flight", "ins.csv", "gps.pos", dict(tau=10, window=(36072, 36360)),
        ["--tau", "10", "--window", "10.02", "10.1"]),
    "shifted flight, tshift and alt height": (
        "shifted", "ins.txt", "gps.txt", dict(tau=30, tshift=15, alt_height=True),
        ["--tau", "30", "--tshift", "15", "--ins-alt-height"]),
    "flight, lever arm": (
        "flight", "ins.txt", "gps.txt", dict(tau=10, lever_arm=(3, -1, -2)),
        ["--tau", "10", "--lever-arm", "3,-1,-2"]),
    "flight, heights unsmoothed": (
        "flight", "ins.txt", "gps.txt", dict(tau=10, tau_up=0), ["--tau", "10", "--tau-up", "0"]),
    "flight, INS heights kept": (
        "flight", "ins.txt", "gps.txt", dict(tau=10, keep_ins_height=True),
        ["--tau", "10", "--keep-ins-height"]),
}


@pytest.fixture
def folders(flight, shifted_flight):
    return {"tiny": TINY, "flight": flight, "shifted": shifted_flight}


@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_outputs_and_report_match_the_command_line(case, folders, run_cli, tmp_path):
    where, ins_name, gps_name, keywords, options = case
    ins, gps = folders[where] / ins_name, folders[where] / gps_name
    code, out, err = run_cli("--ins", ins, "--gps", gps, "--output-dir", tmp_path / "cli",
                             *options, cwd=tmp_path)
    assert code == 0, err

    ins_track, gps_track = tolvek.read_ins(ins), tolvek.read_gps(gps)
    result = tolvek.drape(ins_track, gps_track, **keywords)
    result.write(tmp_path / "py")

    for name in ("tolvek.pos", "tolvek.dif"):
        assert (tmp_path / "py" / name).read_bytes() == (tmp_path / "cli" / name).read_bytes(), name
    # The command line's report starts with its banner and tau; the rest is the run's.
    assert result.report["progress"] == out.splitlines()[2:]
    # Its standard error holds the notes, of reading the GPS and INS files (their
    # formats) and of draping (the window it took), and nothing else.
    assert ["tolvek: " + note for note in gps_track.notes + ins_track.notes + result.report["notes"]] \
        == err.splitlines()
    assert result.report["window_found"] == ("window" not in keywords)
    assert result.report["warnings"] == []


def _agrees(values, written, decimals):
    """The arrays, rounded as the file writes them, are the file's columns."""
    return np.all(np.abs(values - written) <= 0.5 * 10.0 ** -decimals * (1 + 1e-9))


def test_arrays_are_what_the_files_hold(flight, tmp_path):
    result = tolvek.drape(tolvek.read_ins(flight / "ins.txt"), tolvek.read_gps(flight / "gps.txt"),
                          tau=10, window=(36072, 36432))
    result.write(tmp_path)
    pos = np.loadtxt(tmp_path / "tolvek.pos", unpack=True)
    dif = np.loadtxt(tmp_path / "tolvek.dif", unpack=True)
    d, f = result.draped, result.differences
    for values, column, decimals in [(d.time / 3600, 0, 7), (d.lat, 1, 7), (d.lon, 2, 7), (d.height, 3, 2),
                                     (d.a1, 4, 3), (d.a2, 5, 3), (d.a3, 6, 3)]:
        assert _agrees(values, pos[column], decimals)
    for values, column in [(f.time / 3600, 0), (f.north, 1), (f.east, 2), (f.up, 3)]:
        assert _agrees(values, dif[column], 3 if column else 7)
    # The outage's seconds are the filled ones; filling bridges them in the raw differences.
    assert f.filled.dtype == bool and f.filled.sum() == result.report["filled_seconds"] > 0
    assert np.all(np.isfinite(f.raw_north[f.filled]))


def test_drapes_in_threads_at_once_agree(flight):
    """The GIL is released while draping: runs in several threads overlap and
    must not share any state."""
    ins, gps = tolvek.read_ins(flight / "ins.txt"), tolvek.read_gps(flight / "gps.txt")
    taus = [0, 10, 30, 60] * 2
    alone = {tau: tolvek.drape(ins, gps, tau=tau) for tau in set(taus)}
    with ThreadPoolExecutor(max_workers=4) as pool:
        together = list(pool.map(lambda tau: tolvek.drape(ins, gps, tau=tau), taus))
    for tau, result in zip(taus, together):
        assert np.array_equal(result.draped.lat, alone[tau].draped.lat)
        assert np.array_equal(result.differences.up, alone[tau].differences.up)


@pytest.fixture(scope="module")
def moving_flight(sim, tmp_path_factory):
    """Fifteen minutes, long enough to estimate a time offset, whose GPS runs 3 s ahead."""
    folder = tmp_path_factory.mktemp("moving")
    subprocess.run([sim, "--out", str(folder), "--duration", "900", "--ins-rate", "5",
                    "--tshift", "3", "--outages", "0", "--no-truth"],
                   check=True, capture_output=True)
    return folder


def test_tshift_auto_drapes_as_the_command_line_and_as_its_estimate(moving_flight, run_cli,
                                                                   tmp_path):
    ins, gps = moving_flight / "ins.txt", moving_flight / "gps.txt"
    code, _, err = run_cli("--ins", ins, "--gps", gps, "--tau", "10", "--tshift", "auto",
                           "--output-dir", tmp_path / "cli", cwd=tmp_path)
    assert code == 0 and "tolvek: --tshift auto: tshift 3.00 s" in err, err

    ins_track, gps_track = tolvek.read_ins(ins), tolvek.read_gps(gps)
    auto = tolvek.drape(ins_track, gps_track, tau=10, tshift="auto")
    auto.write(tmp_path / "py")
    for name in ("tolvek.pos", "tolvek.dif"):
        assert (tmp_path / "py" / name).read_bytes() == (tmp_path / "cli" / name).read_bytes(), name
    report = auto.report
    assert report["tshift_auto"] and report["warnings"] == []
    assert abs(report["tshift"] - 3.0) < 0.05
    assert any("tshift auto: tshift 3.00 s" in note for note in report["notes"])
    # The estimate is a tshift like any other: given, it drapes the same and leaves no offset.
    given = tolvek.drape(ins_track, gps_track, tau=10, tshift=report["tshift"])
    assert np.array_equal(given.draped.lat, auto.draped.lat)
    assert not given.report["tshift_auto"]
    assert abs(given.report["time_offset"]) <= 3 * given.report["time_offset_sd"] + 0.01
    # Without tshift the offset found stops the drape; tshift=0 drapes the times as they are.
    with pytest.raises(tolvek.ImplausibleError,
                       match=r"ahead of the INS times .*; tshift 3\.00 aligns them \(tshift 0 drapes"):
        tolvek.drape(ins_track, gps_track, tau=10)
    with pytest.warns(tolvek.TolvekWarning, match="the GPS times run 3.00 s"):
        tolvek.drape(ins_track, gps_track, tau=10, tshift=0)


def test_tshift_auto_on_tracks_too_short_warns_and_keeps_zero(shifted_flight):
    ins, gps = tolvek.read_ins(shifted_flight / "ins.txt"), tolvek.read_gps(shifted_flight / "gps.txt")
    with pytest.warns(tolvek.TolvekWarning, match="too short an overlap"):
        result = tolvek.drape(ins, gps, tau=30, tshift="auto", alt_height=True)
    plain = tolvek.drape(ins, gps, tau=30, alt_height=True)
    assert result.report["tshift"] == 0.0
    assert np.array_equal(result.draped.lat, plain.draped.lat)


def _shifted(lines, field, seconds, separator):
    """Lines of a table or solution file with one time field moved by `seconds`."""
    out = []
    for line in lines:
        if not line or line.startswith("%") or not line[0].isdigit() and separator == ",":
            out.append(line)
            continue
        fields = line.split(separator) if separator == "," else line.split()
        fields[field] = f"{float(fields[field]) + seconds:.6f}"
        out.append(separator.join(fields))
    return "\n".join(out) + "\n"


def test_ins_columns_in_seconds_of_the_week_drape_as_the_command_line(flight, run_cli, tmp_path):
    """Named INS columns in seconds of the week (as a DataFrame holds them) drape
    onto a solution file read by read_gps, with a window in seconds of the week,
    to the command line's outputs for the same table."""
    week = 2 * 86400.0  # Tuesday
    (tmp_path / "ins.csv").write_text(
        _shifted((flight / "ins.csv").read_text().splitlines(), 0, week, ","))
    (tmp_path / "gps.pos").write_text(
        _shifted((flight / "gps.pos").read_text().splitlines(), 1, week, " "))
    code, _, err = run_cli("--ins", "ins.csv", "--gps", "gps.pos", "--tau", "10", "--window",
                           "208872s", "209160s", "--output-dir", "cli", cwd=tmp_path)
    assert code == 0, err

    table = np.loadtxt(tmp_path / "ins.csv", delimiter=",", skiprows=1)
    ins = dict(zip(("time", "lat", "lon", "height", "a1", "a2", "a3", "alt"), table.T))
    result = tolvek.drape(ins, tolvek.read_gps(tmp_path / "gps.pos"), tau=10,
                          window=(week + 36072, week + 36360))
    result.write(tmp_path / "py")
    for name in ("tolvek.pos", "tolvek.dif"):
        assert (tmp_path / "py" / name).read_bytes() == (tmp_path / "cli" / name).read_bytes(), name
    # The times come back on the track's own scale.
    assert result.report["window"] == (week + 36072, week + 36360)
    assert result.report["ins_day_start"] == week
    assert result.draped.time[0] >= week + 36072 and result.differences.time[0] == week + 36072
