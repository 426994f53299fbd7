#pragma once

#include "wheels/wheel.h"

#include <QString>

#include <optional>
#include <vector>

namespace nb {

// The designs this machine found, so a later build starts from the best known here. The
// file (UTF-8, LF) holds one block per shape, the smallest design found for it:
//
//   Numbrava design cache 1
//   design 22 6 3 3 77        <- v k t m, then the count of tickets that follow
//   1 2 3 4 5 6
//   ...
//
// Tickets are on 1..v. The searches check a design from here before starting from it, so
// a wrong one costs time, never a wrong wheel.
struct CachedDesign {
    DesignShape shape;
    std::vector<Ticket> tickets;
};

struct DesignCache {
    std::vector<CachedDesign> designs; // what could be read, up to a damaged part
    QString error;                     // why reading stopped early; empty when the file was whole or missing
};

// A missing file is an empty cache.
DesignCache readDesignCache(const QString& path);
DesignCache parseDesignCache(const QByteArray& bytes);
QByteArray formatDesignCache(const DesignCache& cache);

// The cached design of `shape`, if any.
std::optional<std::vector<Ticket>> cachedDesign(const DesignCache& cache, const DesignShape& shape);

// Keeps `tickets` for `shape` unless the cache holds a design as small; the file is read
// again first (another window may have added to it) and written whole through
// saveFileBytes(), under the folder's lock.
// A damaged part of the old file is dropped. False with the reason when writing failed.
bool storeDesign(const QString& path, const DesignShape& shape, const std::vector<Ticket>& tickets,
                 QString* error = nullptr);

} // namespace nb
