#include "shell/binomial.h"

#include <algorithm>
#include <limits>

namespace nb {

std::uint64_t binomial(int n, int r)
{
    if (r < 0 || n < 0 || r > n)
        return 0;
    r = std::min(r, n - r);
    // Multiplying before dividing stays exact: the running value is C(n - r + i, i).
    unsigned __int128 value = 1;
    for (int i = 1; i <= r; ++i) {
        value = value * unsigned(n - r + i) / unsigned(i);
        if (value > std::numeric_limits<std::uint64_t>::max())
            return std::numeric_limits<std::uint64_t>::max();
    }
    return std::uint64_t(value);
}

} // namespace nb
