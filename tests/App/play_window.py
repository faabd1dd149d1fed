#!/usr/bin/env python3
"""A person plays the local match window: tankdice --watch --play under Xvfb.

Seat 0 is the user's. Once its roll panel shows (read from the client's log), a screenshot is
taken, xdotool swipes up across the lower part of the window (press, moves, release), and the
test waits until the dice have been thrown and the user's tank has moved; a second screenshot is
taken and must differ from the first. The window's close button then ends the client with status
0. Exit 77 (skipped) when Xvfb, xdotool, ImageMagick or libX11 is missing.
"""

import argparse
import ctypes.util
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from watch_window import SCREEN, free_display, lsan_options, press_close_button, skip, wait_for  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--suppressions")
    args = parser.parse_args()

    for tool in ("Xvfb", "xdotool", "import", "compare"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    if ctypes.util.find_library("X11") is None:
        skip("libX11 is not installed")

    os.makedirs(args.output, exist_ok=True)
    number = free_display()
    display = f":{number}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", SCREEN, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    client = None
    log_path = os.path.join(args.output, "play-window.log")
    try:
        wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{number}"), 10, "Xvfb")
        env = dict(os.environ, DISPLAY=display, TANKDICE_AUDIO="off")
        env.pop("TANKDICE_HEADLESS", None)
        env.pop("WAYLAND_DISPLAY", None)
        if args.suppressions:
            env["LSAN_OPTIONS"] = lsan_options(args.suppressions)
        with open(log_path, "w") as log:
            client = subprocess.Popen([args.client, "--watch", "Heavenly Fish", "--play", "--seats", "2",
                                       "--seed", "7", "--speed", "2"],
                                      env=env, stdout=log, stderr=subprocess.STDOUT)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(client.pid)],
                               env=env, capture_output=True, text=True, timeout=60)
        windows = found.stdout.split()
        if not windows:
            raise RuntimeError("the client opened no window")
        window = int(windows[0])

        def log_text():
            if client.poll() is not None:
                raise RuntimeError(f"the client ended early with status {client.returncode}")
            with open(log_path) as log:
                return log.read()

        wait_for(lambda: "DiceManager | EnableRollButton" in log_text(), 120, "the roll panel")
        time.sleep(1.0)  # a few drawn frames, so the panel is on the screen
        before = os.path.join(args.output, "play-window-before.png")
        subprocess.run(["import", "-display", display, "-window", "root", before], check=True, timeout=30)

        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)], env=env,
                                  capture_output=True, text=True, check=True).stdout
        size = dict(line.split("=") for line in geometry.split())
        width, height = int(size["WIDTH"]), int(size["HEIGHT"])
        x, y0, y1 = width // 2, int(height * 0.92), int(height * 0.72)
        xdo = ["xdotool"]
        subprocess.run(xdo + ["mousemove", "--window", str(window), str(x), str(y0), "mousedown", "1"], env=env, check=True)
        for k in range(1, 5):
            time.sleep(0.03)
            y = y0 + (y1 - y0) * k // 4
            subprocess.run(xdo + ["mousemove", "--window", str(window), str(x + 5 * k), str(y)], env=env, check=True)
        subprocess.run(xdo + ["mouseup", "1"], env=env, check=True)

        wait_for(lambda: "Dices thrown successfully!" in log_text() or "Dice has loaded a previous record" in log_text(),
                 60, "the throw")
        wait_for(lambda: "PlayPiece | Player: " in log_text() and "(0), Tile" in log_text(), 60, "the user's tank to move")
        time.sleep(1.5)
        after = os.path.join(args.output, "play-window-after.png")
        subprocess.run(["import", "-display", display, "-window", "root", after], check=True, timeout=30)
        difference = subprocess.run(["compare", "-metric", "AE", before, after, "null:"],
                                    capture_output=True, text=True).stderr.strip()
        if float(difference.split()[0]) < 1000:
            raise RuntimeError(f"the screen did not change after the swipe ({difference} pixels)")
        print(f"swipe threw the dice and moved the tank: {before}, {after} ({difference} pixels differ)")

        press_close_button(display, window)
        status = client.wait(timeout=30)
        if status != 0:
            raise RuntimeError(f"the client ended with status {status} after the close button")
        return 0
    except Exception as error:  # noqa: BLE001 - report any failure with the client's log
        print(f"FAILED: {error}")
        with open(log_path) as log:
            print("".join(log.readlines()[-40:]))
        return 1
    finally:
        if client is not None and client.poll() is None:
            client.kill()
            client.wait()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
