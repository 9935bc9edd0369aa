#!/usr/bin/python3
"""The controls of the running program as a screen reader finds them over AT-SPI.

Prints one line per push button and slider of the application "zeitgleichung", fields separated
by tabs: name, x, y, width, height (window coordinates), the value (sliders; "-" for buttons) and
the states "checked" and "enabled" as 0 or 1. Status 1 when the application is not on the bus.
Run with Debian's /usr/bin/python3 (python3-pyatspi) on the session bus of the program.
"""

import sys

import pyatspi

ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_SLIDER}


def walk(node, depth=0):
    if node is None or depth > 20:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None and app.name == "zeitgleichung"]
    if not apps:
        return 1
    for node in walk(apps[0]):
        if node.getRole() not in ROLES:
            continue
        box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        value = "-"
        if node.getRole() == pyatspi.ROLE_SLIDER:
            value = "%.6g" % node.queryValue().currentValue
        states = node.getState()
        checked = int(states.contains(pyatspi.STATE_CHECKED))
        enabled = int(states.contains(pyatspi.STATE_ENABLED))
        print("\t".join(str(field) for field in (node.name, box.x, box.y, box.width,
                                                  box.height, value, checked, enabled)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
