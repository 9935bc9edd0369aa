#!/usr/bin/env python3
"""Writes the fonts of the web page as JSON (family, weight and the WOFF file as base64): each
font file cut down to the characters of Windows-1252 (the program's text encoding), so that the
page draws its text with the same fonts as the desktop without any file beside it. The page
hands them to the browser from memory (web/page.js, loadFonts).

Usage: embed_fonts.py OUTPUT.json FAMILY:WEIGHT:FILE ...
"""

import base64
import io
import json
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def windows_1252_characters():
    characters = set()
    for byte in range(0x20, 0x100):
        try:
            characters.add(ord(bytes([byte]).decode("cp1252")))
        except UnicodeDecodeError:
            pass  # the five bytes that Windows-1252 leaves undefined
    return sorted(characters)


def subset_woff(path, characters):
    options = subset.Options()
    options.flavor = "woff"  # zlib-compressed; WOFF2 would need brotli
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True  # the browser's rasteriser uses the hints as the desktop's does
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff"
    font.save(out)
    return out.getvalue()


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    characters = windows_1252_characters()
    faces = []
    for font_argument in argv[2:]:
        family, weight, path = font_argument.split(":", 2)
        data = base64.b64encode(subset_woff(path, characters)).decode("ascii")
        faces.append({"family": family, "weight": weight, "woff": data})
    with open(argv[1], "w", encoding="ascii") as out:
        json.dump(faces, out)


if __name__ == "__main__":
    main(sys.argv)
