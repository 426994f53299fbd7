/*
 * Turns a χ² statistic into a p-value by way of the regularised upper incomplete gamma function.
 * chiSquarePValue halves both its arguments and passes them to upperGammaQ, which compares x with
 * a + 1 and takes the power series or the continued fraction, whichever converges quickly there.
 */
#include "analysis/chi_square.h"

#include <cmath>
#include <limits>

namespace nb {

namespace {

constexpr int MaxIterations = 500;
constexpr double Epsilon = 1e-15;

// P(a, x) by its power series; converges quickly for x < a + 1.
double lowerSeries(double a, double x)
{
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < MaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * Epsilon)
            break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz); converges quickly for x >= a + 1.
double upperFraction(double a, double x)
{
    // Replaces a denominator that comes too close to zero; its reciprocal is still a finite
    // double.
    const double tiny = std::numeric_limits<double>::min() / Epsilon;
    double b = x + 1.0 - a;
    double c = 1.0 / tiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < MaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::abs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::abs(c) < tiny)
            c = tiny;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1.0) < Epsilon)
            break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

double upperGammaQ(double a, double x)
{
    // Written as a negation so that a NaN `a` is refused as well.
    if (!(a > 0) || std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (x <= 0)
        return 1.0;
    // The series yields P, so Q is its complement.
    if (x < a + 1.0)
        return 1.0 - lowerSeries(a, x);
    return upperFraction(a, x);
}

double chiSquarePValue(double x2, int df)
{
    if (df < 1)
        return std::numeric_limits<double>::quiet_NaN();
    // With x2 = 10 and df = 4 this is Q(2, 5), about 0.040.
    return upperGammaQ(df / 2.0, x2 / 2.0);
}

} // namespace nb
