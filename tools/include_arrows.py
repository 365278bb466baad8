#!/usr/bin/env python3
"""Checks that the floors of the house call only downward: every #include of a
file in engine/, platform/, game/ and app/ names a floor that one may use.

    game/      the game's scripts          may include engine/
    platform/  the backends                may include engine/
    engine/    the host                    includes only itself
    app/       the program                 may include every floor

Neither the engine nor the game includes SDL or Emscripten headers: only the
backends (and the web main() in app/) talk to the machine.

Usage: tools/include_arrows.py [ROOT]     exit status 1 and one line per wrong arrow.
Depends on the Python standard library only.
"""
import os
import re
import sys

MAY_INCLUDE = {
    'engine': {'engine'},
    'platform': {'engine', 'platform'},
    'game': {'engine', 'game'},
    'app': {'engine', 'game', 'platform', 'app'},
}
MACHINE_HEADERS = ('SDL', 'emscripten')  # SDL.h, SDL2/..., emscripten.h, emscripten/...
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def check_file(root, rel, floor, faults):
    with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(2)
            head = target.split('/', 1)[0]
            if m.group(1) == '"' and head in MAY_INCLUDE and head not in MAY_INCLUDE[floor]:
                allowed = ', '.join(sorted(MAY_INCLUDE[floor]))
                faults.append('%s:%d: includes "%s", a wrong arrow from %s/ to %s/ (%s/ may include %s/ only)'
                              % (rel, number, target, floor, head, floor, allowed.replace(', ', '/, ')))
            elif floor in ('engine', 'game') and target.startswith(MACHINE_HEADERS):
                faults.append('%s:%d: includes <%s>: the %s talks to the machine only through '
                              'engine/core/platform.h' % (rel, number, target, floor))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    faults, files = [], 0
    for floor in sorted(MAY_INCLUDE):
        for dirpath, _, names in os.walk(os.path.join(root, floor)):
            for name in sorted(names):
                if name.endswith(('.h', '.cpp')):
                    files += 1
                    check_file(root, os.path.relpath(os.path.join(dirpath, name), root), floor, faults)
    for fault in faults:
        print(fault)
    print('include_arrows: %d files, %d wrong arrow%s' % (files, len(faults), '' if len(faults) == 1 else 's'))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
