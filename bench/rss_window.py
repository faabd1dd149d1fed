#!/usr/bin/env python3
"""Resident memory of the windowed client, for a developer to reproduce (not a ctest test).

Runs the client in Xvfb (Mesa llvmpipe) on one road and prints VmRSS and VmHWM from /proc once
the road has settled, with /proc/PID/smaps split into the client's heap, anonymous mappings
(llvmpipe's textures and render targets, thread stacks, other arenas), the GL driver's files and
the other file-backed pages:

    bench/rss_window.py --client build/release/src/App/tankdice --road watch
    bench/rss_window.py --client build/release/src/App/tankdice --road menu \
        --server build/release/tools/server/tankdice-server

Roads: "watch" (--watch "Heavenly Fish", read after a few turns), "menu" (the local server with
new accounts past the tutorial, the guest button, then the menu over its demo match) and
"menu-match" (the menu's play button into an online match). --wrap runs the client under a tool
("heaptrack", or "valgrind --tool=massif"); the figures are then the tool's, not the client's.
Measure the release build: the sanitizers of the ci build double the heap.
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "App"))
from startup_window import free_port  # noqa: E402
from watch_window import click_at, client_in_xvfb, client_process_id, press_close_button, wait_for  # noqa: E402

GUEST_BUTTON = (0.5, 0.424)
PLAY_BUTTON = (0.5, 0.83)


def status_kilobytes(pid, key):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def smaps_split(pid):
    """Rss in kB per kind of mapping: heap, anonymous, GL driver files, other files."""
    split = {"heap": 0, "anonymous": 0, "gl driver": 0, "client binary": 0, "other files": 0}
    kind = "anonymous"
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if not fields:
                continue
            if "-" in fields[0] and len(fields) >= 5 and not fields[0].endswith(":"):
                name = fields[5] if len(fields) > 5 else ""
                if name == "[heap]":
                    kind = "heap"
                elif name == "" or name.startswith("["):
                    kind = "anonymous"
                elif any(part in name for part in ("dri", "gallium", "LLVM", "libGL", "libEGL", "glapi", "libdrm", "libepoxy")):
                    kind = "gl driver"
                elif name.endswith("/tankdice"):
                    kind = "client binary"
                else:
                    kind = "other files"
            elif fields[0] == "Rss:":
                split[kind] += int(fields[1])
    return split


def top_mappings(pid, count):
    """The mappings with the most resident pages, grouped by file (anonymous ones by address)."""
    sizes = {}
    name = ""
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if fields and "-" in fields[0] and not fields[0].endswith(":"):
                name = fields[5] if len(fields) > 5 else f"anonymous {fields[0]}"
            elif fields and fields[0] == "Rss:":
                sizes[name] = sizes.get(name, 0) + int(fields[1])
    return sorted(sizes.items(), key=lambda item: -item[1])[:count]


def report(label, pid, top=0):
    rss = status_kilobytes(pid, "VmRSS")
    hwm = status_kilobytes(pid, "VmHWM")
    parts = ", ".join(f"{kind} {kb / 1024:.1f}" for kind, kb in smaps_split(pid).items())
    print(f"{label}: VmRSS {rss / 1024:.1f} MB, VmHWM {hwm / 1024:.1f} MB ({parts} MB)", flush=True)
    for name, kb in top_mappings(pid, top):
        print(f"    {kb / 1024:7.1f} MB  {name}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--server")
    parser.add_argument("--road", choices=("watch", "menu", "menu-match"), default="watch")
    parser.add_argument("--output", default=tempfile.gettempdir())
    parser.add_argument("--settle", type=float, default=4.0, help="seconds to let the road's frames run before reading")
    parser.add_argument("--shot", help="a screenshot of the screen when the figures are read")
    parser.add_argument("--top", type=int, default=0, help="also list this many mappings with the most resident pages")
    parser.add_argument("--home", help="the XDG folders' parent, kept between runs (default: a new empty one)")
    parser.add_argument("--wrap", default="", help="a tool that runs the client, e.g. heaptrack")
    args = parser.parse_args()
    args.suppressions = None

    # Empty folders are a first start (Mesa's shader cache cold as well); the same --home twice
    # measures a returning user's start.
    home = args.home or tempfile.mkdtemp(prefix="tankdice-rss-")
    for folder in ("XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"):
        os.environ[folder] = os.path.join(home, folder.lower())
        os.makedirs(os.environ[folder], exist_ok=True)

    server = None
    if args.road == "watch":
        client_args = ["--watch", "Heavenly Fish", "--seed", "7"]
    else:
        if not args.server:
            parser.error("the menu roads need --server")
        port = free_port()
        server_log_path = os.path.join(args.output, "rss-window-server.log")
        server = subprocess.Popen([args.server, "--port", str(port), "--skip-tutorial"],
                                  stdout=open(server_log_path, "w"), stderr=subprocess.STDOUT)
        wait_for(lambda: "listening on" in open(server_log_path).read(), 30, "the local server")
        client_args = ["--server-url", f"ws://127.0.0.1:{port}", "--seed", "7"]

    try:
        with client_in_xvfb(args, ("import",), "rss-window.log", client_args, shlex.split(args.wrap)) as (client, env, window, log_path):
            def log_text():
                if client.poll() is not None:
                    raise RuntimeError(f"the client ended early with status {client.returncode}")
                with open(log_path) as log:
                    return log.read()

            def click(fraction):
                click_at(env, window, fraction)

            pid = client_process_id(client, args.client)
            if args.road == "watch":
                wait_for(lambda: log_text().count("HandleOnTurnChange |") >= 6, 180, "six turns")
            else:
                # A returning user (a kept --home) goes past the login panel with the stored token.
                wait_for(lambda: "ProceedToLogin | the login panel" in log_text() or "Request LOOTBOX" in log_text(),
                         60, "the login panel")
                if "Request LOOTBOX" not in log_text():
                    report("login", pid, args.top)
                    click(GUEST_BUTTON)
                wait_for(lambda: "Request LOOTBOX" in log_text(), 60, "the menu")
                time.sleep(args.settle)
                report("menu", pid, args.top)
                if args.road == "menu-match":
                    click((0.5, 0.607))  # the rename dialog a new user is offered, closed
                    time.sleep(0.5)
                    click(PLAY_BUTTON)
                    wait_for(lambda: "HandleOnServerInitialize" in log_text(), 60, "the online match")
            time.sleep(args.settle)
            if args.shot:
                subprocess.run(["import", "-display", env["DISPLAY"], "-window", "root", args.shot], check=True, timeout=30)
            if args.road != "menu":
                report("match", pid, args.top)
            press_close_button(env["DISPLAY"], window)
            client.wait(timeout=120)
    finally:
        if server is not None:
            server.terminate()
            server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
