#pragma once
// A higher layer's header, included from below by astro/Lower.cpp.
#include "astro/Lower.hpp"
