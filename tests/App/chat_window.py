#!/usr/bin/env python3
"""The global chat as two people use it: two tankdice windows under Xvfb against one local server.

Starts the local game server on a free port (new accounts past the tutorial) and two clients,
each in an Xvfb of its own and from XDG folders of its own, so that they are two guests. In each,
xdotool clicks the guest button, closes the rename dialog a new user is offered and opens the Chat
tab. In the first window it clicks the chat's field, types a Persian line with `xdotool type`
(UTF-8 reaches the field as SDL text input) and presses the send button. The second client's log
must show the line as it arrived ("Received message by ..."), exactly as typed; screenshots of
both windows show it, in the others' style in the second and in the user's own style in the
first. Both windows' close buttons then end their clients with status 0. Exit 77 (skipped) when
Xvfb, xdotool, ImageMagick or libX11 is missing.
"""

import argparse
import contextlib
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup_window import GUEST_BUTTON, RENAME_BACK_BUTTON, free_port  # noqa: E402
from watch_window import client_in_xvfb, close_window, wait_for  # noqa: E402

# Where the chat's controls are, as fractions of the window (the layouts' reference screen is
# 1080x1920); the login's are the start-up road's.
CHAT_TAB = (0.357, 0.956)
CHAT_FIELD = (0.6, 0.867)
SEND_BUTTON = (0.11, 0.867)
LINE = "سلام از پنجره اول"


def own_folders(name):
    """XDG folders of one person's machine: its own device id, token and preferences."""
    home = tempfile.mkdtemp(prefix=f"tankdice-chat-{name}-")
    for folder in ("XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"):
        os.environ[folder] = os.path.join(home, folder.lower())
        os.makedirs(os.environ[folder])


class Person:
    """One client's window: clicks at fractions of it, its log, its screenshots."""

    def __init__(self, args, client, env, window, log_path):
        self.args, self.client, self.env, self.window, self.log_path = args, client, env, window, log_path

    def text(self):
        if self.client.poll() is not None:
            raise RuntimeError(f"a client ended early with status {self.client.returncode}")
        with open(self.log_path) as log:
            return log.read()

    def click(self, fraction):
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(self.window)], env=self.env,
                                  capture_output=True, text=True, check=True).stdout
        size = dict(line.split("=") for line in geometry.split())
        x, y = int(int(size["WIDTH"]) * fraction[0]), int(int(size["HEIGHT"]) * fraction[1])
        subprocess.run(["xdotool", "mousemove", "--window", str(self.window), str(x), str(y), "click", "1"],
                       env=self.env, check=True, timeout=30)

    def shot(self, name):
        path = os.path.join(self.args.output, name)
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", path], check=True, timeout=30)
        return path

    def into_chat(self, server_text, guests):
        """The guest login, the rename dialog closed, the Chat tab opened and its history shown."""
        wait_for(lambda: "ProceedToLogin | the login panel" in self.text(), 60, "the login panel")
        time.sleep(0.3)
        self.click(GUEST_BUTTON)
        wait_for(lambda: server_text().count("guest account") >= guests, 30, "the guest login")
        wait_for(lambda: "Request LOOTBOX" in self.text(), 60, "the menu")
        time.sleep(1.5)
        self.click(RENAME_BACK_BUTTON)
        time.sleep(0.5)
        self.click(CHAT_TAB)
        time.sleep(1.5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--server", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--suppressions")
    args = parser.parse_args()
    os.makedirs(args.output, exist_ok=True)

    port = free_port()
    server_log_path = os.path.join(args.output, "chat-window-server.log")
    with open(server_log_path, "w") as server_log:
        server = subprocess.Popen([args.server, "--port", str(port), "--skip-tutorial"], stdout=server_log,
                                  stderr=subprocess.STDOUT)
    # Seeds of their own as well: the seed also draws the device id, and one id is one account.
    client_args = ["--server-url", f"ws://127.0.0.1:{port}", "--seed"]
    try:
        def server_text():
            with open(server_log_path) as log:
                return log.read()

        wait_for(lambda: "listening on" in server_text(), 30, "the local server")
        with contextlib.ExitStack() as stack:
            own_folders("writer")
            writer = Person(args, *stack.enter_context(client_in_xvfb(args, ("import", "setxkbmap"), "chat-window-writer.log", [*client_args, "7"])))
            own_folders("reader")
            reader = Person(args, *stack.enter_context(client_in_xvfb(args, ("import",), "chat-window-reader.log", [*client_args, "8"])))
            try:
                writer.into_chat(server_text, 1)
                reader.into_chat(server_text, 2)
                reader.shot("chat-window-reader-before.png")

                # A Persian keyboard, as a person who types Persian has: every letter has a key, so
                # xdotool needs no spare key remapped for each letter (which the client's keymap
                # would see too late).
                subprocess.run(["setxkbmap", "-display", writer.env["DISPLAY"], "ir"], check=True, timeout=30)
                time.sleep(0.5)
                writer.click(CHAT_FIELD)
                time.sleep(0.3)
                subprocess.run(["xdotool", "type", "--window", str(writer.window), "--delay", "60", LINE],
                               env=writer.env, check=True, timeout=60)
                time.sleep(0.5)
                writer.shot("chat-window-writer-typed.png")
                writer.click(SEND_BUTTON)
                wait_for(lambda: f": {LINE}" in reader.text(), 30, "the line at the reader")
                wait_for(lambda: f": {LINE}" in writer.text(), 30, "the line back at the writer")
                time.sleep(1.0)
                reader.shot("chat-window-reader.png")
                writer.shot("chat-window-writer.png")
                print(f"the line typed in one window arrived in the other: {LINE}")

                close_window(writer.env["DISPLAY"], writer.window, writer.client)
                close_window(reader.env["DISPLAY"], reader.window, reader.client)
                print("the close buttons ended both clients with status 0")
                return 0
            except Exception as error:  # noqa: BLE001 - report any failure with the logs
                print(f"FAILED: {error}")
                for person in (writer, reader):
                    with open(person.log_path) as log:
                        print("".join(log.readlines()[-30:]))
                print(server_text()[-3000:])
                return 1
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
