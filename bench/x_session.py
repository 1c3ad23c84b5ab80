"""What the viewer's benchmarks on a virtual X server share: the server, the
shared X clients that time a start, a click or a key until the pixels, and
stopping what they started by its pid."""
import os
import signal
import subprocess
import sys
import time


def start_xvfb(name, size="1280x1024x24"):
    """Starts Xvfb on a display it picks itself; returns (process, display)."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
                               pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        process.kill()
        sys.exit("%s: Xvfb did not start" % name)
    return process, ":" + number


def stop(process):
    if process.poll() is None:
        os.kill(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.kill(process.pid, signal.SIGKILL)
            process.wait()


def stop_pid(pid):
    """Ends a program that a timing client started and left running (no child of ours)."""
    try:
        os.kill(pid, signal.SIGTERM)
        for _ in range(500):
            with open("/proc/%i/stat" % pid) as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return
            time.sleep(0.01)
        os.kill(pid, signal.SIGKILL)
    except (ProcessLookupError, FileNotFoundError):
        pass


def x_client(path, work):
    """An X timing client: an executable, or its C source compiled here with Xlib and XTest."""
    if not path.endswith(".c"):
        return path
    program = os.path.join(work, os.path.basename(path)[:-2])
    subprocess.run(["gcc", "-O2", "-o", program, path, "-lX11", "-lXtst"], check=True)
    return program
