#pragma once
// Asking for a real number in the input dialog.

#include <string>

#include "astro/ParameterRanges.hpp"
#include "astro/Real.hpp"
#include "graphics/GraphCore.hpp"

namespace NumberInput {

// Asks until the answer reads as a number within the range of `parameter` (in the unit the
// range gives); a decimal comma is accepted. A rejected answer gets a hint as running text on
// the main window, which stays while the question is asked again and is gone when this returns.
void AskReal(GraphCore::Graphics& graphics, const std::string& Prompt, std::string& AnswerText,
             Real& Value, ParameterRanges::Parameter parameter);

} // namespace NumberInput
