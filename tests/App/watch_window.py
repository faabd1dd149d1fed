#!/usr/bin/env python3
"""The local match window as a person sees it: tankdice --watch under Xvfb.

Starts Xvfb on a free display, runs the client on "Heavenly Fish" with a fixed seed and a faster
clock, waits for its window, lets a few turns play (read from the client's log), takes a
screenshot of the screen with ImageMagick, reads the client's resident memory, then presses the
window's close button (the WM_DELETE_WINDOW message a window manager sends) and expects the
process to end with status 0. Exit 77 (skipped) when Xvfb, xdotool, ImageMagick or libX11 is
missing.
"""

import argparse
import contextlib
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import time

SKIP = 77
TURNS = 6
SCREEN = "720x1280x24"



def lsan_options(suppressions):
    """The leak check of the windowed client. Thread-local storage is not scanned: with Mesa's
    drivers loaded, the checker's tracer crashes while it reads the threads' TLS at exit, and the
    run would fail on that alone. What only TLS reaches belongs to the system's libraries (glib,
    the dynamic loader), which the suppressions list."""
    return f"suppressions={suppressions}:print_suppressions=0:use_tls=0"

def skip(reason):
    print(f"SKIPPED: {reason} (scripts/install-deps.sh installs xvfb, xdotool and imagemagick)")
    sys.exit(SKIP)


def free_display():
    for number in range(90, 200):
        if not os.path.exists(f"/tmp/.X{number}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return number
    raise RuntimeError("no free X display number")


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise RuntimeError(f"timed out waiting for {what}")


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def press_close_button(display_name, window):
    """Sends WM_DELETE_WINDOW to the window, as the window manager does for its close button."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError("cannot open the X display")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def close_window(display_name, window, client):
    """Presses the window's close button and expects the client to end with status 0."""
    press_close_button(display_name, window)
    status = client.wait(timeout=30)
    if status != 0:
        raise RuntimeError(f"the client ended with status {status} after the close button")


def report_failure(error, log_path):
    """Prints the failure with the end of the client's log; gives the script's exit status."""
    print(f"FAILED: {error}")
    with open(log_path) as log:
        print("".join(log.readlines()[-40:]))
    return 1


def swipe_up(env, window, width, height):
    """A swipe up across the lower part of the window: press, four moves, release."""
    x, y0, y1 = width // 2, int(height * 0.92), int(height * 0.72)
    subprocess.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y0), "mousedown", "1"], env=env, check=True)
    for k in range(1, 5):
        time.sleep(0.03)
        subprocess.run(["xdotool", "mousemove", "--window", str(window), str(x + 5 * k), str(y0 + (y1 - y0) * k // 4)],
                       env=env, check=True)
    subprocess.run(["xdotool", "mouseup", "1"], env=env, check=True)


def screenshot(display, path):
    """The whole screen of the display, as a person sees it, into a PNG file."""
    subprocess.run(["import", "-display", display, "-window", "root", path], check=True, timeout=30)
    return path


def click_at(env, window, fraction):
    """A click at a point of the window given as fractions of its width and height."""
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)], env=env,
                              capture_output=True, text=True, check=True).stdout
    size = dict(line.split("=") for line in geometry.split())
    x, y = int(int(size["WIDTH"]) * fraction[0]), int(int(size["HEIGHT"]) * fraction[1])
    subprocess.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1"],
                   env=env, check=True, timeout=30)


def resident_megabytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return None


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--client", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--suppressions")
    return parser.parse_args()


def client_process_id(process, client):
    """The process id of the client itself: the process, or its descendant running the client's
    binary when a tool (a profiler, a debugger) runs the client as its child."""
    name = os.path.basename(client)
    pending = [process.pid]
    while pending:
        pid = pending.pop()
        try:
            if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == name:
                return pid
            with open(f"/proc/{pid}/task/{pid}/children") as children:
                pending += [int(child) for child in children.read().split()]
        except OSError:
            continue
    return None


@contextlib.contextmanager
def client_in_xvfb(args, tools, log_name, client_args, wrap=()):
    """Starts Xvfb on a free display and the client in it, with its log in the output folder, and
    yields (client, env, window, log_path) once the client's window shows. Skips (exit 77) when
    Xvfb, xdotool, one of the tools or libX11 is missing; kills what still runs on the way out.
    wrap is a tool's command line put in front of the client's."""
    for tool in ("Xvfb", "xdotool", *tools):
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
    log_path = os.path.join(args.output, log_name)
    try:
        wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{number}"), 10, "Xvfb")
        env = dict(os.environ, DISPLAY=display, TANKDICE_AUDIO="off")
        env.pop("TANKDICE_HEADLESS", None)
        env.pop("WAYLAND_DISPLAY", None)
        if args.suppressions:
            env["LSAN_OPTIONS"] = lsan_options(args.suppressions)
        with open(log_path, "w") as log:
            client = subprocess.Popen([*wrap, args.client, *client_args], env=env, stdout=log, stderr=subprocess.STDOUT)
        pid = client.pid
        if wrap:
            wait_for(lambda: client_process_id(client, args.client) is not None, 60, "the client under the tool")
            pid = client_process_id(client, args.client)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                               env=env, capture_output=True, text=True, timeout=120 if wrap else 60)
        windows = found.stdout.split()
        if not windows:
            raise RuntimeError("the client opened no window")
        yield client, env, int(windows[0]), log_path
    finally:
        if client is not None and client.poll() is None:
            client.kill()
            client.wait()
        xvfb.terminate()
        xvfb.wait()


def main():
    args = parse_arguments()
    with client_in_xvfb(args, ("import", "convert"), "watch-window.log",
                        ["--watch", "Heavenly Fish", "--seed", "7", "--speed", "4"]) as (client, env, window, log_path):
        display = env["DISPLAY"]
        try:
            def turns():
                if client.poll() is not None:
                    raise RuntimeError(f"the client ended early with status {client.returncode}")
                with open(log_path) as log:
                    return log.read().count("HandleOnTurnChange |")

            wait_for(lambda: turns() >= TURNS, 120, f"{TURNS} turns")
            shot = os.path.join(args.output, "watch-window.png")
            subprocess.run(["import", "-display", display, "-window", "root", shot], check=True, timeout=30)
            spread = subprocess.run(["convert", shot, "-format", "%[fx:standard_deviation]", "info:"],
                                    capture_output=True, text=True, check=True).stdout.strip()
            if float(spread) < 0.02:
                raise RuntimeError(f"the screenshot is nearly one colour (spread {spread})")
            memory = resident_megabytes(client.pid)
            print(f"after {turns()} turns: screenshot {shot}, resident memory {memory:.1f} MB")

            close_window(display, window, client)
            print("the close button ended the client with status 0")
            return 0
        except Exception as error:  # noqa: BLE001 - report any failure with the client's log
            return report_failure(error, log_path)


if __name__ == "__main__":
    sys.exit(main())
