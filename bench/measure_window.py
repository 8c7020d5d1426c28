#!/usr/bin/env python3
"""Measures the program in its window (ironmaw --window) on a virtual X display of its own.

Figures:
  - start to first frame: from starting the program to the title's blue border on the display,
    median of --runs starts;
  - key-to-frame latency: from a key event sent through the X server's XTEST extension (as a
    keyboard would send it) to the changed pixels on the display, over --keys keys alternating
    F1 (menu to map) and the space bar (map to menu): median and 99th percentile;
  - CPU time while the program waits in the title, the menu, the map and an entry field, from
    /proc/PID/schedstat (nanoseconds on the processor);
  - peak memory (VmHWM) after the title, menu, map, a room and the dice screen with 100 rolls.

The display is polled one pixel at a time (XGetImage of 1x1 pixels of the root window, every
0.2 ms), so a latency includes the X server's transport both ways and up to one polling step:
an upper bound on what the program takes. With --screenshots DIR the script also saves the
window as PNG files (imagemagick's import): title, menu, map, room, dice.

Needs Xvfb, libX11, libXtst (xdotool brings it) and, for screenshots, imagemagick. Only the
Python 3 standard library otherwise.
"""

import argparse
import ctypes
import json
import os
import select
import signal
import statistics
import subprocess
import sys
import time

SCREEN_WIDTH, SCREEN_HEIGHT = 1600, 1000


def window_geometry(scale):
    """The window's size and its picture's top-left corner inside it, as the program opens it
    on this screen (no window manager: the whole screen is usable, the window is centred)."""
    if scale == "exact":
        # 2x with a margin of 16 pixels (at 1x) around the 640x400 grid.
        return (640 + 2 * 16) * 2, (400 + 2 * 16) * 2, 16 * 2, 16 * 2
    # Sharp: the 4:3 picture framed by 1/25 of its height on each side, the whole window
    # three quarters of the screen's height.
    outer = SCREEN_HEIGHT * 75 // 100
    height = outer * 25 // 27 + 2
    while True:
        frame = (2 * height + 25) // 50
        width = (2 * height * 4 + 3) // 6
        if width + 2 * frame <= SCREEN_WIDTH and height + 2 * frame <= outer:
            break
        height -= 1
    return width + 2 * frame, height + 2 * frame, frame, frame


BLUE, BLACK = 0x0000AA, 0x000000
POLL_SECONDS = 0.0002


class X:
    """The few Xlib and XTEST calls the script needs, through ctypes."""

    def __init__(self, display):
        self.lib = ctypes.CDLL("libX11.so.6")
        self.tst = ctypes.CDLL("libXtst.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XGetImage.restype = ctypes.c_void_p
        self.lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.lib.XGetPixel.restype = ctypes.c_ulong
        self.lib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.lib.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.lib.XStringToKeysym.restype = ctypes.c_ulong
        self.lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.lib.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.lib.XFlush.argtypes = [ctypes.c_void_p]
        self.tst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                               ctypes.c_ulong]
        self.display = self.lib.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit("measure_window: cannot open the display " + display)
        self.root = self.lib.XDefaultRootWindow(self.display)

    def pixel(self, x, y):
        image = self.lib.XGetImage(self.display, self.root, x, y, 1, 1, 0xFFFFFFFF, 2)
        value = self.lib.XGetPixel(image, 0, 0) & 0xFFFFFF
        self.lib.XDestroyImage(image)
        return value

    def key(self, name):
        code = self.lib.XKeysymToKeycode(self.display, self.lib.XStringToKeysym(name.encode()))
        self.tst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.tst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.lib.XFlush(self.display)

    def wait_pixel(self, x, y, want, limit=10.0):
        """Seconds until the pixel has the colour `want` (None when the limit passes)."""
        start = time.perf_counter()
        while time.perf_counter() - start < limit:
            if self.pixel(x, y) == want:
                return time.perf_counter() - start
            time.sleep(POLL_SECONDS)
        return None


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                             f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-br", "-nolisten", "tcp"],
                            pass_fds=[write], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read], [], [], 20)
        chunk = os.read(read, 16) if ready else b""
        if not chunk:
            xvfb.kill()
            sys.exit("measure_window: Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def cpu_ns(pid):
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def idle_percent(pid, seconds):
    before = cpu_ns(pid)
    time.sleep(seconds)
    return (cpu_ns(pid) - before) / (seconds * 1e9) * 100


def start_program(program, display, scale):
    env = dict(os.environ, DISPLAY=display, LC_ALL="C.UTF-8")
    env.pop("SDL_VIDEODRIVER", None)
    return subprocess.Popen([program, "--window", "--scale=" + scale], env=env,
                            stdout=subprocess.DEVNULL)


def stop(process):
    process.send_signal(signal.SIGTERM)
    process.wait()


def screenshot(display, path):
    window = subprocess.run(["xdotool", "search", "--classname", "ironmaw"], capture_output=True,
                            text=True, env=dict(os.environ, DISPLAY=display)).stdout.split()
    subprocess.run(["import", "-display", display, "-window", window[0], path], check=True)


def typed(x, keys, settle=0.3):
    for name in keys:
        x.key(name)
        time.sleep(0.02)
    time.sleep(settle)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default="build/ironmaw")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--screenshots", metavar="DIR")
    parser.add_argument("--json", metavar="FILE")
    parser.add_argument("--scale", choices=["sharp", "exact"], default="sharp",
                        help="the window's --scale (default: sharp, the program's default)")
    args = parser.parse_args()
    window_width, window_height, frame_x, frame_y = window_geometry(args.scale)
    grid_x = (SCREEN_WIDTH - window_width) // 2 + frame_x
    grid_y = (SCREEN_HEIGHT - window_height) // 2 + frame_y

    xvfb, display = start_xvfb()
    figures = {}
    try:
        x = X(display)
        border = (grid_x - 2, grid_y - 2)  # inside the border, beside the grid's corner
        corner = (grid_x + 1, grid_y + 1)  # the grid's first cell

        starts = []
        for _ in range(args.runs):
            begin = time.perf_counter()
            program = start_program(args.program, display, args.scale)
            seconds = x.wait_pixel(*border, BLUE)
            if seconds is not None:
                starts.append(time.perf_counter() - begin)
            stop(program)
            x.wait_pixel(*border, BLACK)
        figures["first_frame_ms_median"] = statistics.median(starts) * 1e3

        program = start_program(args.program, display, args.scale)
        x.wait_pixel(*border, BLUE)
        if args.screenshots:
            time.sleep(0.3)
            screenshot(display, os.path.join(args.screenshots, "window-title.png"))
        figures["idle_cpu_title_percent"] = idle_percent(program.pid, 4.0)
        x.wait_pixel(*corner, BLUE)  # the menu: bright white on blue
        if args.screenshots:
            screenshot(display, os.path.join(args.screenshots, "window-menu.png"))
        figures["idle_cpu_menu_percent"] = idle_percent(program.pid, args.idle_seconds)

        latencies = []
        for i in range(args.keys):
            key, want = ("F1", BLACK) if i % 2 == 0 else ("space", BLUE)
            begin = time.perf_counter()
            x.key(key)
            if x.wait_pixel(*corner, want) is None:
                sys.exit(f"measure_window: no frame after key {i} ({key})")
            latencies.append(time.perf_counter() - begin)
        latencies.sort()
        figures["key_to_frame_ms_median"] = statistics.median(latencies) * 1e3
        figures["key_to_frame_ms_p99"] = latencies[int(len(latencies) * 0.99) - 1] * 1e3

        x.key("F1")
        x.wait_pixel(*corner, BLACK)
        time.sleep(0.2)
        if args.screenshots:
            screenshot(display, os.path.join(args.screenshots, "window-map.png"))
        figures["idle_cpu_map_percent"] = idle_percent(program.pid, args.idle_seconds)
        typed(x, ["space"])

        # Saving throws, clerics: the level field waits.
        typed(x, ["F4", "c"])
        figures["idle_cpu_field_percent"] = idle_percent(program.pid, args.idle_seconds)
        typed(x, ["1", "Return", "0", "Return", "1", "space"])

        typed(x, ["F3", "1", "Return"])
        if args.screenshots:
            screenshot(display, os.path.join(args.screenshots, "window-room.png"))
        typed(x, ["space"])
        typed(x, ["F6", "1", "6", "Return", "1", "0", "0", "Return"])
        if args.screenshots:
            screenshot(display, os.path.join(args.screenshots, "window-dice.png"))
        typed(x, ["space"])
        figures["peak_memory_mb"] = peak_kb(program.pid) / 1024
        stop(program)
    finally:
        xvfb.terminate()
        xvfb.wait()

    targets = {"first_frame_ms_median": 150, "key_to_frame_ms_median": 5,
               "idle_cpu_menu_percent": 0.1, "idle_cpu_map_percent": 0.1,
               "idle_cpu_field_percent": 0.1, "idle_cpu_title_percent": 0.1,
               "peak_memory_mb": 40}
    print(f"window {window_width}x{window_height}, --scale={args.scale}")
    for name, value in figures.items():
        target = targets.get(name)
        mark = "" if target is None or value < target else "  MISSES"
        print(f"{name:28} {value:10.4f}" + (f"  (target < {target})" if target else "") + mark)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(figures, f, indent=2)


if __name__ == "__main__":
    main()
