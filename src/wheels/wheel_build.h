#pragma once

#include "wheels/wheel.h"
#include "wheels/wheel_bound.h"
#include "wheels/wheel_search.h"

#include <QString>

namespace nb {

// One build of a wheel as a window or the command line asks for it: the request checked,
// the cache read, the search run from the cached design, a better design written back to
// the cache, and the design relabelled onto the player's numbers with the keys added.
// Run it off the user-interface thread; `options` carries the time, seed, stop flag and
// progress callback (its `start` is filled from the cache). Prove the result with
// proveWheel() on the tickets as shown.
struct WheelBuild {
    Wheel wheel;          // empty tickets when `error` is set
    LowerBound bound;     // for the design on the numbers other than the keys
    QString error;        // why nothing was built (bad request, shape too large)
    QString cacheProblem; // the cache could not be read or written: the wheel stands, say it
    bool fromCache = false; // the cached design was not improved on
    bool stopped = false;
    bool reachedBound() const
    {
        return bound.kind != LowerBound::Kind::None && wheel.tickets.size() == bound.value;
    }
};

// `cachePath` empty: no cache.
WheelBuild buildWheel(const WheelRequest& request, SearchOptions options, const QString& cachePath);

} // namespace nb
