#pragma once

#include "games/game_draws.h"
#include "platform/file_save.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace nb {

// The .draws file: a game database as a UTF-8 text table that a spreadsheet opens. A few
// lines beginning with '#' name the format, the game and its rules, then comes a
// comma-separated table with one line per draw:
//
//   # numbrava draws 1
//   # game: Powerball
//   # shape: 5/69+1/26
//   # title: Powerball since 2015
//   # auto-date: 2 2 3
//   Date,1,2,3,4,5,B1
//   2024-01-03,12,34,45,56,67,7
//   ,3,9,18,21,60,11
//
// - The version line comes first. A file of version 1.x is read by every reader of
//   version 1: a later minor version may add '#' lines (unknown keys are skipped) and
//   columns after the known ones (their fields are skipped); version 2 would be refused.
// - `shape` is the game's rules as parseShape() reads them, so a file keeps its own rules
//   whatever the presets say later; `game` is its name (the shape when empty), `title` the
//   database's title, `auto-date` the dating rule's three steps (add, days, next). Only
//   `shape` must be there.
// - The columns are Date, the main numbers 1..K and the bonus numbers B1..BB (a separate
//   pool's or the supplementaries), one number each, in the order drawn or entered. A date
//   is yyyy-mm-dd, or empty for a draw without one.
// - A '#' line whose value holds a comma or a double quote is written between double
//   quotes, a quote doubled, as a spreadsheet writes a field: `"# title: Lotto, Saturday"`.
// - Lines end in CR LF (LF and CR are read too); blank lines, and lines of commas only (a
//   spreadsheet's empty rows), are skipped. A spreadsheet's padding of the '#' lines with
//   commas and a byte-order mark are taken.
inline constexpr char GameDrawsSuffix[] = "draws";

// The result of reading: the draws, or why the file was refused and on which line.
struct GameDrawsRead {
    std::optional<GameDraws> draws;
    QString error; // empty when read
    int line = 0;  // the line at fault (1-based); 0 when no one line is

    // "line 12: number 70 is outside 1..69", or the error alone.
    QString message() const;
};

GameDrawsRead readGameDraws(const QByteArray& bytes);
// Through the one reader of whole files (a pipe, a folder or a huge file is refused);
// `version` takes the file as read, for the check before saving over it.
GameDrawsRead readGameDrawsFile(const QString& path, FileVersion* version = nullptr);

// Writes the whole database through the one text writer (saveFileBytes): a failure leaves any
// old file whole. Draws the reader would refuse (outside their pools, a date beyond year
// 9999) are never written. False with the reason in `error` when nothing was written.
// Given `expected`, the file on disk must still be that version (else nothing is written);
// `written` takes the version written.
bool writeGameDrawsFile(const GameDraws& draws, const QString& path, QString* error = nullptr,
                        const std::optional<FileVersion>& expected = std::nullopt, FileVersion* written = nullptr);

// The draws as a results table (the export): the "# game:" and "# shape:" lines, which
// the results reader takes back, then the column line `Date,1,...,K,B1,...,BB` and one
// line a draw.
bool writeGameDrawsTable(const GameDraws& draws, const QString& path, QString* error = nullptr);

// A name or title as the file keeps it: line breaks become blanks, outer blanks go. An
// empty game name is kept as the shape.
QString storedHeaderText(const QString& text);

// True for a name ending in .draws (any case).
bool isGameDrawsFileName(const QString& path);

} // namespace nb
