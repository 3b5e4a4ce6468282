"""Ctrl-C during a long call: the library asks Python for signals while it
runs without the GIL, and the call ends with KeyboardInterrupt."""

import os
import signal
import threading
import time

import numpy as np
import pytest

import tolvek


def _flight(hours, rate):
    """A straight flight north at rate Hz INS, 1 Hz GPS, the INS 2 m above."""
    ins_time = np.arange(0.0, hours * 3600.0, 1.0 / rate)
    gps_time = np.arange(0.0, hours * 3600.0)
    north = 50.0 + 1e-5 * ins_time / 60.0
    ins = {"time": ins_time, "lat": north, "lon": np.full_like(ins_time, 8.0),
           "height": np.full_like(ins_time, 302.0)}
    gps = {"time": gps_time, "lat": 50.0 + 1e-5 * gps_time / 60.0,
           "lon": np.full_like(gps_time, 8.0), "height": np.full_like(gps_time, 300.0)}
    return ins, gps


@pytest.fixture
def sigint():
    """Ctrl-C raises KeyboardInterrupt, whatever the test runner set."""
    before = signal.signal(signal.SIGINT, signal.default_int_handler)
    yield
    signal.signal(signal.SIGINT, before)


def test_ctrl_c_ends_a_drape_promptly(sigint):
    """A drape of a second or so (less in an optimised build), interrupted a
    quarter into it, ends within a third of its time after the signal."""
    ins, gps = _flight(hours=4, rate=50)
    start = time.monotonic()
    tolvek.drape(ins, gps, tau=10)
    whole = time.monotonic() - start
    timer = threading.Timer(whole / 4, os.kill, (os.getpid(), signal.SIGINT))
    start = time.monotonic()
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        tolvek.drape(ins, gps, tau=10)
    stopped = time.monotonic() - start
    timer.join()
    assert stopped < whole / 4 + whole / 3, (stopped, whole)
