"""An assistive technology client over AT-SPI: it starts the real executable, finds the launcher's
buttons and the main window's tabs by their names and presses them, reads the menu of a browser
box's page, answers the message boxes by their buttons, and expects the program to end with exit
code 0. Under every message box it also presses the button behind the box, which must be
unavailable and do nothing."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 120  # a first run on a new machine may be slow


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


def showing_all(app, role, name=None):
    return pyatspi.findAllDescendants(app, lambda n: n is not None and n.getRoleName() == role
                                      and (name is None or n.name == name)
                                      and n.getState().contains(pyatspi.STATE_SHOWING))


def press_behind_box(app, name):
    """Presses a button of a window behind the open box: it is not available, and after the press
    the box is still the only one and the button is still there."""
    wait_for("the box", lambda: node(app, "push button", "确定"))
    behind = node(app, "push button", name)
    if behind is None or behind.getState().contains(pyatspi.STATE_SENSITIVE):
        sys.exit(f"{name} is available behind the box")
    try:
        behind.queryAction().doAction(0)
    except GLib.GError as refused:
        # A disabled button offers no action: the bridge refuses the press.
        print(f"the press on {name} was refused: {refused.message}", flush=True)
    time.sleep(1.5)
    boxes = len(showing_all(app, "push button", "确定"))
    if boxes != 1 or node(app, "push button", name) is None:
        sys.exit(f"pressing {name} behind the box: {boxes} boxes, button there: {node(app, 'push button', name) is not None}")
    print(f"pressed {name} behind the box: nothing happened", flush=True)


def focused_by(keys):
    """The accessible that takes the focus when the keys are typed, or None."""
    focused = []

    def on_focus(event):
        if event.detail1:
            focused.append(event.source)
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    subprocess.run(["xdotool", "key", *keys], check=True)
    end = time.time() + 5
    while not focused and time.time() < end:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    return focused[-1] if focused else None


def page_menu():
    """A right click on the link of the channel's box in the main window opens the program's own
    menu, in Chinese (a popup menu is no child of the application: its first item is found as it
    takes the focus); Esc closes it."""
    main_window = wait_for("the main window", lambda: (subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "联系QQ"], capture_output=True, text=True).stdout.split()
        or [None])[0])
    expected = ["在浏览器中打开", "复制链接地址", "", "后退", "前进", "刷新"]

    def menu_on_the_link():
        # Until the page has come, the box has no link under the mouse and its menu no link items.
        subprocess.run(["xdotool", "mousemove", "--window", main_window, "650", "230", "click", "3"], check=True)
        time.sleep(1)
        item = focused_by(["Down"])
        if item is None or item.getRoleName() != "menu item":
            return None
        menu = item.parent
        items = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        time.sleep(0.5)
        return items if items[0] == expected[0] else None

    items = wait_for("the page's menu on a link", menu_on_the_link)
    if items != expected:
        sys.exit(f"the page's menu: {items}")
    print(f"the page's menu: {' '.join(items)}", flush=True)


def main():
    client = subprocess.Popen([sys.argv[1]])
    app = wait_for("the program", lambda: application("lanqi-client"))

    # The launcher: "下一个" changes the notice; "立即进入" opens MainWindow after its welcome box.
    press(app, "push button", "下一个")
    wait_for("the recruiting notice", lambda: node(app, "label", "招收男女主播"))
    press(app, "push button", "立即进入")
    press_behind_box(app, "立即进入")
    press(app, "push button", "确定")

    page_menu()

    # The main window's tabs, by their captions; the picked page shows its controls.
    for tab, shows in (("辅助功能", ("push button", "一键生成马甲")),
                       ("关于软件", ("page tab", "软件介绍")),
                       ("主菜单", ("page tab", "公会介绍"))):
        press(app, "page tab", tab)
        wait_for(f"{tab} selected",
                 lambda: node(app, "page tab", tab) if node(app, "page tab", tab).getState().contains(
                     pyatspi.STATE_SELECTED) else None)
        wait_for(f"{shows[1]} on {tab}", lambda: node(app, *shows))

    # The signature's success box: the button behind it does not open a second one.
    press(app, "page tab", "辅助功能")
    press(app, "push button", "一键生成个性签名")
    press_behind_box(app, "一键生成个性签名")
    press(app, "push button", "确定")
    time.sleep(1)
    if node(app, "push button", "确定") is not None:
        sys.exit("a second box came after the signature's")

    # Esc asks whether to leave; "是" ends the program.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "联系QQ", "windowactivate", "--sync",
                    "key", "--clearmodifiers", "Escape"], check=True)
    press(app, "push button", "是")
    code = client.wait(TIMEOUT)
    print(f"exit code {code}", flush=True)
    sys.exit(0 if code == 0 else 1)


main()
