#!/usr/bin/env python3
"""Writes the @font-face rules of the web page: each font file cut down to the characters of
Windows-1252 (the program's text encoding), stored as WOFF and embedded as base64, so that the
page draws its text with the same fonts as the desktop without any file beside it.

Usage: embed_fonts.py OUTPUT.css FAMILY:WEIGHT:FILE ...
"""

import base64
import io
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
    rules = []
    for font_argument in argv[2:]:
        family, weight, path = font_argument.split(":", 2)
        data = base64.b64encode(subset_woff(path, characters)).decode("ascii")
        rules.append(
            "@font-face{font-family:\"%s\";font-weight:%s;font-style:normal;"
            "src:url(data:font/woff;base64,%s) format(\"woff\");}" % (family, weight, data))
    with open(argv[1], "w", encoding="ascii") as css:
        css.write("\n".join(rules) + "\n")


if __name__ == "__main__":
    main(sys.argv)
