// Every kind of file the program writes, saved while one system call of the save fails:
// the save says so, and the old file stays whole with nothing left beside it.

#include "draws/draws_file.h"
#include "draws/draws_import.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "platform/dates.h"
#include "platform/file_save.h"
#include "shell/settings.h"
#include "shell/shared_state.h"
#include "support/command_line_run.h"
#include "support/failing_calls.h"
#include "support/fake_platform.h"
#include "support/file_bytes.h"
#include "support/started_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace nb;
using namespace nb::test;
using Call = FailingCalls::Call;

namespace {

// The old content differs from what the saves write, so a comparison of bytes tells the two apart.
const QByteArray OldDraws = "1,8,49,\"Old\",0,7,7\r\n1,#1990-01-03#,1,2,3,4,5,6,0,0,0,0\r\n";

// Two weekly draws, of 22 and 29 January 1997. Column c of row r holds c x 5 + r, so the first
// draw is 11, 16 up to 36 and the second 12, 17 up to 37.
SharedState twoDraws()
{
    SharedState s = startedState();
    s.DbTitle = QStringLiteral("New");
    for (int r = 1; r <= 2; ++r) {
        s.RecCount = qint16(r);
        s.DrawTable.at(0, r) = Cell::integer(qint16(r));
        s.DrawTable.at(1, r) = Cell::date(QDate(1997, 1, 15).addDays(7 * r));
        for (int c = 2; c <= 7; ++c)
            s.DrawTable.at(c, r) = Cell::number(c * 5 + r);
    }
    return s;
}

// One kind of save: the old file it finds and how it writes over it. `save` returns
// whether it reported success and fills `said` with what the user is told.
struct Kind {
    QString fileName;
    QByteArray old;
    // Called twice on the same path, first with a failing call and then without, so each call
    // builds its own state.
    std::function<bool(const QString& path, QString& said)> save;
};

// The order is fixed, since the data rows refer to a kind by its index in this list. Kinds that
// have no message for the user leave `said` untouched.
QList<Kind> kinds()
{
    // The import lambda captures this by value because it runs after the function has returned.
    const QString results = QStringLiteral(NB_TEST_DATA "/results/comma_iso_header.csv");
    return {
        {"Old.lto", OldDraws,
         [](const QString& path, QString& said) {
             FakePlatform p;
             SharedState s = twoDraws();
             const bool ok = saveDrawsFile(s, p, path);
             said = p.messageTexts().join('|');
             return ok;
         }},
        {"Old.inv", "1\r\n\"Old\",5\r\n",
         [](const QString& path, QString&) {
             FakePlatform p;
             SharedState s = startedState();
             TrackerVars vars;
             s.LedgerTable.create(1, LedgerSlots);
             s.LedgerTable(0, 1) = Cell::text(QStringLiteral("Tickets"));
             s.LedgerTable(1, 1) = Cell::number(-12);
             calcLedger(s, vars, p);
             return writeLedgerFile(s, path).ok;
         }},
        {"Personal.Lot", "7,40,2,\"E\",\"Old Name\"\r\n",
         [](const QString& path, QString&) {
             SharedState s = startedState();
             s.SetMyName = QStringLiteral("New Name");
             return writeSettings(s, path).ok;
         }},
        {"Old.csv", "Date,1\r\n1990-01-03,7\r\n",
         [](const QString& path, QString&) {
             return writeResultsTable(twoDraws(), DateService(QLocale::c()), path).ok;
         }},
        {"Import.lto", OldDraws,
         [results](const QString& path, QString& said) {
             const Run r = run({"--import", results, "--into", path});
             said = r.err;
             // The exit code is optional; an absent one compares unequal to 0 and so counts as a
             // failed save.
             return r.code == 0;
         }},
        {"Export.csv", "Date,1\r\n1990-01-03,7\r\n",
         [](const QString& path, QString& said) {
             const Run r = run({"--export", NB_TEST_DATA "/draws/example.lto", "--into", path});
             said = r.err;
             return r.code == 0;
         }},
    };
}

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void everyKindKeepsItsOldFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("call"); // a FailingCalls::Call
        QTest::addColumn<int>("error");
        const QList<Kind> all = kinds();
        const struct {
            const char* name;
            Call call;
            int error;
        } faults[] = {
            {"write", Call::Write, ENOSPC},
            {"fsync", Call::Fsync, EIO},
            {"link", Call::Link, EIO},
            {"rename", Call::Rename, EIO},
        };
        // Crosses the six kinds with the four faults for 24 rows. Index and call travel as plain
        // ints, which test data columns take without registering a type.
        for (int k = 0; k < all.size(); ++k)
            for (const auto& fault : faults)
                QTest::addRow("%s, %s fails", qPrintable(all[k].fileName), fault.name)
                    << k << int(fault.call) << fault.error;
    }

    void everyKindKeepsItsOldFile()
    {
        QFETCH(int, kind);
        QFETCH(int, call);
        QFETCH(int, error);
        const Kind k = kinds().at(kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(k.fileName);
        QVERIFY(putFileBytes(path, k.old));
        QString said;
        {
            // The scope limits the fault to one save; after it the system calls work again for the
            // checks and the second save. struck() makes sure the save failed on the planted fault
            // and not for some other reason before reaching it.
            FailingCalls failing(Call(call), error);
            QVERIFY(!k.save(path, said));
            QVERIFY(failing.struck());
        }
        QCOMPARE(fileBytes(path), k.old);
        // Hidden files are listed too, so a temporary file whose name starts with a dot would not
        // go unnoticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{k.fileName});
        // Only these three kinds are checked for their wording. The import adds to a file and says
        // it was left as it was, while the export says that nothing was written. Both carry the
        // system's own text for the error, and passing both values to one arg() keeps a percent
        // sign in the path from being replaced.
        if (k.fileName == "Old.lto")
            QCOMPARE(said, QStringLiteral(" Bad Filename. Must be in the form MYFILE.LTO"));
        else if (k.fileName == "Import.lto")
            QCOMPARE(said, QStringLiteral("numbrava: cannot write %1: %2; it was left as it was.\n")
                               .arg(path, systemError(error)));
        else if (k.fileName == "Export.csv")
            QCOMPARE(said, QStringLiteral("numbrava: cannot write %1: %2; nothing was written.\n")
                               .arg(path, systemError(error)));
        // And with the disk well again, the same save goes through.
        QVERIFY(k.save(path, said));
        // Different bytes show that the second save really replaced the file, beyond reporting
        // success.
        QVERIFY(fileBytes(path) != k.old);
    }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "test_save_faults.moc"
