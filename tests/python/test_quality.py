"""drape(quality=True) returns the columns of the command line's --quality
file, and the gap of a record is the length of the GPS outage it lies in."""

import numpy as np

import tolvek


def _text(value):
    # The file writes no minus sign before a number whose digits are all zero.
    text = f"{value:.3f}"
    return "0.000" if text == "-0.000" else text


def test_quality_matches_the_file_and_marks_the_outage(flight, run_cli, tmp_path):
    window = (36030, 36570)
    code, _, err = run_cli("--ins", flight / "ins.txt", "--gps", flight / "gps.txt", "--tau", "10",
                           "--window", "36030s", "36570s", "--margin", "30", "--quality", "q.csv",
                           cwd=tmp_path)
    assert code == 0, err
    rows = (tmp_path / "q.csv").read_text().splitlines()
    pos = (tmp_path / "tolvek.pos").read_text().splitlines()
    assert rows[0] == "time,gap_s,correction_north_m,correction_east_m,correction_up_m"
    rows = [row.split(",") for row in rows[1:]]

    gps = tolvek.read_gps(flight / "gps.txt")
    result = tolvek.drape(tolvek.read_ins(flight / "ins.txt"), gps, tau=10, window=window,
                          margin=30, quality=True)
    q = result.quality
    assert len(q) == len(rows) == len(pos) == len(result.draped)
    assert np.array_equal(q.time, result.draped.time)
    assert [row[0] for row in rows] == [line[1:11].strip() for line in pos]
    assert np.array_equal(q.gap, [float(row[1]) for row in rows])
    for column, name in [(2, "north"), (3, "east"), (4, "up")]:
        assert [row[column] for row in rows] == [_text(v) for v in q[name]], name

    # The one outage: the fixes before and after it, and its length in seconds.
    step = np.diff(gps.time)
    (at,) = np.nonzero(step > 1.5)
    assert len(at) == 1
    before, after = gps.time[at[0]], gps.time[at[0] + 1]
    # A record on the very second of a fix may fall to either side of it.
    inside = (q.time > before + 1e-6) & (q.time < after - 1e-6)
    outside = (q.time < before - 1e-6) | (q.time > after + 1e-6)
    assert inside.any() and np.all(q.gap[inside] == after - before - 1)
    assert np.all(q.gap[outside] == 0)

    # Without the option there is no quality.
    assert tolvek.drape(tolvek.read_ins(flight / "ins.txt"), gps, tau=10, window=window).quality is None
