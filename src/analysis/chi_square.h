#pragma once

namespace nb {

// The regularised upper incomplete gamma function Q(a, x) = Γ(a, x) / Γ(a), a > 0, x >= 0.
double upperGammaQ(double a, double x);

// Chance that χ² with `df` degrees of freedom reaches at least `x2`.
double chiSquarePValue(double x2, int df);

} // namespace nb
