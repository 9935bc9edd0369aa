#!/usr/bin/env python3
"""Writes the self-contained web page: the template with the program in place of @PROGRAM@ (the
fonts, from embed_fonts.py, and the compiled code as base64, each in an element of its own, then
the script that runs them).

Fonts and code stay out of the script because the browser's script compiler scans every
character of a script, about 50 ms for the 400 KB of base64 text of the code; and out of CSS
because a font's data URL goes through the browser's loader, which waits behind the page's
layout. The page's script reads both from their elements (web/page.js).

Usage: make_page.py TEMPLATE.html FONTS.json CODE.wasm SCRIPT.js OUTPUT.html
"""

import base64
import sys


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    template, fonts, code, script, output = argv[1:]
    with open(template, encoding="utf-8") as f:
        page = f.read()
    with open(fonts, encoding="ascii") as f:
        font_list = f.read()
    with open(code, "rb") as f:
        code_text = base64.b64encode(f.read()).decode("ascii")
    with open(script, encoding="utf-8") as f:
        script_text = f.read()
    if "</script" in script_text.lower():
        sys.exit(f"{script}: contains </script, which would end the page's script early")
    if page.count("@PROGRAM@") != 1:
        sys.exit(f"{template}: @PROGRAM@ must occur exactly once")
    program = (f'<script id="fonts" type="application/json">{font_list}</script>\n'
               f'<script id="code" type="application/wasm">{code_text}</script>\n'
               f"<script>\n{script_text}</script>")
    page = page.replace("@PROGRAM@", program)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main(sys.argv)
