#!/usr/bin/env python3
"""Drives the real program's main dialog through AT-SPI, as a screen reader
does: finds the option tree by its name, reads Gamma's row, opens its editor,
types a new number, presses Save through the button's action, then checks the
option file.
    screen_reader_end_to_end.py PROGRAM SAMPLE_GAME_FOLDER
Ends with 77 when the X server, the session bus or AT-SPI is missing."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
PATIENCE = 90
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def skip(why):
    print(f"SKIP: {why} (scripts/setup.sh installs it)")
    sys.exit(SKIP)


def fail(why, scratch=None):
    print(f"FAIL: {why}", file=sys.stderr)
    if scratch and os.path.exists(os.path.join(scratch, "program.err")):
        with open(os.path.join(scratch, "program.err"), errors="replace") as err:
            for line in err:
                print("program: " + line.rstrip(), file=sys.stderr)
    sys.exit(1)


def wait_for(what, check, scratch):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        try:
            found = check()
        except Exception:  # the tree changes under a walk while the program starts
            found = None
        if found:
            return found
        time.sleep(0.3)
    fail(f"timed out waiting for {what}", scratch)


def outer(program, sample):
    """Outside the session bus: an X server of its own, then this script again
    inside a bus session of its own."""
    for tool in ("Xvfb", "dbus-run-session"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    if not os.access(LAUNCHER, os.X_OK):
        skip("at-spi-bus-launcher is not installed")
    if subprocess.run(["/usr/bin/python3", "-c", "import pyatspi"], capture_output=True).returncode != 0:
        skip("pyatspi is not installed")
    scratch = tempfile.mkdtemp()
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as displayfd:
            display = displayfd.readline().strip()
        if not display:
            fail("the X server gave no display")
        env = dict(os.environ, DISPLAY=":" + display, XDG_RUNTIME_DIR=os.path.join(scratch, "runtime"),
                   SCREEN_READER_SCRATCH=scratch, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
        status = subprocess.run(["dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(__file__),
                                 program, sample], env=env, timeout=240).returncode
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    sys.exit(status)


def descendants(node, depth=0):
    if node is None or depth > 20:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def inner(program, sample):
    import pyatspi

    scratch = os.environ["SCREEN_READER_SCRATCH"]
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
    game = os.path.join(scratch, "game")
    shutil.copytree(sample, game)
    keep = os.path.join(game, "Scripts", "Content", ".gitkeep")
    if os.path.exists(keep):
        os.remove(keep)
    option_file = os.path.join(game, "Scripts", "Content", "GameOptions")
    time.sleep(1)
    with open(os.path.join(scratch, "program.err"), "w") as err:
        app = subprocess.Popen([program], cwd=game, stdout=subprocess.DEVNULL, stderr=err)
    try:
        def application():
            for candidate in pyatspi.Registry.getDesktop(0):
                # The program is known by its process: its accessible name is its desktop id.
                if candidate is not None and candidate.get_process_id() == app.pid:
                    return candidate
            return None

        def tree():
            return next((n for n in descendants(application())
                         if n.getRole() == pyatspi.ROLE_TREE and n.name == "Parameter list"), None)

        found = wait_for("the tree named \"Parameter list\"", tree, scratch)

        def gamma_cells():
            cells = [n for n in descendants(found) if n.getRole() == pyatspi.ROLE_TABLE_CELL]
            names = [c.name for c in cells]
            if "Gamma" not in names:
                return None
            row = names.index("Gamma")
            return cells[row], cells[row + 1]

        label, value = wait_for("Gamma's row", gamma_cells, scratch)
        if value.name != "0.25":
            fail(f"Gamma reads {value.name!r}, not '0.25'", scratch)
        if "number" not in value.description:
            fail(f"Gamma's row does not say it is a number: {value.description!r}", scratch)
        if "changed" in value.description:
            fail(f"Gamma's row says it is changed before any edit: {value.description!r}", scratch)
        if label.getState().contains(pyatspi.STATE_EXPANDED):
            fail("Gamma's row, a leaf, says it is expanded", scratch)

        # A click on the value cell opens its editor; the new number replaces the old.
        box = value.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1C)
        time.sleep(1.5)
        # Ctrl+A by the keys' codes (Control_L 37, A 38), the number as a string, Return.
        registry = pyatspi.Registry
        for code, kind in ((37, pyatspi.KEY_PRESS), (38, pyatspi.KEY_PRESSRELEASE), (37, pyatspi.KEY_RELEASE)):
            registry.generateKeyboardEvent(code, None, kind)
            time.sleep(0.2)
        registry.generateKeyboardEvent(0, "0.75", pyatspi.KEY_STRING)
        time.sleep(0.5)
        registry.generateKeyboardEvent(0xff0d, None, pyatspi.KEY_SYM)

        def gamma_reads_new():
            cells = gamma_cells()
            return cells and cells[1].name == "0.75"

        wait_for("Gamma to read 0.75", gamma_reads_new, scratch)
        if "changed" not in gamma_cells()[1].description:
            fail(f"Gamma's edited row does not say it is changed: {gamma_cells()[1].description!r}", scratch)

        save = next((n for n in descendants(application())
                     if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Save"), None)
        if save is None:
            fail("no button named Save", scratch)
        save.queryAction().doAction(0)
        wait_for("Save to write the option file", lambda: os.path.exists(option_file), scratch)
        with open(option_file, "rb") as stored:
            text = re.sub(rb"[\r\n\t]", b"", stored.read())
        record = re.search(rb"type = OPTION_GAMMA;[^}]*", text)
        if not record or record.group(0) != b"type = OPTION_GAMMA;phase = 0.75;":
            fail(f"Gamma was stored as: {record.group(0) if record else None}", scratch)
        print("ok: the tree was found by its name, Gamma read, edited and saved through AT-SPI")
    finally:
        app.terminate()
        app.wait()
        launcher.terminate()
        launcher.wait()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail("usage: screen_reader_end_to_end.py PROGRAM SAMPLE_GAME_FOLDER")
    if "SCREEN_READER_SCRATCH" in os.environ:
        inner(os.path.abspath(sys.argv[1]), sys.argv[2])
    else:
        outer(sys.argv[1], sys.argv[2])
