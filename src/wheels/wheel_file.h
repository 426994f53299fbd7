#pragma once

#include "wheels/wheel.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace nb {

// The wheel file: plain UTF-8 text, LF line ends (CR LF read too), one field per line in
// this order, then one ticket per line, its numbers separated by blanks:
//
//   Numbrava wheel 1
//   numbers: 1 2 3 4 5 6 7 8 9 10
//   keys: 7
//   ticket size: 6
//   guarantee: 3 if 3
//   tickets: 14
//   1 2 3 7 8 9
//   ...
//
// "keys:" may be empty. The reader refuses, with the reason, a file that is not of this
// form: a number out of 1..99 or repeated, a request that checkRequest() refuses, a ticket
// of the wrong size, with a number that is not among the player's numbers or without a
// key, fewer or more tickets than the count says. Blank lines after the last ticket are
// allowed.
struct WheelFileResult {
    std::optional<Wheel> wheel;
    QString error; // why the file was refused, when wheel is empty
};

constexpr int MaxWheelFileTickets = 1'000'000;

WheelFileResult parseWheel(const QByteArray& bytes);
QByteArray formatWheel(const Wheel& wheel);

// A file of at most 64 MiB that is a regular file.
WheelFileResult readWheelFile(const QString& path);
// Written whole through saveWholeFile() (a failed write leaves an old file intact); false with
// the reason in `error` when the file could not be written.
bool writeWheelFile(const QString& path, const Wheel& wheel, QString* error = nullptr);

// The tickets as CSV (UTF-8, CR LF): "Ticket,Number 1,...,Number k", then one row per ticket.
QByteArray wheelCsv(const Wheel& wheel);
bool writeWheelCsv(const QString& path, const Wheel& wheel, QString* error = nullptr);

// Writes `bytes` to `path` through saveFileBytes(); refuses a path that exists and is not a
// regular file.
bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Numbers separated by blanks: "1 2 3"; parseNumberList() gives nullopt for anything else
// than whole numbers 0..999 separated by blanks or tabs.
QString numberListText(const std::vector<int>& numbers);
std::optional<std::vector<int>> parseNumberList(const QString& text);

} // namespace nb
