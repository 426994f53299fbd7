/*
 * Exercises saving bytes over an existing file as a full replacement: a save either puts the new
 * content in place or leaves the old file, its folder and its neighbours as they were. Tests put
 * known bytes in a temporary folder, save through saveFileBytes or a TextWriter, then look at the
 * disk again with lstat, a folder listing and a byte comparison. A FileVersion links a read to a
 * later save, so that a file altered in between is refused. FailingCalls makes a chosen system
 * call fail while it is in scope, and a folder lock makes programs that save in the same folder
 * take turns.
 */
#include "platform/file_save.h"
#include "platform/text_file.h"
#include "support/failing_calls.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <utime.h>

using nb::FileVersion;
using nb::saveFileBytes;
using nb::test::FailingCalls;
using nb::test::fileBytes;
using nb::test::putFileBytes;
using Call = nb::test::FailingCalls::Call;

namespace {

// The two contents differ in length and in their first byte, so a comparison tells which one is on
// disk. "Old" occurs once, which changedFileNotReplaced relies on when it swaps in a word of equal
// length.
const QByteArray OldBytes("1,8,49,\"Old\",0,7,7\r\n1,#1997-01-15#,3,11,19,27,38,45,0,0,0,0\r\n");
const QByteArray NewBytes("2,8,49,\"New\",0,7,7\r\n");

// Uses lstat, so a symbolic link is described itself and not its target. The result of the call is
// ignored: for a missing path the structure stays all zero.
struct stat statOf(const QString& path)
{
    struct stat info {};
    lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Hidden and System are included so that dot files, pipes and sockets count too; without them a
// leftover could go unseen. The order is by name, so callers must compare with a sorted list.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The version of the file as a reader would take it.
FileVersion readVersion(const QString& path)
{
    FileVersion version;
    // The null pointer says that the bytes are not wanted, only the version. The result is ignored
    // because a missing file is a valid case here: its version has exists set to false.
    nb::readFileBytes(path, nullptr, &version);
    return version;
}

// Sets access and modification time alike, in whole seconds. A negative offset lies in the past:
// -3600 is an hour ago.
void setTime(const QString& path, qint64 secondsFromNow)
{
    const time_t t = time(nullptr) + secondsFromNow;
    const utimbuf times{t, t};
    utime(QFile::encodeName(path).constData(), &times);
}

} // namespace

// Each test builds its own QTemporaryDir, which is deleted with its contents when the test
// returns, so no test depends on what another left.
class TestFileSave : public QObject {
    Q_OBJECT
private slots:
    void replacesWholeAndLeavesNothingBeside();
    void specialTargetsRefused_data();
    void specialTargetsRefused();
    void readOnlyRefusedEvenForRoot();
    void modeAndOwnerKept();
    void ownerThatCannotBeKeptIsSaid();
    void hardLinksRefused();
    void symbolicLinkFollowed();
    void staleTemporariesRemoved();
    void changedFileNotReplaced_data();
    void changedFileNotReplaced();
    void failingCallKeepsOldFile_data();
    void failingCallKeepsOldFile();
    void folderLockWaitsForAnotherProgram();
};

void TestFileSave::replacesWholeAndLeavesNothingBeside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lotto.lto");
    QVERIFY(putFileBytes(path, OldBytes));
    const nb::SaveResult r = saveFileBytes(path, NewBytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(fileBytes(path), NewBytes);
    // The listing holds the saved file alone, which shows that no temporary was left in the
    // folder.
    QCOMPARE(entries(dir.path()), QStringList{"Lotto.lto"});
    // The version written is the one a reader now finds.
    QVERIFY(r.written.isOnDisk());
    // Reads the file afresh instead of trusting the result of the save. The version in r.written
    // can then serve as the expected version of a next save without reading the file again.
    const FileVersion read = readVersion(path);
    QCOMPARE(read.size, r.written.size);
    QCOMPARE(read.modified, r.written.modified);
    QCOMPARE(read.hash, r.written.hash);
}

// The reason is the exact text given to the user. The folder's reason is worded as the system
// words EISDIR. The last row shows that a link is judged by what it points to.
void TestFileSave::specialTargetsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << "fifo" << "not a regular file";
    QTest::newRow("socket") << "socket" << "not a regular file";
    QTest::newRow("device") << "device" << "not a regular file";
    QTest::newRow("folder") << "folder" << "Is a directory";
    QTest::newRow("link to a pipe") << "link to fifo" << "not a regular file";
}

void TestFileSave::specialTargetsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("target");
    // The POSIX calls below take the path as bytes in the file system's encoding, not as a
    // QString.
    const QByteArray name = QFile::encodeName(path);
    if (kind == "fifo") {
        QCOMPARE(mkfifo(name.constData(), 0666), 0);
    } else if (kind == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must be strictly shorter than sun_path: the address was zeroed, so the byte
        // after the copied name ends the string.
        QVERIFY(size_t(name.size()) < sizeof address.sun_path);
        memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // It is bind that creates the socket's entry in the folder, and the entry stays after the
        // descriptor is closed.
        QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    } else if (kind == "device") {
        // A private copy of /dev/null: the real one must not be put at risk.
        if (mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    } else if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("target"));
    } else {
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0666), 0);
        QVERIFY(QFile::link(dir.filePath("fifo"), path));
    }
    // Taken before the save and without following links, so in the "link to fifo" case the type to
    // be kept is that of the link.
    const mode_t type = statOf(path).st_mode & S_IFMT;

    // The same reason must come from asking beforehand and from trying to save, so a caller can
    // warn before any work is done.
    QCOMPARE(nb::saveRefusal(path), reason);
    const nb::SaveResult r = saveFileBytes(path, NewBytes);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, reason);
    // A replacement by rename would have turned the target into a regular file; an unchanged type
    // shows that this did not happen.
    QCOMPARE(statOf(path).st_mode & S_IFMT, type);
    if (kind == "link to fifo")
        QVERIFY(S_ISFIFO(statOf(dir.filePath("fifo")).st_mode));
}

// Permission bits do not stop root from writing, and replacing a file by rename needs write
// permission on the folder only. The refusal therefore has to come from looking at the file's
// mode, not from a failing call.
void TestFileSave::readOnlyRefusedEvenForRoot()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Locked.lto");
    QVERIFY(putFileBytes(path, OldBytes));
    // These three flags make mode 0444, which is checked again after the refused save.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const nb::SaveResult r = saveFileBytes(path, NewBytes);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("it is read-only"));
    QCOMPARE(fileBytes(path), OldBytes);
    QCOMPARE(statOf(path).st_mode & 07777, mode_t(0444));
    QCOMPARE(entries(dir.path()), QStringList{"Locked.lto"});
}

// A file that is replaced is a new one, which would start with the saver's ids and a default mode.
// The old mode and owner must be carried over on purpose.
void TestFileSave::modeAndOwnerKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Shared.inv");
    QVERIFY(putFileBytes(path, OldBytes));
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(chmod(name.constData(), 0640), 0);
    const bool root = geteuid() == 0;
    // Numeric ids need no matching accounts, but only root may hand a file to another user.
    if (root)
        QCOMPARE(chown(name.constData(), 4321, 8765), 0);
    const nb::SaveResult r = saveFileBytes(path, NewBytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    // An empty notice means that nothing about the file was lost in the save.
    QCOMPARE(r.notice, QString());
    const struct stat after = statOf(path);
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    // The mode has been checked by now, so a run without root still covers that half before it
    // skips.
    if (!root)
        QSKIP("giving a file to another user needs root");
    QCOMPARE(after.st_uid, uid_t(4321));
    QCOMPARE(after.st_gid, gid_t(8765));
}

// Losing the owner does not fail the save: the bytes are written, ok is true, and the change of
// owner is told in the notice.
void TestFileSave::ownerThatCannotBeKeptIsSaid()
{
    if (geteuid() != 0)
        QSKIP("a file of another user can be made only by root");
    QTemporaryDir dir;
    const QString path = dir.filePath("Theirs.lto");
    QVERIFY(putFileBytes(path, OldBytes));
    QCOMPARE(chown(QFile::encodeName(path).constData(), 4321, 0), 0);
    // As a user who may not give files away.
    FailingCalls refused(Call::Fchown, EPERM);
    const nb::SaveResult r = saveFileBytes(path, NewBytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    // Shows that the save really tried to give the file back and met the error.
    QVERIFY(refused.struck());
    QCOMPARE(r.notice, QStringLiteral("Theirs.lto now belongs to root; it belonged to user 4321."));
    QCOMPARE(fileBytes(path), NewBytes);
}

// A rename gives one name a new inode, while the other name keeps the old bytes. The save is
// refused so that the two names do not drift apart unnoticed.
void TestFileSave::hardLinksRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lotto.lto");
    const QString other = dir.filePath("Copy.lto");
    QVERIFY(putFileBytes(path, OldBytes));
    QCOMPARE(link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    const nb::SaveResult r = saveFileBytes(path, NewBytes);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("it has 2 hard links, which a save would part from it; save it under another name"));
    QCOMPARE(fileBytes(path), OldBytes);
    // Equal inode numbers show that both names still stand for one file.
    QCOMPARE(statOf(path).st_ino, statOf(other).st_ino);
}

void TestFileSave::symbolicLinkFollowed()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/Lotto.lto");
    const QString path = dir.filePath("Lotto.lto");
    QVERIFY(putFileBytes(target, OldBytes));
    // The link's text is relative, so it is resolved from the folder holding the link and not from
    // the working directory of the process.
    QVERIFY(QFile::link("real/Lotto.lto", path));
    const nb::SaveResult r = saveFileBytes(path, NewBytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    // The link must survive: a rename onto the link's own path would have put a regular file there
    // and left the target with its old bytes.
    QVERIFY(S_ISLNK(statOf(path).st_mode));
    QCOMPARE(fileBytes(target), NewBytes);
    QCOMPARE(entries(dir.filePath("real")), QStringList{"Lotto.lto"});
}

void TestFileSave::staleTemporariesRemoved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lotto.lto");
    QVERIFY(putFileBytes(path, OldBytes));
    // What killed saves left, and look-alikes that are not theirs to remove.
    const QStringList stale{"Lotto.lto.a1B2c3.saving", "Lotto.lto.ZZZZZZ.saving"};
    // A leftover is known by the saved file's name, a dot, six letters or digits, and ".saving".
    // These miss by another ending, five characters, a hyphen, or another file's name; the last
    // has the right form but is too new.
    const QStringList kept{"Lotto.lto.backup", "Lotto.lto.a1B2c.saving", "Lotto.lto.a1-2c3.saving",
                           "Other.lto.a1B2c3.saving", "Lotto.lto.newer1.saving"};
    // Every file is made an hour old first, so for all but the newer one it is the name and not
    // the age that keeps it.
    for (const QString& name : stale + kept) {
        QVERIFY(putFileBytes(dir.filePath(name), "left behind"));
        setTime(dir.filePath(name), -3600);
    }
    setTime(dir.filePath("Lotto.lto.newer1.saving"), 3600); // begun after this save began
    QVERIFY(saveFileBytes(path, NewBytes).ok);
    QStringList expected = kept + QStringList{"Lotto.lto"};
    // The saved file was appended last, while entries() returns names in order.
    expected.sort();
    QCOMPARE(entries(dir.path()), expected);
}

void TestFileSave::changedFileNotReplaced_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("longer") << "longer";
    QTest::newRow("same size, new time") << "touched";
    QTest::newRow("same size and time, other bytes") << "same size and time";
    QTest::newRow("removed") << "removed";
    QTest::newRow("made while there was none") << "made";
}

// Takes a version, lets "another program" change the file, and then saves with that version. The
// save must be refused and the other program's state left alone.
void TestFileSave::changedFileNotReplaced()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString path = dir.filePath("Lotto.lto");
    if (change != "made")
        QVERIFY(putFileBytes(path, OldBytes));
    const FileVersion read = readVersion(path);
    QCOMPARE(read.exists, change != "made");
    // Absence is a state too: in the "made" case the version says there is no file, and that still
    // matches the disk.
    QVERIFY(read.isOnDisk());

    QByteArray theirs = OldBytes;
    const struct stat before = statOf(path);
    if (change == "longer") {
        theirs += "2,#1997-01-18#,5,12,23,34,41,49,0,0,0,0\r\n";
        QVERIFY(putFileBytes(path, theirs));
    } else if (change == "touched") {
        setTime(path, 100);
    } else if (change == "same size and time") {
        theirs.replace("Old", "Odd");
        QVERIFY(putFileBytes(path, theirs));
        // Puts both times back to the nanosecond. With "Odd" for "Old" the size is equal as well,
        // so size and modification time cannot reveal this change; the content has to.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        QCOMPARE(statOf(path).st_size, before.st_size);
    } else if (change == "removed") {
        QVERIFY(QFile::remove(path));
        // What fileBytes gives for a file that is not there, so the comparison below also covers
        // the removed file.
        theirs = "<missing>";
    } else {
        theirs = "made by another program\r\n";
        QVERIFY(putFileBytes(path, theirs));
    }
    QVERIFY(!read.isOnDisk());

    // The third argument is the version that must still be on disk; saves that leave it out are
    // not held to an earlier read.
    const nb::SaveResult r = saveFileBytes(path, NewBytes, read);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("it changed on disk after it was read"));
    QCOMPARE(fileBytes(path), theirs);
    // After a removal the folder must stay empty: the refused save may not bring the file back.
    QCOMPARE(entries(dir.path()), theirs == "<missing>" ? QStringList{} : QStringList{"Lotto.lto"});
}

// Ten failures for each of two kinds of temporary, and two that concern the anonymous kind only,
// make 22 rows.
void TestFileSave::failingCallKeepsOldFile_data()
{
    QTest::addColumn<int>("call"); // a FailingCalls::Call
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("anonymous");
    for (bool anonymous : {true, false}) {
        const char* how = anonymous ? "anonymous temporary" : "named temporary";
        QTest::addRow("%s: open, no space", how) << int(Call::Open) << ENOSPC << anonymous;
        QTest::addRow("%s: write, I/O error", how) << int(Call::Write) << EIO << anonymous;
        QTest::addRow("%s: write, no space", how) << int(Call::Write) << ENOSPC << anonymous;
        QTest::addRow("%s: write, quota", how) << int(Call::Write) << EDQUOT << anonymous;
        QTest::addRow("%s: fsync, I/O error", how) << int(Call::Fsync) << EIO << anonymous;
        QTest::addRow("%s: fsync, no space", how) << int(Call::Fsync) << ENOSPC << anonymous;
        QTest::addRow("%s: mode", how) << int(Call::Fchmod) << EPERM << anonymous;
        QTest::addRow("%s: close, I/O error", how) << int(Call::Close) << EIO << anonymous;
        QTest::addRow("%s: rename, I/O error", how) << int(Call::Rename) << EIO << anonymous;
        QTest::addRow("%s: rename, not permitted", how) << int(Call::Rename) << EPERM << anonymous;
    }
    // Only an anonymous temporary needs a link, to get a name before it can be renamed over the
    // old file.
    QTest::newRow("link of the anonymous temporary, I/O error") << int(Call::Link) << EIO << true;
    QTest::newRow("link of the anonymous temporary, no space") << int(Call::Link) << ENOSPC << true;
}

void TestFileSave::failingCallKeepsOldFile()
{
    QFETCH(int, call);
    QFETCH(int, error);
    QFETCH(bool, anonymous);
    QTemporaryDir dir;
    const QString path = dir.filePath("Lotto.lto");
    QVERIFY(putFileBytes(path, OldBytes));
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0640), 0);
    const ino_t inode = statOf(path).st_ino;
    {
        // Lives in this inner block so that the system calls work again for the save at the end.
        // The writer is declared after it and so is destroyed first, with the failure still in
        // force.
        FailingCalls failing(Call(call), error, anonymous);
        nb::TextWriter writer(path);
        // This succeeds even in the rows where Call::Open fails; that error comes out at commit.
        QVERIFY(writer.open());
        writer.text(QString(40000, QLatin1Char('x'))); // more than one write's worth
        writer.endLine();
        QVERIFY(!writer.commit());
        QVERIFY(failing.struck());
        // The error reported must be the one that struck, not one from the cleaning up that
        // follows.
        QCOMPARE(writer.errorString(), nb::systemError(error));
    }
    QCOMPARE(fileBytes(path), OldBytes);
    // The same inode means that the old file was never replaced, not even by an equal copy.
    QCOMPARE(statOf(path).st_ino, inode);
    QCOMPARE(entries(dir.path()), QStringList{"Lotto.lto"});
    // And the next save, with the disk well again, goes through.
    QVERIFY(saveFileBytes(path, NewBytes).ok);
    QCOMPARE(fileBytes(path), NewBytes);
}

void TestFileSave::folderLockWaitsForAnotherProgram()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lotto.lto");
    QVERIFY(putFileBytes(path, OldBytes));
    {
        // This process's own lock does not keep its saves waiting.
        const nb::FolderLock own(path);
        QVERIFY(own.ok());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(saveFileBytes(path, NewBytes).ok);
        QVERIFY(timer.elapsed() < 1000);
    }
    // Another program's lock does, until it lets go.
    QProcess holder;
    // flock takes the lock on the folder before it runs the command, so the word on its output
    // tells that the lock is held. The lock is freed about half a second later.
    holder.start("flock", {dir.path(), "-c", "echo locked; sleep 0.5"});
    QVERIFY(holder.waitForReadyRead(5000));
    QElapsedTimer timer;
    timer.start();
    // Writes OldBytes because the save above left NewBytes, so the last comparison can tell that
    // this save took effect.
    const nb::SaveResult r = saveFileBytes(path, OldBytes);
    QVERIFY2(r.ok, qPrintable(r.error));
    // The bound is 300 ms and not 500, since part of the sleep may have passed before the timer
    // was started.
    QVERIFY2(timer.elapsed() >= 300, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(holder.waitForFinished(5000));
    QCOMPARE(fileBytes(path), OldBytes);
}

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestFileSave)
#include "test_file_save.moc"
