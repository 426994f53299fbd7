#include "platform/file_save.h"

#include "platform/system_calls.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nb {

namespace {

// What a temporary of a save is called: the file's name, six random letters or digits,
// and this ending, so that a later save finds what a killed one left behind.
const QByteArray TemporaryEnding = ".saving";
constexpr int TemporaryRandomLength = 6;
constexpr int LockWaitMs = 10'000;

qint64 nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

QByteArray hashOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray native(const QString& path)
{
    return QFileInfo(path).absoluteFilePath().toLocal8Bit();
}

// The file a save writes: a symbolic link is followed, so that the link stays.
QString saveTarget(const QString& path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        target = info.symLinkTarget();
    }
    return target;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString userName(uid_t uid)
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("user %1").arg(uid);
}

bool isTemporaryOf(const QByteArray& name, const QByteArray& base)
{
    if (name.size() != base.size() + 1 + TemporaryRandomLength + TemporaryEnding.size()
        || !name.startsWith(base + '.') || !name.endsWith(TemporaryEnding))
        return false;
    for (qsizetype i = base.size() + 1; i < base.size() + 1 + TemporaryRandomLength; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A save killed before its rename leaves its temporary behind; only temporaries of this
// file made before this save began are removed, and only under the folder's lock.
void removeStaleTemporaries(const QByteArray& folder, const QByteArray& base, qint64 saveStart)
{
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isTemporaryOf(name, base))
            continue;
        struct stat info {};
        if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && nanoseconds(info.st_mtim) < saveStart)
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

QByteArray randomTemporaryName(const QByteArray& base)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = base + '.';
    for (int i = 0; i < TemporaryRandomLength; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name + TemporaryEnding;
}

// The file being written: anonymous (O_TMPFILE) until it is linked under a temporary
// name, so that a save killed while writing leaves nothing behind.
struct Temporary {
    int fd = -1;
    QByteArray path; // empty while anonymous

    ~Temporary()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
};

bool anonymousFilesWork()
{
    // Linking an anonymous file needs its /proc name (linkat with AT_EMPTY_PATH needs a
    // privilege).
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    return procMounted;
}

// Opens the temporary in `folder`; errno is set when it fails.
bool openTemporary(SystemCalls& calls, const QByteArray& folder, const QByteArray& base, Temporary& temp)
{
    if (anonymousFilesWork()) {
        temp.fd = calls.open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (temp.fd >= 0)
            return true;
        // A file system without anonymous files says so in one of these ways.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray path = folder + '/' + randomTemporaryName(base);
        temp.fd = calls.open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (temp.fd >= 0) {
            temp.path = path;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Gives the anonymous temporary a name beside the file.
bool nameTemporary(SystemCalls& calls, const QByteArray& folder, const QByteArray& base, Temporary& temp)
{
    if (!temp.path.isEmpty())
        return true;
    const QByteArray procName = "/proc/self/fd/" + QByteArray::number(temp.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray path = folder + '/' + randomTemporaryName(base);
        if (calls.linkat(AT_FDCWD, procName.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0) {
            temp.path = path;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool writeAll(SystemCalls& calls, int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls.write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// The old file's owner and mode go to the new one. Only a changed owner that could not be
// kept is a notice; a mode that could not be kept fails the save.
bool keepOwnerAndMode(SystemCalls& calls, int fd, const struct stat& old, const QString& name, QString& notice)
{
    struct stat mine {};
    if (::fstat(fd, &mine) != 0)
        return false;
    if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)
        && calls.fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Without the right to give the file away, the group may still be kept.
        if (mine.st_gid != old.st_gid)
            calls.fchown(fd, uid_t(-1), old.st_gid);
        if (mine.st_uid != old.st_uid)
            notice = QStringLiteral("%1 now belongs to %2; it belonged to %3.")
                         .arg(name, userName(mine.st_uid), userName(old.st_uid));
    }
    return calls.fchmod(fd, old.st_mode & 0777) == 0;
}

// Makes the rename itself durable. The new file is in place by then, so a failure here
// cannot keep the old one and is not reported as if it had.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The folders this process has locked: a save inside the command line's read-modify-write
// must not wait for its own lock.
struct HeldFolder {
    int fd = -1;
    int count = 0;
};
std::mutex s_heldMutex;
std::map<QString, HeldFolder> s_held;

} // namespace

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileVersion versionOfRead(const QString& path, int fd, const QByteArray& bytes)
{
    FileVersion version;
    version.path = path;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return version;
    version.exists = true;
    version.size = info.st_size;
    version.modified = nanoseconds(info.st_mtim);
    version.hash = hashOf(bytes);
    return version;
}

bool FileVersion::isOnDisk() const
{
    return isOnDisk(path);
}

bool FileVersion::isOnDisk(const QString& onPath) const
{
    const QByteArray name = native(onPath);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return !exists && errno == ENOENT;
    if (!exists || !S_ISREG(info.st_mode) || info.st_size != size || nanoseconds(info.st_mtim) != modified)
        return false;
    // Same size and time: the contents decide (a save within the clock's tick, a touch).
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    while (true) {
        const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), n));
        total += n;
    }
    ::close(fd);
    return total == size && hash.result() == this->hash;
}

FolderLock::FolderLock(const QString& path) : m_folder(folderOf(saveTarget(path)))
{
    {
        std::lock_guard guard(s_heldMutex);
        const auto held = s_held.find(m_folder);
        if (held != s_held.end()) {
            ++held->second.count;
            m_held = true;
            return;
        }
    }
    const int fd = ::open(native(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the save itself will say what is wrong with the folder
    for (int waited = 0;; waited += 10) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd); // no locks on this file system
            return;
        }
        if (waited >= LockWaitMs) {
            ::close(fd);
            m_error = QStringLiteral("another program kept its folder locked for ten seconds");
            return;
        }
        QThread::msleep(10);
    }
    std::lock_guard guard(s_heldMutex);
    s_held[m_folder] = HeldFolder{fd, 1};
    m_held = true;
}

FolderLock::~FolderLock()
{
    if (!m_held)
        return;
    std::lock_guard guard(s_heldMutex);
    const auto held = s_held.find(m_folder);
    if (held == s_held.end() || --held->second.count > 0)
        return;
    ::close(held->second.fd); // releases the lock
    s_held.erase(held);
}

QString saveRefusal(const QString& path)
{
    const QString target = saveTarget(path);
    const QByteArray name = native(target);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno != ENOENT)
            return systemError(errno);
        // A new file: its folder must be there.
        struct stat folder {};
        if (::stat(native(folderOf(target)).constData(), &folder) != 0)
            return systemError(errno);
        if (!S_ISDIR(folder.st_mode))
            return systemError(ENOTDIR);
        return QString();
    }
    if (S_ISDIR(info.st_mode))
        return systemError(EISDIR);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    if (info.st_nlink > 1)
        return QStringLiteral("it has %1 hard links, which a save would part from it; save it under another name")
            .arg(info.st_nlink);
    // Root may write anything: a file nobody may write is read-only for root too.
    if ((info.st_mode & 0222) == 0)
        return QStringLiteral("it is read-only");
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        return systemError(errno);
    return QString();
}

SaveResult saveFileBytes(const QString& path, const QByteArray& bytes, const std::optional<FileVersion>& expected)
{
    SaveResult result;
    const auto fail = [&result](const QString& why) {
        result.error = why;
        return result;
    };
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 start = nanoseconds(now);

    const QString target = saveTarget(path);
    const FolderLock lock(target);
    if (!lock.ok())
        return fail(lock.error());
    if (const QString why = saveRefusal(target); !why.isEmpty())
        return fail(why);

    const QByteArray targetName = native(target);
    const QByteArray folder = native(folderOf(target));
    const QByteArray base = QFileInfo(target).fileName().toLocal8Bit();
    struct stat old {};
    const bool replacing = ::stat(targetName.constData(), &old) == 0;

    removeStaleTemporaries(folder, base, start);

    SystemCalls& calls = SystemCalls::current();
    Temporary temp;
    if (!openTemporary(calls, folder, base, temp))
        return fail(systemError(errno));
    if (replacing && !keepOwnerAndMode(calls, temp.fd, old, QFileInfo(path).fileName(), result.notice))
        return fail(systemError(errno));
    if (!writeAll(calls, temp.fd, bytes))
        return fail(systemError(errno));
    // The bytes must be on the disk before the name points at them: an error the disk
    // reports only now (EIO, a full thin volume) fails the save here.
    if (calls.fsync(temp.fd) != 0)
        return fail(systemError(errno));
    struct stat written {};
    if (::fstat(temp.fd, &written) != 0)
        return fail(systemError(errno));
    if (!nameTemporary(calls, folder, base, temp))
        return fail(systemError(errno));
    const int fd = temp.fd;
    temp.fd = -1;
    if (calls.close(fd) != 0)
        return fail(systemError(errno));

    if (expected && !expected->isOnDisk(target))
        return fail(QStringLiteral("it changed on disk after it was read"));
    if (calls.rename(temp.path.constData(), targetName.constData()) != 0)
        return fail(systemError(errno));
    temp.path.clear();
    syncFolder(folder);

    result.ok = true;
    result.written.path = path;
    result.written.exists = true;
    result.written.size = written.st_size;
    result.written.modified = nanoseconds(written.st_mtim);
    result.written.hash = hashOf(bytes);
    return result;
}

} // namespace nb
