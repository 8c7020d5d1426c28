#!/usr/bin/env python3
"""The window on the screens people have: for each screen size, a virtual X display of that size
with a window manager (openbox), the program in its window (ironmaw --window, sharp by
default), then full screen (Alt-Enter).

Figures, for each screen:
  - the window's size as it opens, and its share of the screen's height;
  - in full screen, the picture's size (read back from the screen: the menu's blue picture in
    its black border) and its share of the screen's height and area;
  - key-to-frame latency in full screen, median and 99th percentile over --keys keys
    alternating F1 (menu to map) and the space bar (map to menu), measured as
    measure_window.py measures it.

With --screenshots DIR it saves the whole screen, windowed and full screen, as
DIR/window-WxH-windowed.png and DIR/window-WxH-fullscreen.png.

Needs Xvfb, openbox, xdotool, x11-utils (xwininfo) and imagemagick (import).
"""

import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_window import X  # noqa: E402

BLUE, BLACK = 0x0000AA, 0x000000


def start_xvfb(width, height):
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                             f"{width}x{height}x24", "-nolisten", "tcp"],
                            pass_fds=[write], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read], [], [], 20)
        chunk = os.read(read, 16) if ready else b""
        if not chunk:
            xvfb.kill()
            sys.exit("window_screens: Xvfb did not start")
        number += chunk
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def run(args, display, **kwargs):
    return subprocess.run(args, env=dict(os.environ, DISPLAY=display), capture_output=True,
                          text=True, **kwargs)


def screen_pixels(display):
    """The whole screen as (width, height, bytes of RGB)."""
    ppm = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", "ppm:-"],
                         capture_output=True, check=True).stdout
    # P6 <width> <height> <max> then the pixels.
    fields = []
    at = 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, ppm[at + 1:]


def picture_box(display, x0, y0, width, height, border):
    """The bounding box of the pixels in the area that are not the border's colour."""
    screen_width, _, rgb = screen_pixels(display)
    want = bytes([border >> 16 & 255, border >> 8 & 255, border & 255])
    left, top, right, bottom = None, None, None, None
    for y in range(y0, y0 + height):
        row = rgb[(y * screen_width + x0) * 3:(y * screen_width + x0 + width) * 3]
        xs = [i for i in range(width) if row[i * 3:i * 3 + 3] != want]
        if xs:
            top = y if top is None else top
            bottom = y
            left = xs[0] if left is None else min(left, xs[0])
            right = xs[-1] if right is None else max(right, xs[-1])
    if top is None:
        return None
    return x0 + left, top, right - left + 1, bottom - top + 1


def client_geometry(display, window):
    """The window's own area (inside the frame), as xwininfo gives it: x, y, width, height."""
    out = run(["xwininfo", "-id", window], display, check=True).stdout
    values = {}
    for line in out.splitlines():
        line = line.strip()
        for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            if line.startswith(name + ":"):
                values[name] = int(line.split(":")[1])
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
            values["Height"])


def measure(program, width, height, keys, shots):
    xvfb, display = start_xvfb(width, height)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = {}
    try:
        time.sleep(1.0)
        env = dict(os.environ, DISPLAY=display, LC_ALL="C.UTF-8")
        env.pop("SDL_VIDEODRIVER", None)
        app = subprocess.Popen([program, "--window"], env=env, stdout=subprocess.DEVNULL)
        try:
            found = run(["xdotool", "search", "--sync", "--onlyvisible", "--classname",
                         "ironmaw-window"], display, timeout=20).stdout.split()
            window = found[0]
            time.sleep(6.0)  # past the title: the menu, blue in a black border
            x0, y0, w, h = client_geometry(display, window)
            figures["window"] = f"{w}x{h}"
            figures["window_height_percent"] = 100 * h / height
            box = picture_box(display, x0, y0, w, h, BLACK)
            figures["windowed_picture"] = f"{box[2]}x{box[3]}"
            if shots:
                run(["import", "-display", display, "-window", "root",
                     os.path.join(shots, f"window-{width}x{height}-windowed.png")], display,
                    check=True)
            run(["xdotool", "windowactivate", "--sync", window, "key", "alt+Return"], display)
            time.sleep(1.0)
            box = picture_box(display, 0, 0, width, height, BLACK)
            figures["fullscreen_picture"] = f"{box[2]}x{box[3]} at {box[0]},{box[1]}"
            figures["fullscreen_height_percent"] = 100 * box[3] / height
            figures["fullscreen_area_percent"] = 100 * box[2] * box[3] / (width * height)
            if shots:
                run(["import", "-display", display, "-window", "root",
                     os.path.join(shots, f"window-{width}x{height}-fullscreen.png")], display,
                    check=True)
            # Key to frame in full screen: the picture's first cell, blue in the menu and
            # black on the map.
            x = X(display)
            corner = (box[0] + 2, box[1] + 2)
            latencies = []
            for i in range(keys):
                key, want = ("F1", BLACK) if i % 2 == 0 else ("space", BLUE)
                begin = time.perf_counter()
                x.key(key)
                if x.wait_pixel(*corner, want) is None:
                    sys.exit(f"window_screens: no frame after key {i} ({key})")
                latencies.append(time.perf_counter() - begin)
            latencies.sort()
            figures["fullscreen_key_to_frame_ms_median"] = statistics.median(latencies) * 1e3
            figures["fullscreen_key_to_frame_ms_p99"] = latencies[
                max(0, int(len(latencies) * 0.99) - 1)] * 1e3
        finally:
            app.send_signal(signal.SIGTERM)
            app.wait()
    finally:
        wm.terminate()
        wm.wait()
        xvfb.terminate()
        xvfb.wait()
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default="build/ironmaw")
    parser.add_argument("--screens", default="1366x768,1920x1080,2560x1440")
    parser.add_argument("--keys", type=int, default=100)
    parser.add_argument("--screenshots", metavar="DIR")
    args = parser.parse_args()
    for screen in args.screens.split(","):
        width, height = (int(v) for v in screen.split("x"))
        figures = measure(args.program, width, height, args.keys, args.screenshots)
        print(screen)
        for name, value in figures.items():
            shown = f"{value:.2f}" if isinstance(value, float) else value
            print(f"  {name:36} {shown}")


if __name__ == "__main__":
    main()
