#!/usr/bin/env python3
"""Drives the real program's main dialog through AT-SPI from the keyboard,
as a screen-reader user does: finds the option tree by its name, moves to
Gamma's row and opens its editor with Enter, finds it as the focused editable
text among the tree's children, reads and writes its value through the text
interfaces, confirms, and is back on the row; opens Shadows' list, finds the
combo box with its entries holding the focus and leaves it with Escape; then
presses Save through the button's action and checks the option file.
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


COLUMNS = 2  # the tree's cells, row by row after its header
RETURN, ESCAPE, TAB, DOWN, UP = 0xff0d, 0xff1b, 0xff09, 0xff54, 0xff52


def descendants(node, depth=0):
    if node is None or depth > 20:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


class Session:
    """The program as a screen reader sees it: its accessible tree, the focus
    it reports, and the keys pressed on it."""

    def __init__(self, pyatspi, app, scratch):
        from gi.repository import GLib
        self.atspi = pyatspi
        self.app = app
        self.scratch = scratch
        self.loop = GLib.MainContext.default()
        self.focused = []  # what the focus went to, last one last
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")

    def _on_focus(self, event):
        if event.detail1:
            self.focused.append(event.source)

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.loop.iteration(False):
                pass
            time.sleep(0.05)

    def wait_for(self, what, check):
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            self.pump(0.2)
            try:
                found = check()
            except Exception:  # the tree changes under a walk
                found = None
            if found:
                return found
        fail(f"timed out waiting for {what}", self.scratch)

    def press(self, keysym):
        self.atspi.Registry.generateKeyboardEvent(keysym, None, self.atspi.KEY_SYM)
        self.pump(0.3)

    def application(self):
        for candidate in self.atspi.Registry.getDesktop(0):
            # The program is known by its process: its accessible name is its desktop id.
            if candidate is not None and candidate.get_process_id() == self.app.pid:
                return candidate
        return None

    def find(self, role, name):
        return next((n for n in descendants(self.application()) if n.getRole() == role and n.name == name), None)

    def last_focused(self):
        return self.focused[-1] if self.focused else None


def has_state(node, state):
    return node.getState().contains(state)


def row_of(cell):
    return cell.getIndexInParent() // COLUMNS


def label_cell(tree, label):
    """The cell that names a row; its value is the next child."""
    return next((tree.getChildAtIndex(i) for i in range(tree.childCount)
                 if tree.getChildAtIndex(i).name == label), None)


def current_row(session, tree):
    cells = (tree.getChildAtIndex(i) for i in range(tree.childCount))
    current = next((c for c in cells if c.getRole() == session.atspi.ROLE_TABLE_CELL
                    and has_state(c, session.atspi.STATE_FOCUSED)), None)
    return row_of(current) if current else None


def move_to(session, tree, label):
    """Up and Down to the row, as a player walks the list."""
    target = row_of(label_cell(tree, label))
    for _ in range(2 * tree.childCount):
        row = current_row(session, tree)
        if row == target:
            return
        session.press(DOWN if row is None or row < target else UP)
    fail(f"the keys never reached {label}'s row", session.scratch)


def open_editor(session, tree, role):
    """Enter on the current row; the editor is the tree's last child."""
    cells = tree.childCount
    session.press(RETURN)

    def editor():
        if tree.childCount != cells + 1:
            return None
        last = tree.getChildAtIndex(tree.childCount - 1)
        return last if last.getRole() == role else None

    return session.wait_for(f"an editor of role {role} in the tree", editor)


def check_focus_back_on(session, tree, label):
    """The editor has left the tree and the focus went back to the row."""
    row = row_of(label_cell(tree, label))
    session.wait_for("the editor to leave the tree", lambda: tree.childCount % COLUMNS == 0)

    def back():
        last = session.last_focused()
        return last is not None and last.getRole() == session.atspi.ROLE_TABLE_CELL and row_of(last) == row

    session.wait_for(f"the focus on {label}'s row again", back)


def edit_gamma(session, tree):
    pyatspi = session.atspi
    label = label_cell(tree, "Gamma")
    value = tree.getChildAtIndex(label.getIndexInParent() + 1)
    if value.name != "0.25":
        fail(f"Gamma reads {value.name!r}, not '0.25'", session.scratch)
    for needed in ("number", "from 0 to 1"):
        if needed not in value.description:
            fail(f"Gamma's row does not say {needed!r}: {value.description!r}", session.scratch)
    if "changed" in value.description:
        fail(f"Gamma's row says it is changed before any edit: {value.description!r}", session.scratch)
    if has_state(label, pyatspi.STATE_EXPANDED):
        fail("Gamma's row, a leaf, says it is expanded", session.scratch)

    move_to(session, tree, "Gamma")
    edit = open_editor(session, tree, pyatspi.ROLE_TEXT)
    session.wait_for("the editor to have the focus",
                     lambda: has_state(edit, pyatspi.STATE_FOCUSED) and session.last_focused().getRole() == pyatspi.ROLE_TEXT)
    if edit.name != "Gamma" or "from 0 to 1" not in edit.description:
        fail(f"Gamma's editor is {edit.name!r}, {edit.description!r}", session.scratch)
    if edit.parent.getRole() != pyatspi.ROLE_TREE or edit.getIndexInParent() != tree.childCount - 1:
        fail("Gamma's editor does not know its place in the tree", session.scratch)
    shown = edit.queryText().getText(0, -1)
    if shown != "0.25":
        fail(f"Gamma's editor reads {shown!r}", session.scratch)
    edit.queryEditableText().setTextContents("0.75")
    session.wait_for("the editor to read 0.75", lambda: edit.queryText().getText(0, -1) == "0.75")
    session.press(RETURN)
    check_focus_back_on(session, tree, "Gamma")

    def gamma_value():
        cell = label_cell(tree, "Gamma")
        return tree.getChildAtIndex(cell.getIndexInParent() + 1)

    session.wait_for("Gamma to read 0.75", lambda: gamma_value().name == "0.75")
    if "changed" not in gamma_value().description:
        fail(f"Gamma's edited row does not say it is changed: {gamma_value().description!r}", session.scratch)


def look_at_shadows(session, tree):
    pyatspi = session.atspi
    move_to(session, tree, "Shadows")
    combo = open_editor(session, tree, pyatspi.ROLE_COMBO_BOX)
    if combo.name != "Small 2x":
        fail(f"Shadows' list is named {combo.name!r}, not its value", session.scratch)
    labels = [r.getTarget(0).name for r in combo.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    if labels != ["Shadows"]:
        fail(f"Shadows' list is labelled by {labels}", session.scratch)
    entries = combo.getChildAtIndex(0) if combo.childCount else None
    names = [entries.getChildAtIndex(i).name for i in range(entries.childCount)] if entries else []
    if entries is None or entries.getRole() != pyatspi.ROLE_LIST or "Big 2x" not in names or "Small 2x" not in names:
        fail(f"Shadows' list holds {names}", session.scratch)

    def inside_the_list():
        last = session.last_focused()
        return last is not None and (last.getRole() == pyatspi.ROLE_COMBO_BOX or
                                     (last.getRole() == pyatspi.ROLE_LIST_ITEM and last.name in names))

    session.wait_for("the focus in Shadows' list", inside_the_list)
    if not has_state(combo, pyatspi.STATE_EXPANDED):
        fail("Shadows' list is open but not expanded", session.scratch)
    session.press(ESCAPE)
    check_focus_back_on(session, tree, "Shadows")
    value = tree.getChildAtIndex(label_cell(tree, "Shadows").getIndexInParent() + 1)
    if value.name != "Small 2x":
        fail(f"Escape changed Shadows to {value.name!r}", session.scratch)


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
        session = Session(pyatspi, app, scratch)
        tree = session.wait_for("the tree named \"Parameter list\"",
                                lambda: session.find(pyatspi.ROLE_TREE, "Parameter list"))
        session.wait_for("Gamma's row", lambda: label_cell(tree, "Gamma"))
        # Tab to the tree, as from any control of the dialog.
        for _ in range(8):
            last = session.last_focused()
            if last is not None and last.getRole() in (pyatspi.ROLE_TREE, pyatspi.ROLE_TABLE_CELL):
                break
            session.press(TAB)
        else:
            fail("Tab never reached the tree", scratch)

        edit_gamma(session, tree)
        look_at_shadows(session, tree)

        save = session.find(pyatspi.ROLE_PUSH_BUTTON, "Save")
        if save is None:
            fail("no button named Save", scratch)
        save.queryAction().doAction(0)
        session.wait_for("Save to write the option file", lambda: os.path.exists(option_file))
        with open(option_file, "rb") as stored:
            text = re.sub(rb"[\r\n\t]", b"", stored.read())
        record = re.search(rb"type = OPTION_GAMMA;[^}]*", text)
        if not record or record.group(0) != b"type = OPTION_GAMMA;phase = 0.75;":
            fail(f"Gamma was stored as: {record.group(0) if record else None}", scratch)
        print("ok: from the keyboard, Gamma's editor was found, read and written, Shadows' list "
              "was found with its entries, the focus came back to each row, and Save stored Gamma")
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
