/*
 * Gives the German Windows-1252 text for any exception: a fixed name for the astronomy's invalid
 * operation, else its what().
 */
#include "platform/Errors.hpp"

#include "astro/Errors.hpp"
#include "text/TextCode.hpp"

namespace platform {

std::string MessageOf(const std::exception& error) {
    if (dynamic_cast<const astro::InvalidOperation*>(&error) != nullptr) {
        return text::Cp1252("Ungültige Gleitkommaoperation");
    }
    return error.what();
}

} // namespace platform
