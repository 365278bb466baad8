#!/usr/bin/env python3
# Usage: tools/bleed_background.py PICTURE.svg TOP_COLOUR BOTTOM_COLOUR  (rewrites the file)
# Makes a 2:3 background (667 x 1000) reach past the play area: 150 px more on
# each side and 250 above and below (a 20:9 phone shows 2.4 units). The sides show the same picture stretched
# across (its bands line up with the middle's); the top and bottom continue its
# edge colours.
import re, sys
path, top, bottom = sys.argv[1], sys.argv[2], sys.argv[3]
s = open(path).read()
m = re.match(r'<svg[^>]*viewBox="0 0 667 1000">\n?(.*)</svg>\s*$', s, re.S)
assert m, path
body = m.group(1).strip()
defs = ''
d = re.match(r'(<defs>.*?</defs>)(.*)', body, re.S)
if d:
    defs, body = d.group(1), d.group(2)
out = ('<svg xmlns="http://www.w3.org/2000/svg" width="967" height="1500" viewBox="0 0 967 1500">\n' + defs +
       '<rect width="967" height="1500" fill="%s"/><rect y="1250" width="967" height="250" fill="%s"/>' % (top, bottom) +
       '<g transform="translate(0 250) scale(1.4498 1)">' + body + '</g>' +
       '<g transform="translate(150 250)">' + body + '</g>\n</svg>\n')
open(path, 'w').write(out)
print(path, len(out))
