// A lower layer that includes a header of a higher one, and one of Qt: the layer check must
// refuse both.
#include "astro/Lower.hpp"
#include "cli/Higher.hpp"

#include <QString>
