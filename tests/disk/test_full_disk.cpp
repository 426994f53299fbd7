/*
 * Saves draws, a ledger and settings onto a filesystem with no room left, and checks that each
 * save reports failure and leaves the old file byte for byte as it was. The small filesystem is
 * named by an environment variable, and without it the tests are skipped. The old files must be
 * written before the disk is filled, and the filler is removed at the end so that the next row
 * finds room again.
 */
#include "draws/draws_file.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "shell/settings.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"
#include "support/file_bytes.h"
#include "support/started_state.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace nb;
using namespace nb::test;

namespace {

// Fills the filesystem of `dir` to the last byte.
void fill(const QString& dir)
{
    // Unbuffered, so a write that finds no room fails at once instead of waiting in QFile's own
    // buffer.
    QFile filler(QDir(dir).filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(512, 'f');
    qint64 written = 0;
    while (true) {
        const qint64 n = filler.write(block);
        if (n <= 0)
            break;
        written += n;
    }
    // The remainder may be smaller than a block, so single bytes take up what is left.
    for (qint64 n = 1; n > 0;)
        n = filler.write("f", 1);
    QVERIFY(written > 0);
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_dir = qEnvironmentVariable("NB_FULL_DISK_DIR");
        if (m_dir.isEmpty())
            QSKIP("NB_FULL_DISK_DIR names no small filesystem to fill");
        QVERIFY(QDir(m_dir).exists());
    }

    void savesFailAndKeepTheOldFiles_data()
    {
        // The descriptions alone make 100 x 100 = 10,000 characters in one row and 100 x 200 =
        // 20,000 in the other, either side of 16,384. So the disk's refusal can come at the final
        // flush or in the middle of writing.
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("descriptionLength");
        QTest::newRow("below the 16 KiB buffer") << 250 << 100;
        QTest::newRow("beyond it") << 600 << 200;
    }

    void savesFailAndKeepTheOldFiles()
    {
        QFETCH(int, records);
        QFETCH(int, descriptionLength);
        const QDir dir(m_dir);
        const QString draws = dir.filePath(QStringLiteral("Old.LTO"));
        const QString ledger = dir.filePath(QStringLiteral("Old.INV"));
        const QString settings = dir.filePath(QStringLiteral("Personal.Lot"));
        const QByteArray oldDraws = "1,8,49,\"Old\",0,7,7\r\n1,#1990-01-01#,1,2,3,4,5,6,0,0,0,0\r\n";
        const QByteArray oldLedger = "1\r\n\"Old\",5\r\n";
        const QByteArray oldSettings = "7,40,2,\"E\",\"Old Name\"\r\n";
        QVERIFY(putFileBytes(draws, oldDraws));
        QVERIFY(putFileBytes(ledger, oldLedger));
        QVERIFY(putFileBytes(settings, oldSettings));
        fill(m_dir);

        FakePlatform p;
        SharedState s = startedState();
        for (int r = 1; r <= records; ++r) {
            s.RecCount = qint16(r);
            s.DrawTable.at(0, r) = Cell::integer(qint16(r));
            s.DrawTable.at(1, r) = Cell::date(QDate(1997, 1, 15).addDays(7 * r));
            for (int c = 2; c <= 7; ++c)
                s.DrawTable.at(c, r) = Cell::number(c * 5);
        }
        // Marked as changed beforehand, to see below that a failed save does not clear the mark
        // and pass the draws off as saved.
        s.DbDirty = 1;
        QVERIFY(!saveDrawsFile(s, p, draws));
        QCOMPARE(p.messageTexts(), QStringList{" Bad Filename. Must be in the form MYFILE.LTO"});
        QCOMPARE(s.DbDirty, qint16(1));

        TrackerVars vars;
        s.LedgerTable.create(1, LedgerSlots);
        for (int r = 1; r <= 100; ++r) {
            s.LedgerTable(0, r) = Cell::text(QString(descriptionLength, QLatin1Char('d')));
            s.LedgerTable(1, r) = Cell::number(-r);
        }
        calcLedger(s, vars, p);
        QVERIFY(!writeLedgerFile(s, ledger));

        s.SetMyName = QString(82, QLatin1Char('n'));
        QVERIFY(!writeSettings(s, settings));

        QCOMPARE(fileBytes(draws), oldDraws);
        QCOMPARE(fileBytes(ledger), oldLedger);
        QCOMPARE(fileBytes(settings), oldSettings);
        // With the filler gone, the listing must show the three old files and no leftover of a
        // failed save.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("filler"))));
        QCOMPARE(dir.entryList(QDir::Files), (QStringList{"Old.INV", "Old.LTO", "Personal.Lot"}));
    }

private:
    QString m_dir;
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_full_disk.moc"
