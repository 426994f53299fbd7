#pragma once

#include <cmath>

namespace nb {

// Visual Basic's rounding: to the nearest integer, halves to the even neighbour.
inline double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

} // namespace nb
