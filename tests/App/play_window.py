#!/usr/bin/env python3
"""A person plays the local match window: tankdice --watch --play under Xvfb.

Seat 0 is the user's. Once its roll panel shows (read from the client's log), a screenshot is
taken, xdotool swipes up across the lower part of the window (press, moves, release), and the
test waits until the dice have been thrown and the user's tank has moved; a second screenshot is
taken and must differ from the first. The window's close button then ends the client with status
0. Exit 77 (skipped) when Xvfb, xdotool, ImageMagick or libX11 is missing.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from watch_window import client_in_xvfb, close_window, parse_arguments, report_failure, swipe_up, wait_for  # noqa: E402


def main():
    args = parse_arguments()
    with client_in_xvfb(args, ("import", "compare"), "play-window.log",
                        ["--watch", "Heavenly Fish", "--play", "--seats", "2", "--seed", "7", "--speed", "2"]) as (client, env, window, log_path):
        display = env["DISPLAY"]
        try:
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
            swipe_up(env, window, width, height)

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

            close_window(display, window, client)
            return 0
        except Exception as error:  # noqa: BLE001 - report any failure with the client's log
            return report_failure(error, log_path)


if __name__ == "__main__":
    sys.exit(main())
