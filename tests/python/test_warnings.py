"""Warnings of the library reach Python as TolvekWarning, with the text the
command line writes, and the run goes on as the command line's does."""

import pytest

import tolvek
from conftest import TINY


@pytest.fixture
def backwards(tmp_path):
    """The example INS file with two records swapped: one time goes backwards."""
    lines = (TINY / "ins.txt").read_text().splitlines(keepends=True)
    lines[100], lines[101] = lines[101], lines[100]
    path = tmp_path / "ins.txt"
    path.write_text("".join(lines))
    return path


def test_time_going_backwards_warns(backwards, run_cli, tmp_path):
    code, _, err = run_cli("--ins", backwards, "--gps", TINY / "gps.txt", "--tau", "10",
                           "--window", "10", "10.03", "--output-dir", "cli", cwd=tmp_path)
    assert code == 0, err

    with pytest.warns(tolvek.TolvekWarning) as caught:
        ins = tolvek.read_ins(backwards)
        result = tolvek.drape(ins, tolvek.read_gps(TINY / "gps.txt"), tau=10, window=(10, 10.03))
    result.write(tmp_path / "py")

    texts = [str(w.message) for w in caught]
    assert texts and texts == result.report["warnings"]
    assert all(text in err for text in texts)
    for name in ("tolvek.pos", "tolvek.dif"):
        assert (tmp_path / "py" / name).read_bytes() == (tmp_path / "cli" / name).read_bytes()
