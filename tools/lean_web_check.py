#!/usr/bin/env python3
"""Keeps libc's number readers and writers out of the code the web build links:
scanf and strtod (and their kin) go through 128-bit long double, which WebAssembly
does in software (17 KB of the web build), and printf's formatting is 8 KB more.
Numbers are read with eng::ReadDecimal and written with eng::FormatDecimal
(engine/core/decimal.h), whole numbers with strtol and std::to_string. The
native backends and tools (platform/headless, platform/sdl, tools/) may print.

Usage: tools/lean_web_check.py [ROOT]     exit status 1 and one line per call found.
Depends on the Python standard library only.
"""
import os
import re
import sys

READERS = re.compile(r'\b(v?[sf]?scanf|strto(d|f|ld)|std::sto(f|d|ld))\s*\(')
WRITERS = re.compile(r'\bv?[sf]?n?printf\s*\(')
WEB = ('engine', 'game', 'app', os.path.join('platform', 'web'))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    found = 0
    for top in ('engine', 'game', 'app', 'platform'):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                web = rel.startswith(WEB)
                for number, line in enumerate(open(path, encoding='utf-8'), 1):
                    code = line.split('//', 1)[0]
                    if READERS.search(code) or (web and WRITERS.search(code)):
                        print('%s:%d: %s (use eng::ReadDecimal or eng::FormatDecimal)' % (rel, number, line.strip()))
                        found += 1
    print('%d calls of libc number readers or writers' % found)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
