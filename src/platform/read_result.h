#pragma once

#include <QString>

namespace nb {

// What a reader reports: whether it read the file and, when not, why. `fault` is for the
// code that acts on it; `reason`, where the reader has words for it, says what it found
// (the import preview and the command line show it). The message a user sees is chosen
// by whoever shows it.
struct ReadResult {
    enum class Fault {
        None,
        CannotRead,   // missing, a folder, unreadable, not a regular file, too large
        NotThisKind,  // read, but not a file of this kind, or damaged
        BeyondLimits, // a file of this kind with a shape beyond what the program holds
    };

    Fault fault = Fault::None;
    QString reason;

    static ReadResult failed(Fault fault, const QString& reason = {}) { return ReadResult{fault, reason}; }

    bool ok() const { return fault == Fault::None; }
    explicit operator bool() const { return ok(); }
};

} // namespace nb
