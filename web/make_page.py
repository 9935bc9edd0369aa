#!/usr/bin/env python3
"""Writes the self-contained web page: the template with the @font-face rules and the program
(its compiled code as base64 in an element of its own, then the script that runs it).

The code stays out of the script because the browser's script compiler scans every character of
a script, about 50 ms for the 400 KB of base64 text here; the page's script reads it from the
element instead (web/page.js, instantiateWasm).

Usage: make_page.py TEMPLATE.html FONTS.css CODE.wasm SCRIPT.js OUTPUT.html
"""

import base64
import sys


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    template, fonts, code, script, output = argv[1:]
    with open(template, encoding="utf-8") as f:
        page = f.read()
    with open(fonts, encoding="utf-8") as f:
        font_faces = f.read()
    with open(code, "rb") as f:
        code_text = base64.b64encode(f.read()).decode("ascii")
    with open(script, encoding="utf-8") as f:
        script_text = f.read()
    if "</script" in script_text.lower():
        sys.exit(f"{script}: contains </script, which would end the page's script early")
    for mark in ("@FONT_FACES@", "@PROGRAM@"):
        if page.count(mark) != 1:
            sys.exit(f"{template}: {mark} must occur exactly once")
    program = (f'<script id="code" type="application/wasm">{code_text}</script>\n'
               f"<script>\n{script_text}</script>")
    page = page.replace("@FONT_FACES@", font_faces).replace("@PROGRAM@", program)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main(sys.argv)
