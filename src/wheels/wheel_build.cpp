/*
 * Runs a request through check, cache, search and relabelling, and stops with `error` set as soon
 * as one of the checks or the search refuses. Cache trouble goes to `cacheProblem` instead and
 * never stops the build.
 */
#include "wheels/wheel_build.h"

#include "wheels/wheel_cache.h"

namespace nb {

WheelBuild buildWheel(const WheelRequest& request, SearchOptions options, const QString& cachePath)
{
    WheelBuild build;
    build.error = checkRequest(request);
    if (!build.error.isEmpty())
        return build;
    const DesignShape shape = designShape(request);
    build.error = searchRefusal(shape);
    if (!build.error.isEmpty())
        return build;

    std::size_t cachedSize = 0;
    // When t == k, m equals k as well, so every k-subset must be a ticket and a cached design
    // could not save any.
    if (!cachePath.isEmpty() && shape.t < shape.k) {
        const DesignCache cache = readDesignCache(cachePath);
        build.cacheProblem = cache.error;
        if (const std::optional<std::vector<Ticket>> cached = cachedDesign(cache, shape)) {
            options.start = *cached;
            cachedSize = cached->size();
        }
    }
    const SearchResult found = searchDesign(shape, options);
    build.bound = found.bound;
    build.stopped = found.stopped;
    if (!found.error.isEmpty()) {
        build.error = found.error;
        return build;
    }
    build.fromCache = cachedSize > 0 && found.tickets.size() == cachedSize;
    // Written only when the shape was not cached or the search found fewer tickets; an equal size
    // leaves the file alone.
    if (!cachePath.isEmpty() && shape.t < shape.k && (cachedSize == 0 || found.tickets.size() < cachedSize)) {
        QString why;
        if (!storeDesign(cachePath, shape, found.tickets, &why))
            build.cacheProblem = QStringLiteral("The design cache could not be written: %1").arg(why);
    }
    build.wheel = wheelFromDesign(request, found.tickets);
    return build;
}

} // namespace nb
