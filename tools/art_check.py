#!/usr/bin/env python3
"""Checks assets/art against what our two renderers can draw and what the sprite kit expects.

Our sprites are rasterized by SDL2_image's SVG loader (nanosvg) on the desktop and by the
browser on the web, so every picture keeps to plain shapes, gradients and opacity that both
draw alike. Sizes come from the viewBox (100 px per world unit), so it must be exact.

Usage: tools/art_check.py [assets/art]     exit status 1 and one line per fault if any.
Depends on the Python standard library only.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = '{http://www.w3.org/2000/svg}'
# What nanosvg draws. It ignores <use>, <clipPath>, <mask>, <pattern>, <text>, <image> and
# filters, so a picture that leans on any of them looks different on the desktop.
ALLOWED = {'svg', 'g', 'defs', 'path', 'rect', 'circle', 'ellipse', 'line', 'polyline', 'polygon',
           'linearGradient', 'radialGradient', 'stop'}
NAME = re.compile(r'^[a-z0-9]+(_[a-z0-9]+)*$')
MAX_BYTES = 16 * 1024


def check_svg(path, rel, faults):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        faults.append('%s: not well-formed XML (%s)' % (rel, e))
        return
    if root.tag != SVG_NS + 'svg':
        faults.append('%s: root is not an SVG element in the SVG namespace' % rel)
        return
    vb = (root.get('viewBox') or '').split()
    w, h = root.get('width'), root.get('height')
    if len(vb) != 4 or vb[0] != '0' or vb[1] != '0' or vb[2] != w or vb[3] != h:
        faults.append('%s: viewBox must be "0 0 W H" with width W and height H (got viewBox "%s", %s x %s)'
                      % (rel, root.get('viewBox'), w, h))
    ids = {el.get('id') for el in root.iter() if el.get('id')}
    for el in root.iter():
        tag = el.tag.replace(SVG_NS, '')
        if tag not in ALLOWED:
            faults.append('%s: <%s> is not drawn alike by both renderers' % (rel, tag))
        for key, value in el.attrib.items():
            if key.endswith('href'):
                faults.append('%s: <%s> refers outside itself (%s)' % (rel, tag, key))
            if key in ('filter', 'clip-path', 'mask', 'style'):
                faults.append('%s: <%s> uses "%s"' % (rel, tag, key))
            for ref in re.findall(r'url\(([^)]*)\)', value):
                if not ref.startswith('#') or ref[1:] not in ids:
                    faults.append('%s: <%s> %s="url(%s)" names no gradient of this file' % (rel, tag, key, ref))
        # nanosvg reads bare fractions in bounding-box units as user units; user space is
        # read the same way by both renderers.
        if tag in ('linearGradient', 'radialGradient') and el.get('gradientUnits') != 'userSpaceOnUse':
            faults.append('%s: gradient "%s" must use gradientUnits="userSpaceOnUse"' % (rel, el.get('id')))
    if os.path.getsize(path) > MAX_BYTES:
        faults.append('%s: %d bytes; keep a sprite under %d' % (rel, os.path.getsize(path), MAX_BYTES))


def check(art):
    faults = []
    with open(os.path.join(art, 'sprites.json')) as fh:
        cat = json.load(fh)
    if set(cat) != {'sprites', 'collections'}:
        faults.append('sprites.json: wants exactly "sprites" and "collections"')
    sprites, collections = cat.get('sprites', {}), cat.get('collections', {})
    used_files = set()
    for name, entry in sprites.items():
        rel = entry.get('file', '')
        folder = rel.split('/')[0]
        if not NAME.match(name) or not name.startswith(folder + '_'):
            faults.append('sprite "%s": names are lowercase_with_underscores and start with their folder ("%s_")' % (name, folder))
        if set(entry) - {'file', 'pivot'}:
            faults.append('sprite "%s": unknown keys %s' % (name, sorted(set(entry) - {'file', 'pivot'})))
        pivot = entry.get('pivot', [0.5, 0.5])
        if (not isinstance(pivot, list) or len(pivot) != 2 or
                not all(isinstance(v, (int, float)) and 0 <= v <= 1 for v in pivot)):
            faults.append('sprite "%s": pivot must be two numbers from 0 to 1' % name)
        path = os.path.join(art, rel)
        if not os.path.isfile(path):
            faults.append('sprite "%s": no file %s' % (name, rel))
            continue
        if rel in used_files:
            faults.append('sprite "%s": %s is already another sprite' % (name, rel))
        used_files.add(rel)
        check_svg(path, rel, faults)
    for cname, ids in collections.items():
        for sid in ids:
            if sid not in sprites:
                faults.append('collection "%s": no sprite "%s"' % (cname, sid))
        if len(set(ids)) != len(ids):
            faults.append('collection "%s": a sprite listed twice would have two ids' % cname)
    for dirpath, _, files in os.walk(art):
        for fn in files:
            rel = os.path.relpath(os.path.join(dirpath, fn), art)
            if fn.endswith('.svg') and rel not in used_files:
                faults.append('%s: not in sprites.json' % rel)
    return faults, len(sprites)


def main():
    art = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'assets', 'art')
    faults, count = check(art)
    for line in faults:
        print(line)
    print('art_check: %d sprites, %d faults' % (count, len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
