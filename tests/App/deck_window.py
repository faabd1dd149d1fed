#!/usr/bin/env python3
"""The Deck tab as a person uses it: tankdice under Xvfb against the local server, twice.

Starts the local game server (new accounts skip the tutorial) on a free port and the client in
Xvfb from empty XDG folders. xdotool clicks the guest button, the Deck tab, the card of the first
slot and then the card of the second: the two swap, and the client's preferences file keeps the
deck the server confirmed. The window's close button ends the client; a second client with the
same XDG folders and the same server signs in as the same device's guest again (without a Secret
Service the login token lives only for one run, the device's guid stays in the preferences) and
shows the swapped deck, which its log names. Screenshots: the Deck tab before and after the swap,
and after the restart. Exit 77 (skipped) when Xvfb, xdotool, ImageMagick or libX11 is missing.
"""

import glob
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup_window import (GUEST_BUTTON, RENAME_BACK_BUTTON, fresh_xdg_folders,  # noqa: E402
                            parse_server_arguments, start_local_server)
from watch_window import click_at, client_in_xvfb, close_window, report_failure, screenshot, wait_for  # noqa: E402

# Where the controls are, as fractions of the window (the menu's reference screen is 1080x1920).
DECK_TAB_BUTTON = (0.929, 0.956)
SLOTS = [(0.806, 0.236), (0.5, 0.236), (0.194, 0.236)]
# A new account owns the three cards of level 1, all in its deck in table order.
FIRST_DECK = "[1,2,5]"
SWAPPED_DECK = "[2,1,5]"


def main():
    args = parse_server_arguments()
    home = fresh_xdg_folders("tankdice-deck-")
    server, port, server_text = start_local_server(args, "deck-window-server.log", "--skip-tutorial", "--no-splash")

    def cached_deck():
        for path in glob.glob(os.path.join(home, "**", "*.json"), recursive=True):
            with open(path) as prefs:
                text = prefs.read()
            if "deck_cards" in text:
                return text
        return ""

    def run(name, steps):
        with client_in_xvfb(args, ("import",), f"{name}.log",
                            ["--server-url", f"ws://127.0.0.1:{port}", "--seed", "7"]) as (client, env, window, log_path):
            display = env["DISPLAY"]

            def client_text():
                if client.poll() is not None:
                    raise RuntimeError(f"the client ended early with status {client.returncode}")
                with open(log_path) as log:
                    return log.read()

            def shot(file_name):
                screenshot(display, os.path.join(args.output, file_name))

            def click(fraction):
                click_at(env, window, fraction)

            try:
                wait_for(lambda: "ProceedToLogin | the login panel" in client_text(), 60, "the login panel")
                time.sleep(0.5)
                click(GUEST_BUTTON)
                wait_for(lambda: "DeckBuilder | Initialize | deck" in client_text(), 60, "the deck builder's cards")
                time.sleep(2.0)
                # The rename dialog a new user is offered over the menu, when it shows.
                click(RENAME_BACK_BUTTON)
                time.sleep(0.5)
                click(DECK_TAB_BUTTON)
                time.sleep(1.0)
                steps(client_text, shot, click)
                close_window(display, window, client)
                return 0
            except Exception as error:  # noqa: BLE001 - report any failure with both logs
                status = report_failure(error, log_path)
                print(server_text()[-3000:])
                return status

    def first(client_text, shot, click):
        if f"DeckBuilder | Initialize | deck {FIRST_DECK}" not in client_text():
            raise RuntimeError(f"the new account's deck is not {FIRST_DECK}")
        shot("deck-window-first.png")
        click(SLOTS[0])
        time.sleep(0.8)
        click(SLOTS[1])
        wait_for(lambda: SWAPPED_DECK in cached_deck(), 30, f"the cache to keep {SWAPPED_DECK}")
        time.sleep(0.8)
        shot("deck-window-swapped.png")

    def second(client_text, shot, click):
        if f"DeckBuilder | Initialize | deck {SWAPPED_DECK}" not in client_text():
            raise RuntimeError(f"the restarted client does not show {SWAPPED_DECK}")
        shot("deck-window-restarted.png")

    try:
        wait_for(lambda: "listening on" in server_text(), 30, "the local server")
        if run("deck-window-first", first) != 0:
            return 1
        if run("deck-window-second", second) != 0:
            return 1
        guests = server_text().count("guest account")
        print(f"the swapped deck {SWAPPED_DECK} was kept across a restart ({guests} guest logins, one account)")
        return 0
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
