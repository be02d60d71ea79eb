"""An assistive technology client over AT-SPI: it starts the real executable, finds the launcher's
buttons and the main window's tabs by their names and presses them, answers the message boxes by
their buttons, and expects the program to end with exit code 0."""
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 30


def wait_for(what, find):
    end = time.time() + TIMEOUT
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit(f"not found: {what}")


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def node(app, role, name, showing=True):
    def matches(n):
        return (n is not None and n.getRoleName() == role and n.name == name
                and (not showing or n.getState().contains(pyatspi.STATE_SHOWING)))
    return pyatspi.findDescendant(app, matches, True)


def press(app, role, name):
    wait_for(f"{role} {name}", lambda: node(app, role, name)).queryAction().doAction(0)
    print(f"pressed {role} {name}", flush=True)


def main():
    client = subprocess.Popen([sys.argv[1]])
    app = wait_for("the program", lambda: application("lanqi-client"))

    # The launcher: "下一个" changes the notice; "立即进入" opens MainWindow after its welcome box.
    press(app, "push button", "下一个")
    wait_for("the recruiting notice", lambda: node(app, "label", "招收男女主播"))
    press(app, "push button", "立即进入")
    press(app, "push button", "确定")

    # The main window's tabs, by their captions; the picked page shows its controls.
    for tab, shows in (("辅助功能", ("push button", "一键生成马甲")),
                       ("关于软件", ("page tab", "软件介绍")),
                       ("主菜单", ("page tab", "公会介绍"))):
        press(app, "page tab", tab)
        wait_for(f"{tab} selected",
                 lambda: node(app, "page tab", tab) if node(app, "page tab", tab).getState().contains(
                     pyatspi.STATE_SELECTED) else None)
        wait_for(f"{shows[1]} on {tab}", lambda: node(app, *shows))

    # Esc asks whether to leave; "是" ends the program.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "联系QQ", "windowactivate", "--sync",
                    "key", "--clearmodifiers", "Escape"], check=True)
    press(app, "push button", "是")
    code = client.wait(TIMEOUT)
    print(f"exit code {code}", flush=True)
    sys.exit(0 if code == 0 else 1)


main()
