#pragma once

#include <QtGlobal>

#include <span>

namespace nb {

// One window icon, size x size pixels of ARGB32 (straight alpha), row by row.
struct IconPixels {
    int size;
    const quint32* argb;
};

// The program's window icons (32, 64 and 256 pixels), converted from packaging/icons at
// build time so that start-up decodes no image.
std::span<const IconPixels> programIconPixels();

} // namespace nb
