#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace nb {

// A file as it was read or written: enough to tell later whether the file on disk is still
// that one, or another program has saved over it since.
struct FileVersion {
    QString path;        // the path it was read from or written to
    bool exists = false; // false: there was no file at the path
    qint64 size = 0;
    qint64 modified = 0; // modification time, nanoseconds since 1970
    QByteArray hash;     // SHA-256 of the contents

    // Whether the file at `path` is this version now: the same size, time and contents
    // (or, for a version that did not exist, still no file).
    bool isOnDisk() const;
    bool isOnDisk(const QString& path) const;
};

// The version of what was just read from the open file `fd`.
FileVersion versionOfRead(const QString& path, int fd, const QByteArray& bytes);

// Keeps this program's other saves out of the folder of `path` while it lives. The command
// line holds it from reading a file to writing it back; every save holds it from its checks
// to its rename. A process may hold it more than once; another one waits up to ten seconds.
class FolderLock {
public:
    explicit FolderLock(const QString& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another program kept the folder locked for the whole wait. A folder that
    // cannot be locked at all (a file system without locks) does not stop a save.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QString m_folder;
    bool m_held = false;
    QString m_error;
};

// What a save did.
struct SaveResult {
    bool ok = false;
    QString error;       // why the file was not written, in plain words
    QString notice;      // written, and something the user should hear of (the owner changed)
    FileVersion written; // the file as written

    explicit operator bool() const { return ok; }
};

// Why a save to `path` would be refused before anything is written, or empty: the folder
// must exist, and a file already there must be a regular file with one name (hard links
// would be parted from it) that may be written; a read-only file is refused even for root.
QString saveRefusal(const QString& path);

// Replaces the file at `path` (through a symbolic link, its target) by `bytes`, whole or not
// at all. The bytes go to a temporary file beside it, which takes the old file's mode and,
// where the process may, its owner; it is synced and checked, then renamed over the old
// file. With `expected`, the file on disk must still be that version, or nothing is
// replaced. Temporaries of earlier saves of the same file that were killed are removed.
// On any failure the old file stays as it was and `error` says why.
SaveResult saveFileBytes(const QString& path, const QByteArray& bytes,
                         const std::optional<FileVersion>& expected = std::nullopt);

// The cause of a failed system call, in the system's words.
QString systemError(int error);

} // namespace nb
