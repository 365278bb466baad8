#!/usr/bin/env python3
"""Keeps libc's decimal readers out of the game's code: scanf and strtod (and
their kin) go through 128-bit long double, which WebAssembly does in software
(17 KB of the web build). Numbers are read with eng::ReadDecimal
(engine/core/decimal.h) and whole numbers with strtol and its kin.

Usage: tools/lean_web_check.py [ROOT]     exit status 1 and one line per call found.
Depends on the Python standard library only.
"""
import os
import re
import sys

CALL = re.compile(r'\b(v?[sf]?scanf|strto(d|f|ld)|std::sto(f|d|ld))\s*\(')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    found = 0
    for top in ('engine', 'game', 'app', 'platform'):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                for number, line in enumerate(open(path, encoding='utf-8'), 1):
                    code = line.split('//', 1)[0]
                    if CALL.search(code):
                        print('%s:%d: %s (use eng::ReadDecimal or strtol)' % (os.path.relpath(path, root), number,
                                                                           line.strip()))
                        found += 1
    print('%d calls of a long double reader' % found)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
