#!/usr/bin/env python3
"""Draws the ice-cream machine scene's sprites (assets/art/machine/*.svg).

The large fruits are cut into slices that must fit together exactly, and every
slice, cone and cream comes in six or seven colours: drawing them by hand would
mean hundreds of numbers kept in step, so this script computes them. Each
large-fruit slice is drawn on the whole fruit's canvas (pivot at the fruit's
centre), so a slice sits at local (0, 0) and a cut moves it by its swing.

Usage: tools/machine_art.py [assets/art/machine]   (standard library only)
"""
import math
import os
import sys

OUT = '#4A2C2A'
C = dict(cream='#FFF4E0', strawberry='#FF8FAB', raspberry='#E63E6D', mint='#7FD8BE', sky='#BDE6FF',
         lemon='#FFE66D', orange='#FFA552', chocolate='#7B4B2A', cone='#E8B26A', conedark='#B97A3D',
         grape='#9B6BCC', blueberry='#4F6BD8', kiwi='#8CC63F', pineapple='#FFD23F', apple='#E84A4A',
         white='#FFFFFF')
S = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % OUT


def mix(a, b, t):
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return '#%02X%02X%02X' % tuple(round(x + (y - x) * t) for x, y in zip(pa, pb))


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def pts(points):
    return ' '.join('%.1f,%.1f' % p for p in points)


def poly(points, fill, extra=''):
    return '<polygon points="%s" fill="%s" %s %s/>' % (pts(points), fill, S, extra)


def ell(cx, cy, rx, ry, fill, stroke=True, extra=''):
    return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" %s %s/>' % (
        cx, cy, rx, ry, fill, S if stroke else '', extra)


def circ(cx, cy, r, fill, stroke=False, extra=''):
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" %s %s/>' % (cx, cy, r, fill, S if stroke else '', extra)


def rect(x, y, w, h, rx, fill, stroke=True, extra=''):
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" %s %s/>' % (
        x, y, w, h, rx, fill, S if stroke else '', extra)


def face(cx, cy, s=1.0):
    return (circ(cx - 9 * s, cy, 3.5 * s, OUT) + circ(cx + 9 * s, cy, 3.5 * s, OUT) +
            '<path d="M%.1f %.1fQ%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
            % (cx - 6 * s, cy + 6 * s, cx, cy + 12 * s, cx + 6 * s, cy + 6 * s, OUT, 3.5 * s))


# [SECTION] Large fruits, cut into slices
W, H = 240, 220  # every large fruit's canvas: 2.4 x 2.2 units, pivot at the centre
CX, CY = 120, 110


def band(cx, cy, rx, ry, x1, x2, n=24):
    """The part of an ellipse between x1 and x2, as a closed outline."""
    x1, x2 = max(x1, cx - rx), min(x2, cx + rx)
    top, bottom = [], []
    for i in range(n + 1):
        x = x1 + (x2 - x1) * i / n
        d = ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        top.append((x, cy - d))
        bottom.append((x, cy + d))
    return top + bottom[::-1]


# name, skin, flesh, rx, ry, centre y, cut lines (canvas x; a slice lies between two)
FRUITS = {
    'apple': (C['apple'], mix(C['apple'], C['white'], 0.55), 100, 86, 116, [75, 120, 165]),
    'kiwi': (mix(C['chocolate'], C['cone'], 0.35), C['kiwi'], 102, 80, 112, [75, 120, 165]),
    'pineapple': (C['pineapple'], mix(C['pineapple'], C['white'], 0.5), 86, 82, 128, [75, 120, 165]),
    'blueberry': (C['blueberry'], mix(C['blueberry'], C['white'], 0.45), 74, 72, 112, [120]),
    'grape': (C['grape'], mix(C['grape'], C['white'], 0.45), 70, 80, 114, [120]),
    'raspberry': (C['raspberry'], mix(C['raspberry'], C['white'], 0.4), 74, 74, 112, [120]),
}


def fruit_details(kind, rx, ry, cy):
    """Small marks on the fruit: (x, svg) pairs, drawn on the slice that holds x."""
    out = []
    if kind == 'kiwi':
        for i in range(14):
            a = 2 * math.pi * i / 14
            x, y = CX + 0.55 * rx * math.cos(a), cy + 0.55 * ry * math.sin(a)
            out.append((x, ell(x, y, 3, 6, OUT, False, 'transform="rotate(%.0f %.1f %.1f)"' % (math.degrees(a) + 90, x, y))))
        out.append((CX, ell(CX, cy, 16, 12, mix(C['kiwi'], C['white'], 0.6), False)))
    elif kind == 'pineapple':
        for i in range(-3, 4):
            for j in range(-3, 4):
                x, y = CX + i * 26 + (j % 2) * 13, cy + j * 24
                if ((x - CX) / rx) ** 2 + ((y - cy) / ry) ** 2 < 0.7:
                    out.append((x, '<path d="M%.1f %.1fl6 6l6 -6" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                                % (x - 6, y - 3, mix(C['orange'], OUT, 0.3))))
    elif kind == 'raspberry':
        for i in range(-2, 3):
            for j in range(-2, 3):
                x, y = CX + i * 26 + (j % 2) * 13, cy + j * 24
                if ((x - CX) / rx) ** 2 + ((y - cy) / ry) ** 2 < 0.6:
                    out.append((x, circ(x, y, 8, mix(C['raspberry'], C['white'], 0.25))))
    elif kind == 'apple':
        for x, y in ((100, cy + 10), (140, cy + 10)):
            out.append((x, ell(x, y, 5, 9, C['chocolate'], False)))
    return out


def fruit_tops(kind, cy, ry):
    """Stem, leaves or crown above the fruit: (x, svg)."""
    top = cy - ry
    if kind == 'apple':
        return [(118, '<path d="M118 %.1fQ116 %.1f 126 %.1f" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                 % (top + 8, top - 12, top - 22, C['chocolate']) +
                 '<path d="M126 %.1fQ150 %.1f 158 %.1fQ140 %.1f 126 %.1fZ" fill="%s" %s/>'
                 % (top - 14, top - 34, top - 22, top - 4, top - 14, C['kiwi'], S))]
    if kind == 'pineapple':
        leaves = ''
        for dx, h in ((-26, 24), (26, 24), (-12, 34), (12, 34), (0, 40)):
            leaves += poly([(CX + dx - 12, top + 10), (CX + dx * 1.4, top - h), (CX + dx + 12, top + 10)], C['kiwi'])
        return [(110, leaves)]
    if kind == 'grape':
        return [(118, '<path d="M120 %.1fQ118 %.1f 128 %.1f" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
                 % (top + 6, top - 10, top - 18, C['kiwi']))]
    if kind == 'blueberry':
        return [(118, poly([(CX - 14, top + 8), (CX, top - 4), (CX + 14, top + 8), (CX, top + 16)],
                           mix(C['blueberry'], OUT, 0.4)))]
    if kind == 'raspberry':
        return [(118, poly([(CX - 20, top + 6), (CX - 6, top - 8), (CX + 6, top - 8), (CX + 20, top + 6), (CX, top + 12)],
                           C['kiwi']))]
    return []


def slices(kind):
    skin, flesh, rx, ry, cy, cuts = FRUITS[kind]
    edges = [0] + cuts + [W]
    details = fruit_details(kind, rx, ry, cy)
    tops = fruit_tops(kind, cy, ry)
    out = []
    for k in range(len(edges) - 1):
        x1, x2 = edges[k], edges[k + 1]
        body = ''.join(s for x, s in tops if x1 <= x < x2)
        body += poly(band(CX, cy, rx, ry, x1, x2), skin)
        inner = band(CX, cy, rx - 13, ry - 13, x1 + (4 if k else 0), x2 - (4 if k < len(edges) - 2 else 0))
        body += '<polygon points="%s" fill="%s"/>' % (pts(inner), flesh)
        body += ''.join(s for x, s in details if x1 + 6 <= x < x2 - 6)
        if k == 0:
            body += ell(CX - rx * 0.55, cy - ry * 0.45, 10, 18, C['white'], False,
                        'fill-opacity="0.8" transform="rotate(30 %.1f %.1f)"' % (CX - rx * 0.55, cy - ry * 0.45))
        out.append(svg(W, H, body))
    return out


# [SECTION] Small fruits on the belt (whole, with a face)
def small(kind):
    skin, flesh, rx, ry, cy, _ = FRUITS[kind]
    s = 33.0 / max(rx, ry)
    body = ''
    for x, t in fruit_tops(kind, cy, ry):
        body += t
    body += ell(CX, cy, rx, ry, skin)
    body += ell(CX - rx * 0.5, cy - ry * 0.45, 10, 18, C['white'], False, 'fill-opacity="0.8"')
    body += face(CX, cy + 6, 2.0)
    return svg(90, 90, '<g transform="translate(45 50) scale(%.3f) translate(%d %d)">%s</g>' % (s, -CX, -cy, body))


# [SECTION] Creams: in the machine's window, and on the cone
FLAVOURS = {'apple': C['apple'], 'blueberry': C['blueberry'], 'kiwi': C['kiwi'], 'grape': C['grape'],
            'pineapple': C['pineapple'], 'raspberry': C['raspberry']}


def machine_cream(colour):
    light, dark = mix(colour, C['white'], 0.55), mix(colour, OUT, 0.15)
    body = circ(65, 65, 60, light, True)
    for i in range(3):
        a = i * 120
        body += ('<path d="M65 65Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>'
                 % (65 + 50 * math.cos(math.radians(a + 60)), 65 + 50 * math.sin(math.radians(a + 60)),
                    65 + 52 * math.cos(math.radians(a + 140)), 65 + 52 * math.sin(math.radians(a + 140)), dark))
    for i in range(6):
        a = math.radians(i * 60 + 20)
        body += circ(65 + 34 * math.cos(a), 65 + 34 * math.sin(a), 6, colour, False)
    body += circ(65, 65, 9, C['white'], False)
    return svg(130, 130, body)


def cone_cream(colour):
    light, mid = mix(colour, C['white'], 0.6), mix(colour, C['white'], 0.3)
    tiers = [(60, 88, 56, 20), (60, 62, 44, 18), (60, 38, 32, 15)]
    body = ''
    for cx, cy, rx, ry in tiers:
        body += ell(cx, cy, rx, ry, light)
        body += '<path d="M%.1f %.1fQ%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (
            cx - rx * 0.7, cy + 4, cx, cy + ry * 0.9, cx + rx * 0.7, cy + 4, mid)
    body += '<path d="M48 28Q58 0 74 16Q66 22 60 26Z" fill="%s" %s/>' % (light, S)
    body += ell(40, 58, 7, 4, C['white'], False, 'fill-opacity="0.9"')
    body += circ(78, 84, 5, colour) + circ(46, 90, 4, colour) + circ(70, 54, 4, colour)
    return svg(120, 110, body)


# [SECTION] Cones: fronts and backs, seven of them. Canvas 120 x 160, pivot (0.5, 0.75):
# the pivot is 40 px from the top; the ice cream sits 30.5 px above it (3: 2.7 px; 6: 33.5 px, 8 px right).
CONES = [
    # rim centre x, rim y, rim half width, tip y, tip half width, colour, pattern
    (60, 16, 46, 156, 4, C['cone'], 'waffle'),
    (60, 16, 44, 156, 3, C['chocolate'], 'dip'),
    (60, 16, 48, 150, 10, C['strawberry'], 'stripes'),
    (60, 43, 54, 118, 38, C['cone'], 'cup'),
    (60, 16, 46, 156, 4, C['mint'], 'dots'),
    (60, 16, 46, 154, 6, C['conedark'], 'waffle'),
    (68, 12, 44, 158, 0, C['lemon'], 'sprinkles'),
]


def clip(a, b, polygon):
    """The part of segment a-b inside a convex polygon (listed clockwise on screen), or None."""
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = len(polygon)
    for i in range(n):
        p, q = polygon[i], polygon[(i + 1) % n]
        ex, ey = q[0] - p[0], q[1] - p[1]
        # inside is to the right of each edge on screen (y down)
        num = ex * (a[1] - p[1]) - ey * (a[0] - p[0])
        den = ex * dy - ey * dx
        if abs(den) < 1e-9:
            if num < 0:
                return None
            continue
        t = -num / den
        if den < 0:
            t1 = min(t1, t)
        else:
            t0 = max(t0, t)
    if t0 >= t1:
        return None
    return (a[0] + dx * t0, a[1] + dy * t0), (a[0] + dx * t1, a[1] + dy * t1)


def cone_front(i):
    cx, ry_top, hw, tip, tw, colour, pattern = CONES[i]
    lean = (cx - 60) * 1.5
    outline = [(cx - hw, ry_top + 6), (cx + hw, ry_top + 6), (60 + tw - lean * 0.2, tip), (60 - tw - lean * 0.2, tip)]
    body = poly(outline, colour)
    dark = mix(colour, OUT, 0.3)
    if pattern in ('waffle', 'cup'):
        inside = [(cx - hw + 6, ry_top + 12), (cx + hw - 6, ry_top + 12), (60 + tw - lean * 0.2 - 3, tip - 6),
                  (60 - tw - lean * 0.2 + 3, tip - 6)]
        for k in range(-6, 7):
            for a, b in (((cx + k * 16 - 40, ry_top), (cx + k * 16 + 40, tip)),
                         ((cx + k * 16 + 40, ry_top), (cx + k * 16 - 40, tip))):
                seg = clip(a, b, inside)
                if seg:
                    body += '<path d="M%.1f %.1fL%.1f %.1f" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
                        seg[0][0], seg[0][1], seg[1][0], seg[1][1], dark)
    elif pattern == 'dip':
        body += poly([(cx - hw, ry_top + 6), (cx + hw, ry_top + 6), (cx + hw * 0.7, ry_top + 44),
                      (cx, ry_top + 34), (cx - hw * 0.7, ry_top + 46)], C['strawberry'])
    elif pattern == 'stripes':
        for k in range(4):
            y = ry_top + 24 + k * 30
            body += '<path d="M%.1f %.1fL%.1f %.1f" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % (
                cx - hw * (1 - (y - ry_top) / (tip - ry_top)) + 6, y, cx + hw * (1 - (y - ry_top) / (tip - ry_top)) - 6, y - 6, C['white'])
    elif pattern == 'dots':
        for x, y in ((48, 40), (72, 52), (56, 76), (66, 100), (58, 124)):
            body += circ(x, y, 5, C['white'])
    elif pattern == 'sprinkles':
        for k, (x, y) in enumerate(((50, 36), (78, 44), (60, 64), (74, 86), (58, 104), (66, 128))):
            col = [C['raspberry'], C['blueberry'], C['kiwi'], C['orange']][k % 4]
            body += '<path d="M%d %dl8 -4" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (x, y, col)
    # the front half of the rim, and its highlight
    body += '<path d="M%.1f %.1fQ%.1f %.1f %.1f %.1f" fill="none" %s/>' % (
        cx - hw, ry_top + 6, cx, ry_top + 22, cx + hw, ry_top + 6, S)
    body += '<path d="M%.1f %.1fL%.1f %.1f" stroke="%s" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>' % (
        cx - hw + 14, ry_top + 22, cx - hw * 0.5 + 6, ry_top + 60, C['white'])
    return svg(120, 160, body)


def cone_back(i):
    cx, ry_top, hw, tip, tw, colour, pattern = CONES[i]
    return svg(120, 160, ell(cx, ry_top + 6, hw, 10, mix(colour, OUT, 0.45)))


def cone_empty():
    return svg(120, 160, '<polygon points="14,22 106,22 62,156 58,156" fill="%s" fill-opacity="0.35" stroke="%s" '
               'stroke-width="6" stroke-dasharray="12 10" stroke-linejoin="round" stroke-linecap="round"/>'
               % (C['cone'], C['white']) + circ(60, 72, 16, C['lemon'], True) +
               '<path d="M60 62L60 82M50 72L70 72" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % OUT)


# [SECTION] The machine and its parts
def machine_body():
    b = ''
    # hopper on top
    b += poly([(60, 6), (260, 6), (230, 62), (90, 62)], mix(C['sky'], C['white'], 0.3))
    b += ell(160, 12, 96, 10, mix(OUT, C['sky'], 0.3))
    # body
    b += rect(10, 55, 300, 440, 40, C['white'])
    b += rect(10, 55, 300, 60, 30, C['strawberry'], True)
    # window
    b += rect(70, 80, 180, 170, 30, mix(C['sky'], C['white'], 0.4))
    # dispensing bay
    b += rect(80, 268, 160, 200, 24, mix(C['sky'], OUT, 0.25))
    b += rect(92, 266, 136, 30, 12, C['strawberry'])
    b += poly([(140, 294), (180, 294), (172, 330), (148, 330)], mix(C['white'], C['sky'], 0.4))
    # base and drip tray
    b += rect(4, 470, 312, 28, 12, C['strawberry'])
    b += '<path d="M36 478L284 478" stroke="%s" stroke-width="4" stroke-dasharray="10 12" stroke-linecap="round"/>' % C['white']
    # side columns: the power socket place on the left
    b += circ(50, 410, 10, C['mint'], True)
    b += rect(250, 330, 40, 110, 16, mix(C['strawberry'], C['white'], 0.5))
    # shadow and highlight
    b += rect(268, 120, 30, 340, 14, OUT, False, 'fill-opacity="0.08"')
    b += rect(22, 126, 14, 120, 7, C['white'], False, 'fill-opacity="0.9"')
    # a friendly machine face under the hopper
    b += face(160, 86, 1.3)
    return svg(320, 500, b)


def button(colour, symbol):
    b = circ(47, 47, 40, colour, True) + circ(47, 47, 30, mix(colour, C['white'], 0.3), False)
    b += ell(34, 30, 10, 6, C['white'], False, 'fill-opacity="0.8"')
    return svg(95, 95, b + symbol)


def flavors_button():
    b = circ(70, 70, 62, C['lemon'], True)
    b += ell(50, 92, 22, 20, C['apple']) + ell(90, 94, 22, 18, C['kiwi']) + ell(70, 62, 22, 20, C['grape'])
    b += ell(48, 62, 12, 12, C['blueberry']) + ell(94, 62, 13, 12, C['raspberry'])
    b += ell(46, 36, 14, 8, C['white'], False, 'fill-opacity="0.8"')
    return svg(140, 140, b)


def handle(up):
    # pivot at the hinge, lower left of the picture
    ang = -55 if up else 5
    x2, y2 = 20 + 92 * math.cos(math.radians(ang)), 100 + 92 * math.sin(math.radians(ang))
    b = '<path d="M20 100L%.1f %.1f" stroke="%s" stroke-width="22" stroke-linecap="round"/>' % (x2, y2, OUT)
    b += '<path d="M20 100L%.1f %.1f" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (x2, y2, C['white'])
    b += circ(x2, y2, 20, C['raspberry'], True) + circ(x2 - 6, y2 - 6, 6, C['white'], False, 'fill-opacity="0.8"')
    b += circ(20, 100, 14, C['strawberry'], True)
    return svg(140, 140, b)


# [SECTION] The kitchen, the bowl, the board and the belts
def background():
    # 9.7 x 15 units: past the play area on every side, so no phone shows bars
    b = rect(0, 0, 970, 1500, 0, mix(C['mint'], C['white'], 0.55), False)
    for y in range(0, 950, 90):
        for x in range((y // 90) % 2 * 45, 970, 90):
            b += rect(x + 4, y + 4, 82, 82, 10, mix(C['mint'], C['white'], 0.4), False)
    b += rect(0, 950, 970, 550, 0, mix(C['cone'], C['white'], 0.3), False)
    b += rect(0, 930, 970, 40, 0, C['conedark'], False)
    b += rect(0, 966, 970, 10, 0, OUT, False, 'fill-opacity="0.15"')
    return svg(970, 1500, b)


def panel_background():
    b = rect(0, 0, 970, 1500, 0, mix(C['lemon'], C['white'], 0.6), False)
    for x in range(0, 970, 120):
        b += rect(x, 0, 60, 1500, 0, mix(C['lemon'], C['white'], 0.45), False)
    b += rect(0, 610, 970, 890, 0, mix(C['cone'], C['white'], 0.15), False)
    for y in range(650, 1500, 110):
        b += '<path d="M0 %dL970 %d" stroke="%s" stroke-width="5" stroke-opacity="0.35"/>' % (y, y + 8, C['conedark'])
    return svg(970, 1500, b)


def cream_level():
    b = rect(3, 3, 164, 139, 18, mix(C['cream'], C['white'], 0.2), False)
    b += '<path d="M3 24Q45 4 85 24T167 24" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % mix(C['cream'], C['cone'], 0.4)
    return svg(170, 145, b)


def glass():
    return svg(170, 160, '<path d="M24 30Q30 14 52 12" fill="none" stroke="%s" stroke-opacity="0.9" stroke-width="10" '
               'stroke-linecap="round"/>' % C['white'] + circ(24, 52, 6, C['white'], False, 'fill-opacity="0.9"'))


def bowl():
    b = '<path d="M10 40L190 40Q186 118 100 122Q14 118 10 40Z" fill="%s" %s/>' % (C['sky'], S)
    b += ell(100, 40, 90, 16, mix(C['sky'], OUT, 0.2))
    b += '<path d="M30 62Q40 96 70 106" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-opacity="0.8"/>' % C['white']
    b += face(100, 82, 1.4)
    return svg(200, 130, b)


def mixture():
    return svg(170, 30, ell(85, 15, 80, 11, mix(C['strawberry'], C['cream'], 0.5), False))


def drop():
    return svg(24, 24, circ(12, 12, 10, mix(C['strawberry'], C['cream'], 0.5), False))


def board():
    b = rect(6, 6, 448, 288, 60, C['cone'])
    b += rect(24, 24, 412, 252, 48, mix(C['cone'], C['white'], 0.25), False)
    b += circ(410, 150, 14, mix(C['cone'], OUT, 0.3), True)
    for y in (90, 150, 210):
        b += '<path d="M60 %dQ200 %d 360 %d" fill="none" stroke="%s" stroke-width="4" stroke-opacity="0.4" stroke-linecap="round"/>' % (
            y, y - 10, y + 4, C['conedark'])
    return svg(460, 300, b)


def knife():
    b = '<path d="M14 70L46 70L46 190Q30 196 14 178Z" fill="%s" %s/>' % (mix(C['sky'], C['white'], 0.5), S)
    b += '<path d="M22 80L22 170" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-opacity="0.9"/>' % C['white']
    b += rect(10, 6, 40, 66, 16, C['raspberry'])
    b += circ(30, 24, 5, C['white'], False) + circ(30, 50, 5, C['white'], False)
    return svg(60, 200, b)


def belt(width, colour):
    b = rect(4, 4, width - 8, 52, 26, colour)
    for x in range(34, width - 20, 60):
        b += circ(x, 30, 10, mix(colour, C['white'], 0.5), True)
    return svg(width, 60, b)


def cut_line():
    return svg(16, 170, '<path d="M8 8L8 162" stroke="%s" stroke-width="6" stroke-dasharray="14 10" '
               'stroke-linecap="round" stroke-opacity="0.95"/>' % C['white'])


def list_background():
    return svg(640, 200, rect(6, 6, 628, 188, 40, mix(C['sky'], C['white'], 0.5)))


def arrow(left):
    pts_ = [(58, 20), (26, 45), (58, 70)] if left else [(32, 20), (64, 45), (32, 70)]
    return svg(90, 90, circ(45, 45, 38, C['lemon'], True) + poly(pts_, C['white']))


def chute():
    # the pipe the cut fruit drops down into the machine; the pieces wait inside it
    b = rect(8, -20, 84, 300, 0, mix(C['sky'], C['white'], 0.5))
    b += rect(2, 250, 96, 46, 16, C['strawberry'])
    b += rect(20, 0, 12, 240, 6, C['white'], False, 'fill-opacity="0.9"')
    return svg(100, 300, b)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'assets', 'art', 'machine')
    os.makedirs(out, exist_ok=True)
    files = {}
    names = {'apple': 'apple', 'kiwi': 'kiwi', 'pineapple': 'pineapple', 'blueberry': 'blueberry', 'grape': 'grape',
             'raspberry': 'raspberry'}
    for kind in names:
        for k, s in enumerate(slices(kind)):
            files['%s_%d' % (kind, k + 1)] = s
        files['small_' + kind] = small(kind)
        files['cream_' + kind] = machine_cream(FLAVOURS[kind])
        files['icecream_' + kind] = cone_cream(FLAVOURS[kind])
    for i in range(len(CONES)):
        files['cone_%d_front' % i] = cone_front(i)
        files['cone_%d_back' % i] = cone_back(i)
    files['cone_empty'] = cone_empty()
    files['body'] = machine_body()
    files['on'] = button(C['kiwi'], poly([(38, 30), (66, 47), (38, 64)], C['white']))
    files['off'] = button(C['apple'], rect(33, 33, 28, 28, 5, C['white']))
    files['power_idle'] = button(mix(C['white'], OUT, 0.25), '')
    files['power_lamp'] = button(C['lemon'], circ(47, 47, 12, C['white'], True))
    files['flavors'] = flavors_button()
    files['handle_up'] = handle(True)
    files['handle_down'] = handle(False)
    files['chute'] = chute()
    files['background'] = background()
    files['panel_background'] = panel_background()
    files['cream_level'] = cream_level()
    files['glass'] = glass()
    files['bowl'] = bowl()
    files['mixture'] = mixture()
    files['drop'] = drop()
    files['board'] = board()
    files['knife'] = knife()
    files['fruit_belt'] = belt(700, C['orange'])
    files['cone_belt'] = belt(420, mix(C['sky'], OUT, 0.2))
    files['cut_line'] = cut_line()
    files['list_background'] = list_background()
    files['arrow_left'] = arrow(True)
    files['arrow_right'] = arrow(False)
    for name, text in files.items():
        with open(os.path.join(out, name + '.svg'), 'w') as fh:
            fh.write(text)
    print('machine_art: %d pictures' % len(files))


if __name__ == '__main__':
    main()
