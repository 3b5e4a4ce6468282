"""Shared fixtures: the programs CMake built, the example tracks and a short
simulated flight written once per session in tolvek's layouts and in the
foreign formats."""

import os
import subprocess
from pathlib import Path

import pytest

TINY = Path(__file__).resolve().parents[2] / "examples" / "tiny"


def _program(variable):
    path = os.environ.get(variable)
    if not path:
        pytest.skip(f"{variable} is not set (ctest sets it to the program CMake built)")
    return path


@pytest.fixture(scope="session")
def cli():
    return _program("TOLVEK_BINARY")


@pytest.fixture(scope="session")
def sim():
    return _program("TOLVEK_SIM")


@pytest.fixture(scope="session")
def flight(sim, tmp_path_factory):
    """Ten minutes at 20 Hz INS, one 20-s GPS outage, every format written."""
    folder = tmp_path_factory.mktemp("flight")
    subprocess.run([sim, "--out", str(folder), "--duration", "600", "--ins-rate", "20",
                    "--outages", "1", "--outage-length", "20", "--formats", "--no-truth"],
                   check=True, capture_output=True)
    return folder


@pytest.fixture(scope="session")
def shifted_flight(sim, tmp_path_factory):
    """Five minutes whose GPS runs 15 s ahead and whose 8th INS value is the better height."""
    folder = tmp_path_factory.mktemp("shifted")
    subprocess.run([sim, "--out", str(folder), "--duration", "300", "--ins-rate", "10",
                    "--tshift", "15", "--insalth", "--no-truth"],
                   check=True, capture_output=True)
    return folder


@pytest.fixture(scope="session")
def run_cli(cli):
    """Runs the command line in a folder: (exit code, standard output, standard error)."""

    def run(*args, cwd):
        done = subprocess.run([cli, *map(str, args)], cwd=cwd, capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr

    return run
