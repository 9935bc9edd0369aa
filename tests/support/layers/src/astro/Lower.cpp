// A lower layer that includes a header of a higher one: the layer check must refuse it.
#include "astro/Lower.hpp"
#include "cli/Higher.hpp"
