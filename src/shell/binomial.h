#pragma once

#include <cstdint>

namespace nb {

// C(n, r), exact; UINT64_MAX when it does not fit in 64 bits; 0 when r < 0 or r > n.
std::uint64_t binomial(int n, int r);

} // namespace nb
