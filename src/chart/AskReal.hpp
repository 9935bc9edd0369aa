#pragma once
// Asking for a real number in the input dialog.

#include <string>

#include "astro/Real.hpp"
#include "graphics/GraphCore.hpp"

namespace ChartAxes {

// Asks until the answer reads as a number; a decimal comma is accepted.
void AskReal(GraphCore::Graphics& graphics, const std::string& Prompt, std::string& AnswerText,
             Real& Value);

} // namespace ChartAxes
