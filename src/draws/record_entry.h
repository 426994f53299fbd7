#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace nb {

class DateService;
class Platform;
struct SharedState;

// The New row of the database screen as the checks see it: the date box's text and the
// texts of the number boxes in use (InNum(0) first). Missing boxes count as empty.
struct EntryRow {
    QString date;
    QStringList numbers;
};

enum class EntryResult {
    Nothing,   // refused or nothing to add; any message has been shown
    BadDate,   // the date box holds no date; the message is shown, focus belongs there
    Appended,  // a new record is the last row
    Corrected, // the correction ended (stored, or failed past its checks): refresh
};

// Advances the automatic date alternation and returns the date for the New row: the last
// record's date plus the step, or today with no records (or no readable date there).
QDate nextDrawDate(SharedState& state, const DateService& dates);

// The box whose value says whether the row holds a record at all: the second number box,
// or the first when a draw has a single number.
int presenceBoxIndex(const SharedState& state);

// The Add Record button: nothing to add, a correction to store, or a record to append
// (which marks the draws as changed before any further check).
EntryResult addRecord(SharedState& state, Platform& platform, const EntryRow& row,
                      const std::function<void()>& beforeAppend = {});

// Checks the row and appends it as record RecCount + 1, then recounts the numbers.
// `beforeAppend` runs once the checks have passed, while RecCount is still the old count
// (the screen grows its grid there).
EntryResult addDrawRecord(SharedState& state, Platform& platform, const EntryRow& row,
                          const std::function<void()>& beforeAppend = {});

// The number in a box, for the checks; nullopt when the text is not a number at all.
std::optional<double> boxNumber(const QString& text);

// Checks the number boxes in use, in order, and shows the message of the first failure:
// a missing number, one above DbHighNum, one below 1 (a correction words the first two
// its own way). On success `values` holds the numbers.
enum class NumberCheck { Ok, Refused, NotANumber };
NumberCheck checkNumbers(const SharedState& state, Platform& platform, const EntryRow& row, bool correcting,
                         QList<double>& values);

// The date box's text as a date; shows the date message when it is none.
QDate checkedEntryDate(Platform& platform, const QString& text);

} // namespace nb
