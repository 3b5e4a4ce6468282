"""drape_files drapes two files as the command line does, to the byte, writes
the run's page on request and leaves none when the run fails."""

import pytest

import tolvek

# (INS file, GPS file, drape_files's keywords, the command line's options)
CASES = {
    "detected formats": ("ins.txt", "gps.pos", dict(tau=10), ["--tau", "10"]),
    "reading options, window and quality": (
        "ins.csv", "gps.pos",
        dict(tau=20, window=("10:01", "10:06"), margin=30, quality="q.csv",
             ins_reading={"format": "table"}, gps_reading={"format": "solution", "max_sd": 10}),
        ["--tau", "20", "--window", "10:01", "10:06", "--margin", "30", "--quality", "q.csv",
         "--ins-from", "table", "--gps-from", "solution", "--max-sd", "10"]),
}


@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_outputs_and_report_match_the_command_line(case, flight, run_cli, tmp_path):
    ins_name, gps_name, keywords, options = case
    (tmp_path / "cli").mkdir()
    (tmp_path / "py").mkdir()
    code, out, err = run_cli("--ins", flight / ins_name, "--gps", flight / gps_name, *options,
                             cwd=tmp_path / "cli")
    assert code == 0, err

    if "quality" in keywords:
        keywords = dict(keywords, quality=tmp_path / "py" / keywords["quality"])
    report = tolvek.drape_files(flight / ins_name, str(flight / gps_name),
                                folder=tmp_path / "py", **keywords)

    for name in ["tolvek.pos", "tolvek.dif"] + (["q.csv"] if "quality" in keywords else []):
        assert (tmp_path / "py" / name).read_bytes() == (tmp_path / "cli" / name).read_bytes(), name
    assert report["progress"] == out.splitlines()[2:]
    assert ["tolvek: " + note for note in report["notes"]] == err.splitlines()
    in_memory = tolvek.drape(tolvek.read_ins(flight / ins_name, **keywords.get("ins_reading", {})),
                             tolvek.read_gps(flight / gps_name, **keywords.get("gps_reading", {})),
                             tau=keywords["tau"], window=keywords.get("window"),
                             margin=keywords.get("margin", 0)).report
    assert {k: v for k, v in report.items() if k != "notes"} == \
        {k: v for k, v in in_memory.items() if k != "notes"}


def test_report_page_is_written(flight, tmp_path):
    page = tmp_path / "run.html"
    report = tolvek.drape_files(flight / "ins.txt", flight / "gps.pos", 10, folder=tmp_path,
                                report=page)
    assert report["ins_in_window"] > 0
    assert page.read_text().count("<svg") >= 3


FAILURES = {
    "missing INS file": (dict(ins="{tmp}/missing.txt"), tolvek.MissingFileError, FileNotFoundError),
    "reference without report": (dict(report=None, reference="ref.txt"), tolvek.UsageError, ValueError),
    "page over an input": (dict(report="{flight}/gps.pos"), tolvek.UsageError, ValueError),
    "INS option for the GPS": (dict(gps_reading={"day": 1}), tolvek.UsageError, ValueError),
    "unknown reading option": (dict(ins_reading={"colums": "x"}), TypeError, TypeError),
}


@pytest.mark.parametrize("change, error, builtin", FAILURES.values(), ids=FAILURES.keys())
def test_failures_raise_and_leave_no_page(change, error, builtin, flight, tmp_path):
    call = dict(ins=flight / "ins.txt", gps=flight / "gps.pos", tau=10, folder=tmp_path,
                report=tmp_path / "run.html")
    call.update({k: v.format(flight=flight, tmp=tmp_path) if isinstance(v, str) else v for k, v in change.items()})
    with pytest.raises(error) as raised:
        tolvek.drape_files(**call)
    assert isinstance(raised.value, builtin)
    assert not (tmp_path / "run.html").exists()
    assert not (tmp_path / "tolvek.pos").exists()


# An output name with a NUL: the system would take it up to the NUL.
NUL_NAMES = {
    "write's folder": lambda flight, out: tolvek.drape(
        tolvek.read_ins(flight / "ins.txt"), tolvek.read_gps(flight / "gps.txt"), 10).write(
            out / "x\0y"),
    "drape_files' folder": lambda flight, out: tolvek.drape_files(
        flight / "ins.txt", flight / "gps.txt", 10, folder=out / "x\0y"),
    "drape_files' quality file": lambda flight, out: tolvek.drape_files(
        flight / "ins.txt", flight / "gps.txt", 10, folder=out, quality=out / "q\0.csv"),
}


@pytest.mark.parametrize("call", NUL_NAMES.values(), ids=NUL_NAMES.keys())
def test_nul_in_an_output_name_is_refused_before_anything_is_made(call, flight, tmp_path):
    with pytest.raises(tolvek.FileError, match="NUL in its name"):
        call(flight, tmp_path)
    assert list(tmp_path.iterdir()) == []
