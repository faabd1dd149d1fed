#!/usr/bin/env python3
"""A person plays a short local match from the start panel: tankdice --local under Xvfb.

The window opens on the offline start panel (the small level "SMALL Comet" offered first, one
person and one computer player). xdotool clicks its start button; each time the user's roll
panel shows (read from the client's log) the user first tries the middle card of the hand (a click on it opens its
detail; its Use button, or Cancel when the gems do not pay for it) and then swipes up across
the lower part of the window to throw. The match plays to its end screen; screenshots of the
start panel, the match and the end screen are saved. The end screen's exit button brings the
start panel back; when the user's gems never paid for a card, the user plays another match from
there (three at most). The window's close button ends the client with status 0. Exit 77
(skipped) when Xvfb, xdotool, ImageMagick or libX11 is missing.

Places are given in the 540x960 screen the panels were laid out for and scaled to the window.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from watch_window import client_in_xvfb, close_window, parse_arguments, report_failure, swipe_up, wait_for  # noqa: E402

START_BUTTON = (270, 621)
MIDDLE_CARD = (270, 715)
USE_BUTTON = (360, 610)
CANCEL_BUTTON = (180, 610)
EXIT_BUTTON = (270, 595)
MATCH_SECONDS = 150
MATCHES = 3


def main():
    args = parse_arguments()
    with client_in_xvfb(args, ("import",), "local-window.log",
                        ["--local", "--level", "SMALL Comet", "--seed", "7", "--speed", "4"]) as (client, env, window, log_path):
        display = env["DISPLAY"]
        try:
            def log_text():
                if client.poll() is not None:
                    raise RuntimeError(f"the client ended early with status {client.returncode}")
                with open(log_path) as log:
                    return log.read()

            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)], env=env,
                                      capture_output=True, text=True, check=True).stdout
            size = dict(line.split("=") for line in geometry.split())
            width, height = int(size["WIDTH"]), int(size["HEIGHT"])

            def at(point):
                return str(point[0] * width // 540), str(point[1] * height // 960)

            def click(point):
                subprocess.run(["xdotool", "mousemove", "--window", str(window), *at(point), "click", "1"], env=env, check=True)

            def shot(name):
                path = os.path.join(args.output, name)
                subprocess.run(["import", "-display", display, "-window", "root", path], check=True, timeout=30)
                return path

            def play_one_match(card_used, first):
                """Plays the match the start button starts to its end screen; True once a card was used."""
                click(START_BUTTON)
                def started():
                    since_last_match = log_text().split("Server | Dispose")[-1]
                    return "HandleOnServerInitialize" in since_last_match or "HandleOnTurnChange" in since_last_match
                wait_for(started, 30, "the match to start")
                ended_before = log_text().count("HandleOnGameEnded")
                rolls_seen = log_text().count("DiceManager | EnableRollButton")
                throws = 0
                match_shot = not first
                deadline = time.monotonic() + MATCH_SECONDS
                while log_text().count("HandleOnGameEnded") == ended_before:
                    if time.monotonic() > deadline:
                        raise RuntimeError("the match did not end in time")
                    rolls = log_text().count("DiceManager | EnableRollButton")
                    if rolls == rolls_seen:
                        time.sleep(0.05)
                        continue
                    rolls_seen = rolls
                    throws += 1
                    time.sleep(0.4)  # the hand rises with the panel
                    if not card_used:
                        click(MIDDLE_CARD)
                        time.sleep(0.5)
                        click(USE_BUTTON)
                        time.sleep(0.3)
                        card_used = "HandleOnCardUsed | Player[0]" in log_text()
                        if not card_used:
                            click(CANCEL_BUTTON)
                            time.sleep(0.3)
                    if throws == 3 and not match_shot:
                        shot("local-window-match.png")
                        match_shot = True
                    swipe_up(env, window, width, height)
                time.sleep(2.5)  # the end screen opens after the last round
                return card_used, throws

            time.sleep(1.5)  # a few drawn frames of the panel
            shot("local-window-start.png")
            # Whether the user's gems ever pay for a card depends on how the match goes; a person
            # who could not use one plays another match from the start panel the exit brings back.
            card_used = False
            played = 0
            total_throws = 0
            end = again = None
            while True:
                card_used, throws = play_one_match(card_used, played == 0)
                played += 1
                total_throws += throws
                end = end or shot("local-window-end.png")
                click(EXIT_BUTTON)
                wait_for(lambda: log_text().count("Server | Dispose") == played, 10, "the match to be left")
                time.sleep(1.5)
                if played == 1:
                    again = shot("local-window-start-again.png")
                if card_used or played == MATCHES:
                    break
            if not card_used:
                raise RuntimeError(f"no card of the hand was ever used in {played} matches")
            print(f"played {total_throws} throws in {played} match(es) with a card used; end screen {end}, "
                  f"start panel again {again}")

            close_window(display, window, client)
            return 0
        except Exception as error:  # noqa: BLE001 - report any failure with the client's log
            return report_failure(error, log_path)


if __name__ == "__main__":
    sys.exit(main())
