#!/usr/bin/env python3
"""The play command's road as a person goes it: tankdice under Xvfb against the local server.

Starts the local game server on a free port and the client in Xvfb from empty XDG folders, with a
fixed seed. xdotool clicks go the new user's road: the guest button, the rename dialog's back
button, the tutorial's first panel, the heads-up display's settings and its tutorial skip, the end
screen's exit, then the menu's play button. Screenshots on the way: the loading screen, the login
panel, the rename dialog, the tutorial panel, the menu over its demo match, the wait after the
play button, and the online match that follows. The client's resident memory is read in the
menu and in the match; the window's close button then ends the client with status 0. Exit 77
(skipped) when Xvfb, xdotool, ImageMagick or libX11 is missing.
"""

import argparse
import os
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from watch_window import click_at, client_in_xvfb, press_close_button, resident_megabytes, wait_for  # noqa: E402

# Where the buttons are, as fractions of the window (the layouts' reference screen is 1080x1920).
GUEST_BUTTON = (0.5, 0.424)
RENAME_BACK = (0.5, 0.606)
TUTORIAL_PANEL = (0.5, 0.25)
SETTINGS_BUTTON = (0.926, 0.151)
SKIP_TUTORIAL = (0.719, 0.428)
END_SCREEN_EXIT = (0.5, 0.619)
PLAY_BUTTON = (0.5, 0.83)
# The back button of the rename dialog a new user is offered over the menu.
RENAME_BACK_BUTTON = (0.5, 0.607)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--suppressions")
    args = parser.parse_args()
    os.makedirs(args.output, exist_ok=True)

    home = tempfile.mkdtemp(prefix="tankdice-startup-")
    for folder in ("XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"):
        os.environ[folder] = os.path.join(home, folder.lower())
        os.makedirs(os.environ[folder])
    port = free_port()
    server_log_path = os.path.join(args.output, "startup-window-server.log")
    with open(server_log_path, "w") as server_log:
        server = subprocess.Popen([args.server, "--port", str(port)], stdout=server_log,
                                  stderr=subprocess.STDOUT)
    try:
        def server_text():
            with open(server_log_path) as log:
                return log.read()

        wait_for(lambda: "listening on" in server_text(), 30, "the local server")
        with client_in_xvfb(args, ("import",), "startup-window.log",
                            ["--server-url", f"ws://127.0.0.1:{port}", "--seed", "7"]) as (client, env, window, log_path):
            display = env["DISPLAY"]

            def client_text():
                if client.poll() is not None:
                    raise RuntimeError(f"the client ended early with status {client.returncode}")
                with open(log_path) as log:
                    return log.read()

            def shot(name):
                path = os.path.join(args.output, name)
                subprocess.run(["import", "-display", display, "-window", "root", path], check=True, timeout=30)
                return path

            def click(fraction):
                click_at(env, window, fraction)

            try:
                # The loading screen stands for 2 s at least: the first drawn frame within it.
                time.sleep(0.8)
                shot("startup-loading.png")
                wait_for(lambda: "ProceedToLogin | the login panel" in client_text(), 60, "the login panel")
                time.sleep(0.5)
                shot("startup-login.png")

                click(GUEST_BUTTON)
                wait_for(lambda: "guest account" in server_text(), 30, "the guest login")
                time.sleep(2.0)
                shot("startup-rename.png")
                click(RENAME_BACK)
                wait_for(lambda: "TutorialManager | ShowPanel" in client_text(), 60, "the tutorial's first panel")
                time.sleep(1.0)
                shot("startup-tutorial.png")
                click(TUTORIAL_PANEL)
                time.sleep(1.0)
                click(SETTINGS_BUTTON)
                time.sleep(1.0)
                click(SKIP_TUTORIAL)
                wait_for(lambda: "HandleOnGameEnded" in client_text(), 30, "the tutorial's end")
                time.sleep(4.0)
                shot("startup-tutorial-end.png")
                click(END_SCREEN_EXIT)
                wait_for(lambda: "Request LOOTBOX" in client_text(), 60, "the menu after the tutorial")
                time.sleep(4.0)
                shot("startup-menu.png")
                menu_memory = resident_megabytes(client.pid)
                click(RENAME_BACK_BUTTON)
                time.sleep(0.5)

                click(PLAY_BUTTON)
                wait_for(lambda: "waiting for a match" in server_text(), 30, "the matchmaking")
                time.sleep(0.3)
                shot("startup-matchmaking.png")
                wait_for(lambda: "HandleOnServerInitialize" in client_text(), 60, "the online match")
                time.sleep(3.0)
                shot("startup-match.png")
                match_memory = resident_megabytes(client.pid)
                print(f"resident memory: menu {menu_memory:.1f} MB, match {match_memory:.1f} MB")

                press_close_button(display, window)
                status = client.wait(timeout=30)
                if status != 0:
                    raise RuntimeError(f"the client ended with status {status} after the close button")
                print("the start-up road reached an online match; the close button ended the client with status 0")
                return 0
            except Exception as error:  # noqa: BLE001 - report any failure with both logs
                print(f"FAILED: {error}")
                with open(log_path) as log:
                    print("".join(log.readlines()[-40:]))
                print(server_text()[-3000:])
                return 1
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
