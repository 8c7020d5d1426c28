#!/usr/bin/env python3
"""Peak memory of the program while a large paste arrives in each of its waiting states.

The type-ahead buffer holds a fixed number of keys and drops the rest, so however much is
pasted, the program's memory stays where it was. For each waiting state (the title, a terminal
too small for the grid, the options menu, an entry field, the map) this starts the program in
a pseudo-terminal of 80x25, brings it to that state, pastes --megabytes of text into it (plain
letters, which no screen acts on, so that the program stays where it is), and reads VmHWM from
/proc/PID/status once the whole paste has been read: the peak of the resident set over the
whole run. The same figure for a run without any paste is the baseline.

Usage: python3 bench/typeahead_memory.py [--program build/ironmaw] [--megabytes 64]

Only the Python 3 standard library is used (and the Session of bench/measure.py).
"""

import argparse
import os
import select
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure  # noqa: E402

F1, F3 = b"\x1bOP", b"\x1bOR"
CHUNK = 1 << 16


def paste(session, megabytes):
    """Writes `megabytes` of letters as fast as the program reads them, reading its output
    meanwhile (so that it never waits on a full terminal); returns the seconds it took."""
    total = megabytes << 20
    block = (b"abcdefghijklmnopqrstuvwxyz" * (CHUNK // 26 + 1))[:CHUNK]
    os.set_blocking(session.fd, False)
    sent = 0
    started = time.perf_counter()
    try:
        while sent < total:
            readable, writable, _ = select.select([session.fd], [session.fd], [], 10.0)
            if readable:
                session._read(0)
            if writable:
                try:
                    sent += os.write(session.fd, block[:min(CHUNK, total - sent)])
                except BlockingIOError:
                    pass
            if not readable and not writable:
                raise SystemExit("the program stopped reading the paste")
    finally:
        os.set_blocking(session.fd, True)
    return time.perf_counter() - started


def run_state(program, env, quiet, state, megabytes):
    session = measure.Session([program], env, measure.XTERM_ANSWERS)
    try:
        session.update(quiet, first_timeout=5.0, marker=b"RAIDERS OF THE IRONMAW CLAN")
        if state == "too small":
            session.resize(10, 40)
            session.update(quiet, first_timeout=2.0, marker=b"ironmaw needs")
        elif state != "title":
            session.update(quiet, first_timeout=8.0, marker=b"OPTIONS")
            if state == "field":
                session.write(F3)
                session.update(quiet, first_timeout=3.0, marker=b"Room number")
            elif state == "map":
                session.write(F1)
                session.update(quiet, first_timeout=3.0)
        seconds = paste(session, megabytes) if megabytes > 0 else 0.0
        session.settle(0.3)
        # The paste is read whole once the terminal holds none of it (the program drops or
        # keeps every key before it next waits).
        return {"state": state, "pasted MB": megabytes, "seconds": round(seconds, 1),
                "peak kB": session.status_kb("VmHWM"), "now kB": session.status_kb("VmRSS")}
    finally:
        session.kill()
        session.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default="build/ironmaw")
    parser.add_argument("--megabytes", type=int, default=64)
    parser.add_argument("--quiet-ms", type=float, default=20.0)
    parser.add_argument("--limit-mb", type=float, default=16.0,
                        help="exit 1 when a peak is above this")
    args = parser.parse_args()
    env = measure.environment("xterm-256color")
    quiet = args.quiet_ms / 1000
    rows = [run_state(args.program, env, quiet, "menu", 0)]
    rows[0]["state"] = "menu, no paste (baseline)"
    for state in ("title", "too small", "menu", "field", "map"):
        rows.append(run_state(args.program, env, quiet, state, args.megabytes))
    print(f"{'state':<28}{'pasted MB':>10}{'seconds':>9}{'peak kB':>9}{'now kB':>8}")
    for row in rows:
        print(f"{row['state']:<28}{row['pasted MB']:>10}{row['seconds']:>9}{row['peak kB']:>9}"
              f"{row['now kB']:>8}")
    worst = max(row["peak kB"] for row in rows)
    print(f"highest peak: {worst / 1024:.1f} MB (limit {args.limit_mb:g} MB)")
    return 0 if worst <= args.limit_mb * 1024 else 1


if __name__ == "__main__":
    sys.exit(main())
