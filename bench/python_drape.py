#!/usr/bin/env python3
"""Measures tolvek.drape on tracks already in memory beside the command line
on the same files: a simulated flight (default 2 h of INS at 200 Hz), each
run a few times, the best wall time of each shown with the peak memory.

    python_drape.py BUILD_DIR [HOURS] [INS_HZ] [WORK_DIR]

BUILD_DIR holds tolvek, tools/tolvek-sim and python/tolvek (the package is
imported from there). The command line's time is its whole run: reading
both files, draping and writing; the module's is split into reading
(read_ins, read_gps), draping (arrays in memory) and writing (write).
"""

import os
import resource
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROUNDS = 3


def best(run):
    """The shortest wall time of a few runs, and the last run's value. The
    value of a run is dropped before the next, so that the peak memory is
    that of one run."""
    times = []
    value = None
    for _ in range(ROUNDS):
        value = None
        start = time.perf_counter()
        value = run()
        times.append(time.perf_counter() - start)
    return min(times), value


def peak_mib():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024


def command_line(tolvek, flight, out):
    """One run of the command line: (wall seconds, peak memory in MiB)."""
    start = time.perf_counter()
    child = subprocess.Popen([tolvek, "--ins", "ins.txt", "--gps", "gps.txt", "--tau", "10",
                              "--output-dir", str(out)], cwd=flight,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"tolvek failed with exit code {child.returncode}")
    return time.perf_counter() - start, usage.ru_maxrss / 1024


def simulate(build, hours, rate, flight):
    if (flight / "ins.txt").exists():
        return
    duration = min(hours * 3600, 43199)
    subprocess.run([build / "tools" / "tolvek-sim", "--out", flight, "--duration", str(duration),
                    "--ins-rate", str(rate), "--no-truth"], check=True, stdout=subprocess.DEVNULL)


def main():
    build = Path(sys.argv[1]).resolve()
    hours = float(sys.argv[2]) if len(sys.argv) > 2 else 2
    rate = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    default_work = Path(tempfile.gettempdir()) / f"tolvek-bench-{hours:g}h-{rate}hz"
    flight = Path(sys.argv[4]) if len(sys.argv) > 4 else default_work
    sys.path.insert(0, str(build / "python"))
    import numpy as np
    import tolvek

    simulate(build, hours, rate, flight)
    print(f"flight: {flight} ({(flight / 'ins.txt').stat().st_size / 1e6:.0f} MB INS text)")
    print(f"python: {sys.executable}, numpy {np.__version__}; {ROUNDS} runs each, best time shown")

    cli = [command_line(build / "tolvek", flight, flight / "cli") for _ in range(ROUNDS)]
    print(f"command line, whole run:  {min(t for t, _ in cli):7.3f} s, "
          f"peak {max(m for _, m in cli):6.0f} MiB")

    base = peak_mib()
    read_time, (ins, gps) = best(lambda: (tolvek.read_ins(flight / "ins.txt"),
                                          tolvek.read_gps(flight / "gps.txt")))
    ins_array = np.column_stack([ins[name] for name in ins.names])
    gps_array = np.column_stack([gps[name] for name in gps.names])
    loaded = peak_mib()
    drape_time, result = best(lambda: tolvek.drape(ins_array, gps_array, tau=10))
    draped = peak_mib()
    write_time, _ = best(lambda: result.write(flight / "python"))
    same = all((flight / "python" / f).read_bytes() == (flight / "cli" / f).read_bytes()
               for f in ("tolvek.pos", "tolvek.dif"))

    print(f"module, read_ins+read_gps:{read_time:7.3f} s")
    print(f"module, drape in memory:  {drape_time:7.3f} s "
          f"({len(ins):,} INS records, {len(result.draped):,} draped)")
    print(f"module, write:            {write_time:7.3f} s "
          f"(outputs {'identical to' if same else 'DIFFERENT from'} the command line's)")
    held = sum(track[name].nbytes for track in (result.draped, result.differences)
               for name in track.names) / 2**20
    print(f"module, peak memory:      {base:6.0f} MiB at import, {loaded:6.0f} MiB with the "
          f"tracks read, {draped:6.0f} MiB after draping (the result holds {held:.0f} MiB)")
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
