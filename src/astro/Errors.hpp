#pragma once
// The one error the astronomy raises. It carries no text for the user: the layer that shows an
// error names it in German (platform::MessageOf).

#include <stdexcept>

namespace astro {

// An invalid floating-point operation: a value without a real result (the arcsine beyond ±1) or
// a truncation beyond the 64-bit integers (NaN among them).
class InvalidOperation : public std::domain_error {
public:
    InvalidOperation() : std::domain_error("invalid floating-point operation") {}
};

} // namespace astro
