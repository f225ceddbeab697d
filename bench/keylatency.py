#!/usr/bin/env python3
# Keystroke latency of the real program: a private Xvfb with openbox, the program with a
# document, 50 keys typed at the top of the text; for each, the time from the key being sent
# to the program's main thread going idle (its CPU time, from /proc, standing still).
#   keylatency.py PROGRAM DOCUMENT [--keys 50] [--end | --middle]
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

QUIET = 0.004      # idle once it has not run for this long (its status timer ticks every 10 ms)
PACE = 0.15        # between keys, as a steady typist


def cpu_ns(pid):
    with open(f"/proc/{pid}/task/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def wait_idle(pid, quiet, limit=600.0):
    """Waits until the thread has not run for `quiet` seconds; returns when it last ran."""
    start = time.monotonic()
    last = cpu_ns(pid)
    last_change = time.monotonic()
    while time.monotonic() - start < limit:
        now = cpu_ns(pid)
        t = time.monotonic()
        if now != last:
            last, last_change = now, t
        elif t - last_change >= quiet:
            return last_change
        time.sleep(0.0002)
    return time.monotonic()


def wait_settled(pid, limit=600.0):
    """Waits until the thread uses less than a tenth of a core over half a second."""
    start = time.monotonic()
    while time.monotonic() - start < limit:
        before = cpu_ns(pid)
        time.sleep(0.5)
        if cpu_ns(pid) - before < 50_000_000:
            return


def visible(name, env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                           capture_output=True, text=True)
    return found.stdout.split()


def wait_for_main_window(env, keys, limit=120.0):
    """Waits for the main window, answering the first start's message on the way."""
    start = time.monotonic()
    while time.monotonic() - start < limit:
        if visible("^Information$", env):
            keys.stdin.write("key Return\n")
            keys.stdin.flush()
        elif visible(" - Mivra$", env):
            return
        time.sleep(0.2)
    raise SystemExit("the main window did not show")


def window_geometry(name, env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name,
                            "getwindowgeometry", "--shell"], env=env, capture_output=True,
                           text=True)
    values = dict(line.split("=", 1) for line in found.stdout.split() if "=" in line)
    return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def place_caret_in_the_middle(env, keys):
    """A middle click on the vertical scroll bar jumps to the middle of the text; a click in
    the middle of the window puts the caret there."""
    x, y, width, height = window_geometry(" - Mivra$", env)
    keys.stdin.write(f"mousemove {x + width - 8} {y + height // 2} click 2\n")
    keys.stdin.write(f"mousemove {x + width // 2} {y + height // 2} click 1\n")
    keys.stdin.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("document")
    parser.add_argument("--keys", type=int, default=50)
    place = parser.add_mutually_exclusive_group()
    place.add_argument("--end", action="store_true", help="type at the end instead")
    place.add_argument("--middle", action="store_true",
                       help="type in the middle instead: of a long paragraph, say")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="mivra-keys-")
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=[write_fd], stderr=subprocess.DEVNULL)
    os.close(write_fd)
    display = ":" + os.read(read_fd, 64).decode().strip()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=work,
               MIVRA_REGISTRY=os.path.join(work, "registry.reg"),
               XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "data"))
    wm = subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL)
    program = subprocess.Popen([args.program, args.document], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    keys = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, env=env, text=True)
    try:
        wait_for_main_window(env, keys)
        loaded = time.monotonic()
        wait_settled(program.pid)
        print(f"loaded and settled after {time.monotonic() - loaded:.1f} s", file=sys.stderr)
        keys.stdin.write("key ctrl+End\n" if args.end else "key ctrl+Home\n")
        keys.stdin.flush()
        wait_settled(program.pid)
        if args.middle:
            place_caret_in_the_middle(env, keys)
            wait_settled(program.pid)
        times = []
        for _ in range(args.keys):
            keys.stdin.write("key a\n")
            keys.stdin.flush()
            sent = time.monotonic()
            idle = wait_idle(program.pid, QUIET)
            times.append(max(0.0, idle - sent) * 1000)
            time.sleep(PACE)
            wait_idle(program.pid, QUIET)
        print(f"{os.path.basename(args.document)}: {len(times)} keys, median "
              f"{statistics.median(times):.1f} ms, worst {max(times):.1f} ms")
    finally:
        keys.kill()
        program.kill()
        wm.kill()
        xvfb.kill()


if __name__ == "__main__":
    main()
