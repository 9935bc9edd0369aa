# Puts the @font-face rules into the page's template: cmake -DTEMPLATE= -DFONTS= -DOUTPUT= -P
file(READ "${TEMPLATE}" page)
file(READ "${FONTS}" fonts)
string(REPLACE "@FONT_FACES@" "${fonts}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
