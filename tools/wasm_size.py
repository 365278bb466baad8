#!/usr/bin/env python3
"""Where the bytes of the web build's wasm go: section sizes, then the code by group
and the largest functions, from the wasm's name section.

The names need a build linked with --profiling-funcs (its code is the same as the
shipped one's; only the name section is kept):
    NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B /tmp/bwp -G Ninja -DCMAKE_BUILD_TYPE=Release \\
        -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
    NODE_PATH=/usr/share/nodejs cmake --build /tmp/bwp --target scoop_web

Usage: tools/wasm_size.py WASM [--top N] [--group NAME] [--funcs FILE]
  --top N       list the N largest functions (default 40)
  --group NAME  list only the functions of one group (e.g. "std sort")
  --funcs FILE  also write every function's size and name, largest first, to FILE
Depends on the Python standard library only.
"""
import argparse
import collections
import re
import sys

SECTIONS = {0: 'custom', 1: 'type', 2: 'import', 3: 'function', 4: 'table', 5: 'memory', 6: 'global',
            7: 'export', 8: 'start', 9: 'elem', 10: 'code', 11: 'data', 12: 'datacount', 13: 'tag'}

# First match wins: (group, pattern on the demangled name).
GROUPS = [
    ('std::function thunks', r'^(byn\$mgfn-shared\$)?std::__2::__function::'),
    ('rapidjson', r'rapidjson'),
    ('std::filesystem', r'^std::__2::__fs'),
    ('std sort', r'^(void |bool |unsigned \w+ )?std::__2::__(inplace_merge|stable_sort|merge|sort|insertion_sort|buffered)'),
    ('std::string', r'^std::__2::basic_string'),
    ('std other', r'^(void |bool |int |unsigned \w+ )?std::'),
    ('tween', r'^(void |bool |float )?eng::tween::'),
    ('reflection', r'FieldCodec|Reflector|TypeOf<|MemberSlot'),
    ('ads', r'^(void |bool )?eng::ads::'),
    ('sound', r'Sound|Audio|Synth|Mixer|SineAt|eng::\(anonymous namespace\)::Reader::'),
    ('eng other', r'^(void |bool |float |int |double )?eng::'),
    ('app', r'^(void |bool |int )?app::'),
    ('platform', r'^(void |bool |int )?platform::'),
    ('game scripts', r'::|\('),
    ('libc/runtime', r''),
]


def leb(b, i):
    r = s = 0
    while True:
        x = b[i]
        i += 1
        r |= (x & 0x7f) << s
        s += 7
        if x < 0x80:
            return r, i


def read(path):
    data = open(path, 'rb').read()
    i, sections, imports, bodies, names = 8, [], 0, [], {}
    while i < len(data):
        sid = data[i]
        size, i = leb(data, i + 1)
        end = i + size
        if sid == 2:  # count imported functions: they come first in the index space
            n, j = leb(data, i)
            for _ in range(n):
                for _ in range(2):
                    ln, j = leb(data, j)
                    j += ln
                kind = data[j]
                j += 1
                if kind == 0:
                    _, j = leb(data, j)
                    imports += 1
                elif kind == 1:
                    flags = data[j + 1]
                    _, j = leb(data, j + 2)
                    if flags & 1:
                        _, j = leb(data, j)
                elif kind == 2:
                    flags = data[j]
                    _, j = leb(data, j + 1)
                    if flags & 1:
                        _, j = leb(data, j)
                elif kind == 3:
                    j += 2
                elif kind == 4:
                    _, j = leb(data, j + 1)
        elif sid == 10:
            n, j = leb(data, i)
            for _ in range(n):
                ln, k = leb(data, j)
                bodies.append(ln + k - j)
                j = k + ln
        elif sid == 0:
            ln, j = leb(data, i)
            label = data[j:j + ln].decode()
            j += ln
            if label == 'name':
                while j < end:
                    sub = data[j]
                    sz, j = leb(data, j + 1)
                    if sub == 1:
                        n, k = leb(data, j)
                        for _ in range(n):
                            idx, k = leb(data, k)
                            ln, k = leb(data, k)
                            names[idx] = data[k:k + ln].decode('utf8', 'replace')
                            k += ln
                    j += sz
            label = 'custom ' + label
        sections.append((SECTIONS.get(sid, str(sid)) if sid else label, size))
        i = end
    funcs = sorted(((sz, names.get(k + imports, '#%d' % k)) for k, sz in enumerate(bodies)), reverse=True)
    return sections, funcs, bool(names)


def group_of(name):
    for g, pattern in GROUPS:
        if re.search(pattern, name):
            return g
    return 'libc/runtime'


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('wasm')
    ap.add_argument('--top', type=int, default=40)
    ap.add_argument('--group')
    ap.add_argument('--funcs')
    a = ap.parse_args()
    sections, funcs, named = read(a.wasm)
    print('sections (raw bytes):')
    for name, size in sections:
        print('  %-24s %8d' % (name, size))
    if not named:
        print('no function names: link with --profiling-funcs to see the functions', file=sys.stderr)
    if a.funcs:
        with open(a.funcs, 'w') as f:
            f.writelines('%d\t%s\n' % x for x in funcs)
    total, count = collections.Counter(), collections.Counter()
    for size, name in funcs:
        g = group_of(name)
        total[g] += size
        count[g] += 1
    print('code by group (raw bytes, functions):')
    for g, size in total.most_common():
        print('  %-24s %8d %5d' % (g, size, count[g]))
    shown = [f for f in funcs if not a.group or group_of(f[1]) == a.group][:a.top]
    print('largest functions%s:' % (' of ' + a.group if a.group else ''))
    for size, name in shown:
        print('  %8d  %s' % (size, name[:200]))


if __name__ == '__main__':
    main()
