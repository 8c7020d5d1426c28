#!/usr/bin/env python3
"""Measures the real program in a pseudo-terminal of 80x25, as a user's terminal would run it.

Figures:
  - key-to-screen latency over at least 1,000 keys in the menu, an entry field and the dice
    screen: median and 99th percentile;
  - the Esc key's latency to the drawn confirmation, with a terminal that sends it as the
    lone byte (told from a sequence only by a 40 ms wait) and with one that takes the kitty
    keyboard protocol (ESC [ 27 u, no wait);
  - the bytes of each screen update;
  - CPU time while the program waits in each waiting state (title, menu, entry field, choice
    loop, space-bar wait, confirmation, farewell);
  - start-up time to the first drawn title, and peak memory (VmHWM);
  - the same start-up time, bytes, idle CPU and peak memory for `dialog --menu` with a
    seven-line menu, as the reference a user would otherwise reach for.

How the end of a screen update is found: the program writes each update with one write(), so
its bytes arrive together. After a key is written the script reads until the output has been
quiet for a window (--quiet-ms, 20 ms by default) and takes the time at which the LAST byte
arrived; the window itself is not counted. The latency is therefore the time from the write of
the key to the read of the update's last byte, pseudo-terminal transfer and this script's own
reading included: an upper bound on what the program takes.

CPU time comes from /proc/PID/stat (utime + stime, in clock ticks) and, where the kernel keeps
it, /proc/PID/schedstat (nanoseconds on the processor, summed over the threads), which resolves
far below one tick. Peak memory is VmHWM from /proc/PID/status, read just before the end.

Only the Python 3 standard library is used.
"""

import argparse
import errno
import fcntl
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
CLOCK_TICK = os.sysconf("SC_CLK_TCK")

# The keys as an xterm sends them.
F = {1: b"\x1bOP", 2: b"\x1bOQ", 3: b"\x1bOR", 4: b"\x1bOS", 5: b"\x1b[15~", 6: b"\x1b[17~"}
ESC, ENTER, BACKSPACE, SPACE = b"\x1b", b"\r", b"\x7f", b" "
# Cursor keys in the keypad-transmit mode that curses programs switch on.
DOWN, UP = b"\x1bOB", b"\x1bOA"


# What an xterm answers to the queries a program may send at start: the primary device
# attributes (without 4, so no sixel) and the cell size in pixels. Kitty's graphics query gets
# no answer, as from xterm. A terminal that never answers costs the program its query timeout.
XTERM_ANSWERS = {
    b"\x1b[c": b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
    b"\x1b[16t": b"\x1b[6;16;8t",
}

# A terminal that also takes the kitty keyboard protocol: it answers the protocol's query with
# its flags (none pushed yet) before the device attributes, and once the program has pushed the
# "disambiguate escape codes" mode it sends the Esc key as ESC [ 27 u.
KITTY_KEYBOARD_ANSWERS = {**XTERM_ANSWERS, b"\x1b[?u": b"\x1b[?0u"}
KITTY_KEYBOARD_PUSH, KITTY_ESC = b"\x1b[>1u", b"\x1b[27u"


class Session:
    """A program on the slave side of a new pseudo-terminal of ROWS x COLUMNS."""

    def __init__(self, argv, env, answers=None, size=(ROWS, COLUMNS, 0, 0)):
        self.answers = answers or {}
        self.scanned = 0
        # posix_spawn (no copy of this process, unlike fork) with a new session whose
        # controlling terminal becomes the pseudo-terminal when it is opened as fd 0.
        master, slave = os.openpty()
        # rows, columns, and the window's width and height in pixels (0: not reported)
        fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", *size))
        name = os.ttyname(slave)
        os.close(slave)
        self.started = time.perf_counter()
        self.pid = os.posix_spawn(argv[0], argv, env, setsid=True, file_actions=[
            (os.POSIX_SPAWN_CLOSE, master),
            (os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
            (os.POSIX_SPAWN_DUP2, 0, 1),
            (os.POSIX_SPAWN_DUP2, 0, 2),
        ])
        self.fd = master
        self.output = bytearray()
        self.closed = False
        self.status = None

    # ---- output ------------------------------------------------------------------------------

    def _read(self, timeout):
        """Reads what is there within `timeout` seconds; returns (bytes, time of arrival)."""
        if self.closed:
            time.sleep(max(0.0, timeout))
            return b"", None
        ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout))
        if not ready:
            return b"", None
        try:
            chunk = os.read(self.fd, 65536)
        except OSError as error:
            if error.errno != errno.EIO:
                raise
            chunk = b""
        now = time.perf_counter()
        if not chunk:
            self.closed = True
            return b"", None
        self.output += chunk
        if self.answers:
            # Answered in the order the queries were written, as a terminal does.
            start = max(0, self.scanned - 16)
            found = []
            for query, answer in self.answers.items():
                at = self.output.find(query, start)
                while at >= 0:
                    if at + len(query) > self.scanned:  # not answered on an earlier read
                        found.append((at, answer))
                    at = self.output.find(query, at + len(query))
            for _, answer in sorted(found):
                os.write(self.fd, answer)
            self.scanned = len(self.output)
        return chunk, now

    def update(self, quiet, first_timeout=2.0, marker=None):
        """Reads one screen update: waits for its first byte (and for `marker`, if given), then
        until `quiet` seconds pass without output. Returns (bytes, time of the last byte)."""
        data = bytearray()
        last = None
        deadline = time.perf_counter() + first_timeout
        while True:
            now = time.perf_counter()
            waiting_for_start = last is None or (marker is not None and marker not in data)
            if waiting_for_start:
                if now >= deadline or self.closed:
                    break
                chunk, at = self._read(deadline - now)
            else:
                if now - last >= quiet:
                    break
                chunk, at = self._read(quiet - (now - last))
            if chunk:
                data += chunk
                last = at
        return bytes(data), last

    def settle(self, quiet):
        """Reads and drops output until it has been quiet for `quiet` seconds."""
        while True:
            chunk, _ = self._read(quiet)
            if not chunk:
                return

    def write(self, data):
        os.write(self.fd, data)
        return time.perf_counter()

    def resize(self, rows, columns, xpixels=0, ypixels=0):
        """Changes the terminal's size; the program gets SIGWINCH."""
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, xpixels,
                                                              ypixels))
        return time.perf_counter()

    # ---- the process -------------------------------------------------------------------------

    def cpu(self):
        """(seconds on the processor by schedstat or None, seconds by stat ticks)."""
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = int(fields[11]) + int(fields[12])
        nanoseconds = None
        try:
            total = 0
            for task in os.listdir(f"/proc/{self.pid}/task"):
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            nanoseconds = total
        except (OSError, ValueError, IndexError):
            pass
        return (None if nanoseconds is None else nanoseconds / 1e9), ticks / CLOCK_TICK

    def status_kb(self, field):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return None

    def wait(self, timeout=10.0):
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            self.settle(0.01)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
                return os.waitstatus_to_exitcode(status)
        self.kill()
        return None

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass

    def close(self):
        try:
            os.close(self.fd)
        except OSError:
            pass


def percentile(values, fraction):
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    index = max(0, min(len(ordered) - 1, int(-(-fraction * len(ordered) // 1)) - 1))
    return ordered[index]


def median(values):
    return percentile(values, 0.5)


def idle(session, seconds):
    """CPU share of one core while the program waits for `seconds` with nothing to do."""
    precise0, coarse0 = session.cpu()
    t0 = time.perf_counter()
    time.sleep(seconds)
    precise1, coarse1 = session.cpu()
    elapsed = time.perf_counter() - t0
    share = (precise1 - precise0) / elapsed if precise0 is not None else (coarse1 - coarse0) / elapsed
    return {"seconds": round(elapsed, 2), "cpu_percent": 100 * share,
            "ticks": round((coarse1 - coarse0) * CLOCK_TICK)}


def environment(term):
    env = {k: v for k, v in os.environ.items() if k not in ("COLUMNS", "LINES", "TMUX", "STY")}
    env.update(TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("COLORTERM", None)
    return env


# ---- ironmaw -------------------------------------------------------------------------------

def start_ironmaw(program, env, quiet, answers):
    session = Session([program], env, answers)
    data, last = session.update(quiet, first_timeout=5.0, marker=b"RAIDERS OF THE IRONMAW CLAN")
    if last is None:
        session.kill()
        raise SystemExit(f"{program} drew no title; its output was: {bytes(session.output)[:400]!r}")
    return session, (last - session.started), len(data)


def measure_baseline(env, quiet, runs):
    """The same start-up measure for a program that only prints a line: what starting any
    program costs on this machine through this path."""
    times = []
    echo = shutil.which("echo") or "/bin/echo"
    for _ in range(runs):
        session = Session([echo, "RAIDERS OF THE IRONMAW CLAN"], env)
        _, last = session.update(quiet, first_timeout=5.0, marker=b"RAIDERS OF THE IRONMAW CLAN")
        times.append(last - session.started)
        session.wait()
        session.close()
    return times


def measure_startup(program, env, quiet, runs, answers):
    times = []
    for _ in range(runs):
        session, startup, _ = start_ironmaw(program, env, quiet, answers)
        times.append(startup)
        session.kill()
        session.close()
    return times


def latency_run(session, quiet, cycles):
    """Walks through the menu, an entry field and the dice screen `cycles` times; every key
    written changes the screen. Returns {category: [(seconds, bytes), ...]}."""
    results = {"menu": [], "entry field": [], "dice": [], "map": [], "esc": []}

    def key(category, data, marker=None):
        sent = session.write(data)
        out, last = session.update(quiet, marker=marker)
        if last is None:
            raise SystemExit(f"no screen update after {data!r} ({category})")
        results[category].append((last - sent, len(out)))

    for cycle in range(cycles):
        key("menu", F[4], b"SAVING THROWS")
        key("menu", b"q", b"OPTIONS")
        key("menu", F[5], b"TO HIT ROLLS")
        key("menu", b"6", b"OPTIONS")
        key("menu", F[6], b"RANDOM DICE")
        key("dice", b"1", b"HOW MANY SIDES")
        for _ in range(10):
            key("entry field", b"7")
            key("entry field", BACKSPACE)
        key("entry field", b"1")
        key("entry field", b"2")
        key("dice", ENTER)
        key("entry field", b"5")
        key("dice", ENTER, b"TOTAL")
        key("menu", SPACE, b"OPTIONS")
        if cycle % 4 == 0:
            key("map", F[1], b"Press")
            key("menu", SPACE, b"OPTIONS")
            # A lone Esc can only be told from the start of a key sequence by waiting.
            key("esc", ESC, b"Are you sure")
            key("menu", b"n", b"OPTIONS")
    return results


def ironmaw_states(session, quiet, seconds, pause_seconds):
    """Idle CPU in each waiting state, from the menu on. Returns {state: figures}."""
    states = {}

    def go(data, marker):
        session.write(data)
        _, last = session.update(quiet, marker=marker)
        if last is None:
            raise SystemExit(f"no screen after {data!r}")

    states["menu"] = idle(session, seconds)
    go(F[3], b"Room number")
    states["entry field"] = idle(session, seconds)
    go(b"1", b"1")
    go(ENTER, b"Press")
    states["space-bar wait"] = idle(session, seconds)
    go(SPACE, b"OPTIONS")
    go(F[1], b"Press")
    states["map (space-bar wait)"] = idle(session, seconds)
    go(SPACE, b"OPTIONS")
    go(F[4], b"SAVING THROWS")
    states["choice loop"] = idle(session, seconds)
    go(b"q", b"OPTIONS")
    go(ESC, b"Are you sure")
    states["confirmation"] = idle(session, seconds)
    go(b"y", b"GOODBYE")
    states["farewell"] = idle(session, pause_seconds)
    return states


def measure_ironmaw(program, env, args):
    answers = None if args.silent_terminal else XTERM_ANSWERS
    session, startup, title_bytes = start_ironmaw(program, env, args.quiet, answers)
    figures = {"title bytes": title_bytes}
    # The title's pause: 5 seconds; measured over most of it.
    figures["title idle"] = idle(session, args.pause_seconds)
    session.update(args.quiet, first_timeout=6.0, marker=b"OPTIONS")
    cycles = -(-args.keys // 32)
    figures["latency"] = latency_run(session, args.quiet, cycles)
    figures["states"] = ironmaw_states(session, args.quiet, args.idle_seconds, args.pause_seconds)
    figures["states"] = {"title": figures.pop("title idle"), **figures["states"]}
    figures["peak kB"] = session.status_kb("VmHWM")
    figures["exit status"] = session.wait()
    session.close()
    figures["map forms"] = measure_map_forms(program, env, args, answers)
    figures["sizes"] = measure_sizes(program, env, args)
    figures["baseline startup"] = measure_baseline(env, args.quiet, args.startup_runs)
    figures["startup"] = [startup] + measure_startup(program, env, args.quiet, args.startup_runs - 1,
                                                  answers)
    figures["esc"] = {"legacy": measure_esc(program, env, args, XTERM_ANSWERS, ESC),
                      "kitty keyboard": measure_esc(program, env, args, KITTY_KEYBOARD_ANSWERS,
                                                    KITTY_ESC)}
    return figures


def measure_esc(program, env, args, answers, esc):
    """Esc in the menu to the drawn confirmation, then n back: with a terminal that sends Esc as
    the lone byte (told only by waiting) or as the kitty keyboard protocol's ESC [ 27 u."""
    session, _, _ = start_ironmaw(program, env, args.quiet, answers)
    session.update(args.quiet, first_timeout=6.0, marker=b"OPTIONS")
    if esc == KITTY_ESC and KITTY_KEYBOARD_PUSH not in session.output:
        session.kill()
        raise SystemExit("the program did not push the kitty keyboard mode")
    times = []
    for _ in range(args.esc_keys):
        sent = session.write(esc)
        _, last = session.update(args.quiet, marker=b"Are you sure")
        if last is None:
            raise SystemExit(f"no confirmation after {esc!r}")
        times.append(last - sent)
        session.write(b"n")
        session.update(args.quiet, marker=b"OPTIONS")
    session.kill()
    session.close()
    return times


# A kitty terminal on a high-density screen: it answers the graphics query and reports cells
# of 20x40 pixels, so the program asks for itself and sizes the picture to the cells.
KITTY_HIDPI_ANSWERS = {
    b"\x1b_Gi=31,": b"\x1b_Gi=31;OK\x1b\\",
    b"\x1b[c": b"\x1b[?62;22c",
    b"\x1b[16t": b"\x1b[6;40;20t",
}


def measure_map_forms(program, env, args, answers):
    """The map screen in each picture form the device offers: F1's latency and bytes, and the
    peak memory of a run that showed it."""
    forms = {}
    cases = [(form, ["--graphics", form], answers) for form in ("braille", "kitty", "sixel")]
    cases.append(("kitty, asked, 20x40-pixel cells", [], KITTY_HIDPI_ANSWERS))
    for label, options, replies in cases:
        session = Session([program] + options, env, replies)
        session.update(args.quiet, first_timeout=5.0, marker=b"RAIDERS OF THE IRONMAW CLAN")
        session.update(args.quiet, first_timeout=7.0, marker=b"OPTIONS")
        shows = []
        for _ in range(args.map_shows):
            sent = session.write(F[1])
            out, last = session.update(args.quiet, marker=b"Press")
            if last is None:
                raise SystemExit(f"no map with {label}")
            shows.append((last - sent, len(out)))
            session.write(SPACE)
            session.update(args.quiet, marker=b"OPTIONS")
        forms[label] = {"shows": shows, "peak kB": session.status_kb("VmHWM")}
        session.kill()
        session.close()
    return forms


# ---- any terminal size ---------------------------------------------------------------------

# A kitty or sixel terminal that claims cells of 100000x100000 pixels.
HUGE_CELL_ANSWERS = {
    "kitty": {b"\x1b_Gi=31,": b"\x1b_Gi=31;OK\x1b\\", b"\x1b[c": b"\x1b[?62;22c",
              b"\x1b[16t": b"\x1b[6;100000;100000t"},
    "sixel": {b"\x1b[c": b"\x1b[?62;4;22c", b"\x1b[16t": b"\x1b[6;100000;100000t"},
}


def cpu_seconds(session):
    precise, coarse = session.cpu()
    return precise if precise is not None else coarse


def show_map(session, quiet, shows):
    """Shows the map `shows` times from the menu; returns [(cpu seconds, bytes)] per show."""
    figures = []
    for _ in range(shows):
        before = cpu_seconds(session)
        session.write(F[1])
        out, last = session.update(quiet, first_timeout=30.0, marker=b"Press")
        if last is None:
            raise SystemExit("no map screen")
        figures.append((cpu_seconds(session) - before, len(out)))
        session.write(SPACE)
        session.update(quiet, first_timeout=30.0, marker=b"OPTIONS")
    return figures


def measure_sizes(program, env, args):
    """The map at the largest sizes a terminal can report: 80x25 cells of a 65535x65535-pixel
    window, the reply ESC [ 6 ; 100000 ; 100000 t, and a window of 65535x65535 cells (taken as
    2000x2000), then the memory still held once it is back at 80x25."""
    figures = {}
    cases = [(f"--graphics={form}, window of 65535x65535 pixels", ["--graphics", form], None,
              (ROWS, COLUMNS, 65535, 65535)) for form in ("kitty", "sixel")]
    cases += [(f"{form} answering ESC [ 6 ; 100000 ; 100000 t", [], HUGE_CELL_ANSWERS[form],
               (ROWS, COLUMNS, 0, 0)) for form in ("kitty", "sixel")]
    for label, options, answers, size in cases:
        session = Session([program] + options, env, answers, size)
        session.update(args.quiet, first_timeout=5.0, marker=b"RAIDERS OF THE IRONMAW CLAN")
        session.update(args.quiet, first_timeout=7.0, marker=b"OPTIONS")
        shows = show_map(session, args.quiet, args.map_shows)
        figures[label] = {"shows": shows, "peak kB": session.status_kb("VmHWM")}
        session.kill()
        session.close()

    session = Session([program, "--graphics", "braille"], env)
    session.update(args.quiet, first_timeout=5.0, marker=b"RAIDERS OF THE IRONMAW CLAN")
    session.update(args.quiet, first_timeout=7.0, marker=b"OPTIONS")
    before = cpu_seconds(session)
    session.resize(65535, 65535)
    out, _ = session.update(args.quiet, first_timeout=30.0)
    large = {"redraw cpu": cpu_seconds(session) - before, "redraw bytes": len(out)}
    large["map shows"] = show_map(session, args.quiet, max(1, args.map_shows // 2))
    large["peak kB"] = session.status_kb("VmHWM")
    session.resize(ROWS, COLUMNS)
    session.update(args.quiet, first_timeout=30.0)
    show_map(session, args.quiet, 1)
    large["held kB after 80x25"] = session.status_kb("VmRSS")
    figures["window of 65535x65535 cells"] = large
    session.kill()
    session.close()
    return figures


def report_sizes(sizes):
    rows = []
    for label, figures in sizes.items():
        if "shows" in figures:
            cpu = max(t for t, _ in figures["shows"])
            rows.append((f"map redraw, {label}: CPU (slowest of {len(figures['shows'])}) / bytes",
                         "< 50 ms", f"{ms(cpu)} / {median([b for _, b in figures['shows']])} bytes"
                         + (" (meets)" if cpu < 0.050 else " (MISSES)")))
            rows.append((f"  peak memory (VmHWM)", "< 32 MB",
                         f"{figures['peak kB'] / 1024:.2f} MB" +
                         (" (meets)" if figures["peak kB"] < 32 * 1024 else " (MISSES)")))
        else:
            cpu = max(t for t, _ in figures["map shows"])
            rows.append((f"{label} (2000x2000): first redraw CPU / bytes", "",
                         f"{ms(figures['redraw cpu'])} / {figures['redraw bytes']} bytes"))
            rows.append((f"  map redraw CPU (slowest of {len(figures['map shows'])})", "",
                         ms(cpu)))
            peak = figures["peak kB"]
            rows.append(("  peak memory (VmHWM)", "< 32 MB", f"{peak / 1024:.2f} MB" +
                         (" (meets)" if peak < 32 * 1024 else " (MISSES)")))
            held = figures["held kB after 80x25"]
            rows.append(("  memory held back at 80x25 (VmRSS)", "< 8 MB",
                         f"{held / 1024:.2f} MB" + (" (meets)" if held < 8 * 1024 else " (MISSES)")))
    return rows


# ---- dialog --------------------------------------------------------------------------------

DIALOG_ITEMS = ["F1", "Displays Map", "F2", "Background", "F3", "Print Room Description",
                "F4", "Saving Throws", "F5", "Hit Tables", "F6", "Random Dice", "ESC", "Exit"]


def measure_dialog(dialog, env, args):
    argv = [dialog, "--menu", "--OPTIONS--", "15", "50", "7"] + DIALOG_ITEMS
    times, first_bytes = [], []
    for run in range(args.startup_runs):
        session = Session(argv, env)
        data, last = session.update(args.quiet, first_timeout=5.0, marker=b"Exit")
        if last is None:
            session.kill()
            raise SystemExit(f"dialog drew nothing: {bytes(session.output)[:400]!r}")
        times.append(last - session.started)
        first_bytes.append(len(data))
        if run + 1 < args.startup_runs:
            session.kill()
            session.close()
    figures = {"startup": times, "first frame bytes": median(first_bytes)}
    figures["idle"] = idle(session, args.idle_seconds)
    moves = []
    for i in range(200):
        sent = session.write(DOWN if (i // 6) % 2 == 0 else UP)
        out, last = session.update(args.quiet)
        if last is not None:
            moves.append((last - sent, len(out)))
    figures["latency"] = moves
    figures["peak kB"] = session.status_kb("VmHWM")
    session.write(ENTER)
    figures["exit status"] = session.wait()
    session.close()
    return figures


# ---- start-up, side by side with dialog ----------------------------------------------------

def first_frame(argv, env, quiet, marker, answers=None):
    """Seconds from the start of `argv` to the last byte of its first drawn screen."""
    session = Session(argv, env, answers)
    _, last = session.update(quiet, first_timeout=5.0, marker=marker)
    session.kill()
    session.close()
    if last is None:
        raise SystemExit(f"{argv[0]} drew nothing: {bytes(session.output)[:400]!r}")
    return last - session.started


def run_to_exit(argv, env):
    """Seconds from the start of `argv` to its exit, output to /dev/null."""
    started = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=[
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0),
    ])
    os.waitpid(pid, 0)
    return time.perf_counter() - started


def loader_cycles(argv, env):
    """What the dynamic loader reports (LD_DEBUG=statistics) for one start of `argv`: its
    total start-up cycles, the cycles of relocation, and the relocations."""
    read, write = os.pipe()
    pid = os.posix_spawn(argv[0], argv, {**env, "LD_DEBUG": "statistics"}, file_actions=[
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_DUP2, write, 2),
        (os.POSIX_SPAWN_CLOSE, read),
    ])
    os.close(write)
    text = b""
    while chunk := os.read(read, 65536):
        text += chunk
    os.close(read)
    os.waitpid(pid, 0)
    figures = {}
    for line in text.decode(errors="replace").splitlines():
        words = line.split()
        if "total startup time in dynamic loader:" in line:
            figures["cycles"] = int(words[-2])
        elif "time needed for relocation:" in line:
            figures["relocation cycles"] = int(words[-3])
        elif "final number of relocations:" in line:
            figures["relocations"] = int(words[-1])
    return figures


def instructions(argv, env):
    """Instructions from the process's start to its exit, the dynamic loader's included, as
    valgrind's callgrind counts them: the same on every run however busy the machine is. None
    where valgrind is not installed."""
    valgrind = shutil.which("valgrind")
    if not valgrind:
        return None
    result = subprocess.run([valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                            + argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True, check=False)
    found = re.search(r"Collected : (\d+)", result.stderr)
    return int(found.group(1)) if found else None


def first_frame_instructions(argv, env, marker, answers=None):
    """Instructions from the start of `argv` to its first drawn screen (and its exit on
    SIGTERM, which is small), as callgrind counts them. None where valgrind is not installed or
    the count was not written."""
    valgrind = shutil.which("valgrind")
    if not valgrind:
        return None
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        session = Session([valgrind, "--tool=callgrind", f"--callgrind-out-file={out}"] + argv,
                          env, answers)
        _, last = session.update(0.3, first_timeout=30.0, marker=marker)
        os.kill(session.pid, signal.SIGTERM)
        deadline = time.monotonic() + 10.0
        while not os.path.exists(out) and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(0.2)
        session.kill()
        session.close()
        if last is None or not os.path.exists(out):
            return None
        with open(out) as f:
            found = re.search(r"^summary: (\d+)", f.read(), re.MULTILINE)
        return int(found.group(1)) if found else None


# The least any C++ program pays at start: a program that prints one line and links the C++
# runtime (as every C++ program does), built with the distribution's hardening flags.
ONE_LINE_CXX = """#include <cstdio>
#include <string>
int main(int argc, char** argv) {
  std::string line(argv[0]);
  line.append(argc > 1 ? argv[1] : "");
  return std::puts(line.c_str()) < 0;
}
"""


def build_one_line_cxx(folder):
    """The one-line C++ program, built with the C++ compiler found (None where there is none)."""
    compiler = shutil.which(os.environ.get("CXX", "c++"))
    if not compiler:
        return None
    source, binary = os.path.join(folder, "one_line.cpp"), os.path.join(folder, "one_line")
    with open(source, "w") as f:
        f.write(ONE_LINE_CXX)
    built = subprocess.run([compiler, "-O2", "-fstack-protector-strong", source, "-o", binary,
                            "-Wl,--no-as-needed", "-Wl,-z,relro,-z,now"], check=False)
    return binary if built.returncode == 0 else None


def measure_startup_side_by_side(program, dialog, env, args):
    """Start-up of ironmaw and dialog, run by turns so that both see the same machine: the
    first drawn screen (the title; dialog's menu), `--version`, the dynamic loader, and the
    instructions of `--version`; beside them, `--version`'s figures for the least a C++
    program pays (a program that prints one line)."""
    menu = [dialog, "--menu", "--OPTIONS--", "15", "50", "7"] + DIALOG_ITEMS
    figures = {name: {"first frame": [], "version": [], "loader": []}
               for name in ("ironmaw", "dialog")}
    with tempfile.TemporaryDirectory() as folder:
        one_line = build_one_line_cxx(folder)
        figures["one-line C++"] = {"version": [], "loader": []} if one_line else None
        measure_by_turns(program, dialog, menu, one_line, env, args, figures)
    return figures


def measure_by_turns(program, dialog, menu, one_line, env, args, figures):
    """Fills `figures`, each measure taken by turns over the programs."""
    for _ in range(args.startup_runs):
        figures["ironmaw"]["first frame"].append(
            first_frame([program], env, args.quiet, b"RAIDERS OF THE IRONMAW CLAN", XTERM_ANSWERS))
        figures["dialog"]["first frame"].append(first_frame(menu, env, args.quiet, b"Exit"))
    versions = {"ironmaw": [program, "--version"], "dialog": [dialog, "--version"]}
    if one_line:
        versions["one-line C++"] = [one_line, "--version"]
    for _ in range(args.version_runs):
        for name, argv in versions.items():
            figures[name]["version"].append(run_to_exit(argv, env))
    for _ in range(args.startup_runs):
        for name, argv in versions.items():
            figures[name]["loader"].append(loader_cycles(argv, env))
    for name, argv in versions.items():
        figures[name]["instructions"] = instructions(argv, env)
    figures["ironmaw"]["first frame instructions"] = first_frame_instructions(
        [program], env, b"RAIDERS OF THE IRONMAW CLAN", XTERM_ANSWERS)
    # dialog's count is left out: it ranges from 0.6 M to 5 M from run to run (what it still
    # does when the signal comes), so that it compares with nothing.


def report_startup(figures):
    rows = []
    ours, theirs = figures["ironmaw"], figures["dialog"]

    def side_by_side(figure, key, show, per=None):
        a, b = median(ours[key]), median(theirs[key])
        rows.append((f"{figure}, median of {len(ours[key])}: ironmaw / dialog", "<= dialog",
                     f"{show(a)} / {show(b)} ({a / b:.2f}x)" + (" (meets)" if a <= b else
                                                                " (MISSES)")))

    side_by_side("start-up to the first drawn screen (ironmaw's title, dialog's menu)",
                 "first frame", ms)
    side_by_side("--version, start to exit", "version", ms)
    for key, label in (("cycles", "dynamic loader, cycles (LD_DEBUG=statistics)"),
                       ("relocation cycles", "  of which relocation, cycles"),
                       ("relocations", "  relocations")):
        a = median([run[key] for run in ours["loader"]])
        b = median([run[key] for run in theirs["loader"]])
        rows.append((f"{label}, median of {len(ours['loader'])}: ironmaw / dialog", "",
                     f"{a:,} / {b:,} ({a / b:.2f}x)"))
    if ours["first frame instructions"]:
        # valgrind preloads a library of its own, so there the front opens the program's
        # library without RTLD_DEEPBIND: the count is of the usual binding order, about 0.4 M
        # above the real run's (README, "Start-up").
        rows.append(("the first drawn title, instructions from start (callgrind, the usual "
                     "binding order): ironmaw", "", f"{ours['first frame instructions']:,}"))
    if ours["instructions"] and theirs["instructions"]:
        a, b = ours["instructions"], theirs["instructions"]
        rows.append(("--version, instructions from start to exit (callgrind): ironmaw / dialog",
                     "", f"{a:,} / {b:,} ({a / b:.2f}x)"))
    floor = figures["one-line C++"]
    if floor:
        version = median(floor["version"])
        cycles = median([run["cycles"] for run in floor["loader"]])
        relocations = median([run["relocations"] for run in floor["loader"]])
        rows.append((f"  a C++ program that prints one line: --version, median of "
                     f"{len(floor['version'])} / loader cycles / relocations", "",
                     f"{ms(version)} ({version / median(theirs['version']):.2f}x dialog) / "
                     f"{cycles:,} / {relocations:,}"))
        if floor["instructions"] and theirs["instructions"]:
            rows.append(("  a C++ program that prints one line: instructions (callgrind)", "",
                         f"{floor['instructions']:,} "
                         f"({floor['instructions'] / theirs['instructions']:.2f}x dialog)"))
    return rows


# ---- report --------------------------------------------------------------------------------

def ms(seconds):
    return f"{seconds * 1000:.3f} ms"


def report(ironmaw, dialog, args):
    lat = ironmaw["latency"]
    rows = []

    def row(figure, target, measured, ok=None):
        mark = "" if ok is None else (" (meets)" if ok else " (MISSES)")
        rows.append((figure, target, measured + mark))

    common = [t for c in ("menu", "entry field", "dice") for t, _ in lat[c]]
    row(f"key-to-screen latency, median ({len(common)} keys: menu, entry field, dice)", "< 1 ms",
        ms(median(common)), median(common) < 0.001)
    row("key-to-screen latency, 99th percentile", "< 5 ms", ms(percentile(common, 0.99)),
        percentile(common, 0.99) < 0.005)
    for category in ("menu", "entry field", "dice", "map"):
        values = [t for t, _ in lat[category]]
        if values:
            row(f"  latency in {category} ({len(values)} keys): median / p99", "",
                f"{ms(median(values))} / {ms(percentile(values, 0.99))}")
    esc = [t for t, _ in lat["esc"]]
    if esc:
        row(f"  Esc key ({len(esc)} keys): median (waits for the rest of a sequence)", "",
            ms(median(esc)))
    for kind, values in ironmaw["esc"].items():
        row(f"  Esc to the confirmation, {kind} ({len(values)} keys): median / max", "",
            f"{ms(median(values))} / {ms(max(values))}")
    echo = [b for _, b in lat["entry field"]]
    row("bytes of an update when few cells change (entry field echo), median / max",
        "a few hundred", f"{median(echo)} / {max(echo)} bytes", max(echo) <= 300)
    for category, label in (("menu", "a screen change (menu and screens)"),
                            ("dice", "a dice screen step"), ("map", "the map screen")):
        values = [b for _, b in lat[category]]
        if values:
            row(f"bytes of {label}, median", "", f"{median(values)} bytes")
    for state, figures in ironmaw["states"].items():
        row(f"idle CPU: {state} ({figures['seconds']} s)", "< 0.1 %",
            f"{figures['cpu_percent']:.4f} % ({figures['ticks']} ticks)",
            figures["cpu_percent"] < 0.1)
    for form, figures in ironmaw["map forms"].items():
        shows = figures["shows"]
        row(f"map screen, {form} ({len(shows)} shows): latency median / bytes", "",
            f"{ms(median([t for t, _ in shows]))} / {median([b for _, b in shows])} bytes")
    startup = ironmaw["startup"]
    row(f"start-up to the first drawn title, median of {len(startup)}", "< 10 ms",
        ms(median(startup)), median(startup) < 0.010)
    row("  start-up, slowest", "", ms(max(startup)))
    baseline = ironmaw["baseline startup"]
    row("  the same measure for /bin/echo (starting any program here), median", "",
        ms(median(baseline)))
    row("  bytes up to the first drawn title", "", f"{ironmaw['title bytes']} bytes")
    row("peak memory (VmHWM), every screen", "< 8 MB", f"{ironmaw['peak kB'] / 1024:.2f} MB",
        ironmaw["peak kB"] < 8 * 1024)
    for form, figures in ironmaw["map forms"].items():
        row(f"  peak memory with the map as {form}", "< 8 MB",
            f"{figures['peak kB'] / 1024:.2f} MB", figures["peak kB"] < 8 * 1024)
    row("exit status after Esc Y", "0", str(ironmaw["exit status"]), ironmaw["exit status"] == 0)
    if dialog:
        row(f"dialog --menu: start-up to the first frame, median of {len(dialog['startup'])}", "",
            ms(median(dialog["startup"])))
        row("dialog --menu: bytes of the first frame", "", f"{dialog['first frame bytes']} bytes")
        row(f"dialog --menu: idle CPU ({dialog['idle']['seconds']} s)", "",
            f"{dialog['idle']['cpu_percent']:.4f} % ({dialog['idle']['ticks']} ticks)")
        moves = dialog["latency"]
        if moves:
            row(f"dialog --menu: arrow key latency ({len(moves)} keys): median / p99", "",
                f"{ms(median([t for t, _ in moves]))} / {ms(percentile([t for t, _ in moves], 0.99))}")
            row("dialog --menu: bytes per arrow key, median", "",
                f"{median([b for _, b in moves])} bytes")
        row("dialog --menu: peak memory (VmHWM)", "", f"{dialog['peak kB'] / 1024:.2f} MB")

    if ironmaw.get("sizes"):
        rows += report_sizes(ironmaw["sizes"])
    return print_table(rows)


def print_table(rows):
    width = [max(len(r[i]) for r in rows + [("figure", "target", "measured")]) for i in range(3)]
    line = lambda r: "| " + " | ".join(r[i].ljust(width[i]) for i in range(3)) + " |"
    print(line(("figure", "target", "measured")))
    print("|" + "|".join("-" * (w + 2) for w in width) + "|")
    for r in rows:
        print(line(r))
    return all("MISSES" not in r[2] for r in rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default="build/ironmaw")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--keys", type=int, default=1000, help="keys for the latency (at least)")
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--pause-seconds", type=float, default=4.5,
                        help="idle measure inside the 5-second title and farewell pauses")
    parser.add_argument("--startup-runs", type=int, default=20)
    parser.add_argument("--map-shows", type=int, default=10,
                        help="map screens shown in each picture form")
    parser.add_argument("--quiet-ms", type=float, default=20.0,
                        help="output quiet for this long ends an update (not counted)")
    parser.add_argument("--esc-keys", type=int, default=50,
                        help="Esc keys timed with and without the kitty keyboard protocol")
    parser.add_argument("--silent-terminal", action="store_true",
                        help="answer no terminal query (as a terminal that knows none)")
    parser.add_argument("--no-dialog", action="store_true")
    parser.add_argument("--sizes", action="store_true",
                        help="only the map at the largest terminal sizes (65535x65535 pixels, "
                             "a 100000-pixel cell, 65535x65535 cells)")
    parser.add_argument("--startup", action="store_true",
                        help="only the start-up, by turns with dialog's: the first drawn screen, "
                             "--version, and the dynamic loader's work")
    parser.add_argument("--version-runs", type=int, default=200,
                        help="runs of --version for each program with --startup")
    parser.add_argument("--json", help="also write the raw figures to this file")
    parser.add_argument("--strict", action="store_true",
                        help="exit with status 1 when a figure misses its target")
    args = parser.parse_args()
    args.quiet = args.quiet_ms / 1000

    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        raise SystemExit(f"{args.program} is not built (run: make, or cmake --build build)")
    env = environment(args.term)
    if args.startup:
        dialog = shutil.which("dialog")
        if not dialog:
            raise SystemExit("--startup compares with dialog: apt-get install dialog")
        print(f"measuring the start-up of {program} and {dialog} by turns ...", file=sys.stderr)
        figures = measure_startup_side_by_side(program, dialog, env, args)
        ok = print_table(report_startup(figures))
        if args.json:
            with open(args.json, "w") as f:
                json.dump({"startup": figures}, f, indent=1)
        return 0 if ok or not args.strict else 1
    if args.sizes:
        print(f"measuring {program} at the largest terminal sizes, TERM={args.term} ...",
              file=sys.stderr)
        sizes = measure_sizes(program, env, args)
        ok = print_table(report_sizes(sizes))
        if args.json:
            with open(args.json, "w") as f:
                json.dump({"sizes": sizes}, f, indent=1)
        return 0 if ok or not args.strict else 1
    print(f"measuring {program} in a {COLUMNS}x{ROWS} pseudo-terminal, TERM={args.term} ...",
          file=sys.stderr)
    ironmaw = measure_ironmaw(program, env, args)
    dialog = None
    if not args.no_dialog:
        found = shutil.which("dialog")
        if found:
            print("measuring dialog --menu ...", file=sys.stderr)
            dialog = measure_dialog(found, env, args)
        else:
            print("dialog is not installed (apt-get install dialog): no reference figures",
                  file=sys.stderr)
    ok = report(ironmaw, dialog, args)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"ironmaw": ironmaw, "dialog": dialog}, f, indent=1)
    return 0 if ok or not args.strict else 1


if __name__ == "__main__":
    sys.exit(main())
