// The shipped Sample.LTO is made by the program itself: a made-up 6/49 lottery drawn on
// Saturdays and Wednesdays, keyed in through Add Record and written by Save. This test
// builds it again from its fixed seed and compares it byte for byte with data/Sample.LTO.
// Run with NUMBRAVA_WRITE_SAMPLE=1 to write the file afresh instead.

#include "draws/draws_file.h"
#include "draws/record_entry.h"
#include "draws_fixture.h"
#include "platform/dates.h"
#include "support/fake_platform.h"

#include <QtTest>

#include <random>

using namespace nb;
using namespace nb::test;

namespace {

constexpr int SampleRecords = 312; // three years, twice a week

SharedState buildSample(FakePlatform& p)
{
    SharedState s = startedState(6, 49);
    s.DbTitle = QStringLiteral("Sample Lotto 6/49");
    s.AutoDateAdd = 4; // Saturday to Wednesday, then 3 days back to Saturday
    s.AutoDateDays = 3;
    s.AutoDateNext = 4; // so that the first step after a Saturday is +4
    p.dateService.setToday(QDate(2022, 1, 1)); // the first draw: a Saturday
    std::mt19937 gen(20220101u); // mt19937's sequence is fixed by the standard
    QDate offered = nextDrawDate(s, p.dates());
    for (int r = 0; r < SampleRecords; ++r) {
        QList<int> pool;
        for (int n = 1; n <= 49; ++n)
            pool << n;
        EntryRow row{p.dates().format(offered), {}};
        for (int k = 0; k < 6; ++k)
            row.numbers << QString::number(pool.takeAt(int(gen() % quint32(pool.size()))));
        if (addRecord(s, p, row) != EntryResult::Appended)
            qFatal("sample record refused");
        offered = nextDrawDate(s, p.dates());
    }
    return s;
}

} // namespace

class TestSampleDatabase : public QObject {
    Q_OBJECT
private slots:
    void sampleIsRebuiltByteForByte()
    {
        FakePlatform p;
        SharedState s = buildSample(p);
        const QString shipped = QStringLiteral(NB_SOURCE_DATA "/Sample.LTO");
        if (qEnvironmentVariableIntValue("NUMBRAVA_WRITE_SAMPLE") == 1) {
            QVERIFY(saveDrawsFile(s, p, shipped));
            return;
        }
        const QString out = p.dir.filePath("Sample.LTO");
        QVERIFY(saveDrawsFile(s, p, out));
        QFile a(out), b(shipped);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QVERIFY2(b.open(QIODevice::ReadOnly), "data/Sample.LTO is missing");
        QCOMPARE(a.readAll(), b.readAll());
    }

    void sampleLoadsAsATwiceWeeklyLottery()
    {
        FakePlatform p;
        SharedState s = startedState();
        QVERIFY(loadDrawsFile(s, p, QStringLiteral(NB_SOURCE_DATA "/Sample.LTO")));
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(int(s.RecCount), SampleRecords);
        QCOMPARE(s.DbColCount, qint16(8));
        QCOMPARE(s.DbHighNum, qint16(49));
        for (int r = 1; r <= s.RecCount; ++r) {
            const QDate d = s.DrawTable.at(1, r).toDate(p.dates());
            QCOMPARE(d.dayOfWeek(), r % 2 == 1 ? Qt::Saturday : Qt::Wednesday);
            QSet<int> numbers;
            for (int c = 2; c <= 7; ++c)
                numbers.insert(int(s.DrawTable.at(c, r).toNumber()));
            QCOMPARE(numbers.size(), 6);
            QVERIFY(*std::min_element(numbers.begin(), numbers.end()) >= 1);
            QVERIFY(*std::max_element(numbers.begin(), numbers.end()) <= 49);
        }
    }
};

QTEST_GUILESS_MAIN(TestSampleDatabase)
#include "test_sample_database.moc"
