/*
 * Runs the six checks of round_trip.h over two sets of inputs: the files found under the two data
 * folders, and short byte strings built here for the awkward cases. Both tests fill the same two
 * columns, the bytes and the name of a check, and both end in run(), which looks the check up by
 * that name and fails with the text it returns. A corpus file goes through all six checks whatever
 * its suffix, since a reader that refuses it counts as a pass.
 */
#include "fuzz/round_trip.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace nb::test;

namespace {

using Check = QString (*)(const QByteArray&);

// Every fixture of the repository and the shipped samples: the fuzzers' seeds.
QStringList corpusFiles()
{
    QStringList files;
    for (const char* root : {NB_TEST_DATA, NB_SOURCE_DATA}) {
        QDirIterator it(QString::fromUtf8(root), {"*.lto", "*.LTO", "*.inv", "*.INV", "*.lot", "*.Lot", "*.draws", "*.csv", "*.txt", "*.tsv"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // QDirIterator promises no order, so sorting keeps the order of the test rows the same from
    // one machine to the next.
    files.sort();
    return files;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The name serves as part of the row label and as the key that checkFor() looks up, so the names
// must differ from one another.
const std::pair<const char*, Check> Checks[] = {
    {"items", checkTextItems},       {"draws", checkDrawsFile},         {"ledger", checkLedgerFile},
    {"settings", checkSettingsFile}, {"game draws", checkGameDrawsFile}, {"results", checkResultsFile}};

// Gives nullptr for a name that is not in the table, and run() calls the result as it comes: a
// row's kind must match a name exactly, as "game draws" with its blank.
Check checkFor(const QString& kind)
{
    for (const auto& [name, check] : Checks)
        if (kind == QLatin1String(name))
            return check;
    return nullptr;
}

void addColumns()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
}

} // namespace

class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void corpusRoundTrips_data()
    {
        addColumns();
        const QStringList files = corpusFiles();
        // A wrong data folder yields no files and so no rows; this makes that a failure instead of
        // an empty run.
        QVERIFY(files.size() > 20);
        for (const QString& file : files)
            for (const auto& check : Checks)
                QTest::addRow("%s as %s", qPrintable(QFileInfo(file).fileName()), check.first)
                    << fileBytes(file) << QString::fromLatin1(check.first);
    }
    void corpusRoundTrips() { run(); }

    // Inputs where the promise once failed.
    void hardCases_data()
    {
        addColumns();
        // The ledger cases differ in their first lines alone; the same 110 rows of two empty
        // fields follow each head.
        QByteArray ledgerTail;
        for (int i = 0; i < 110; ++i)
            ledgerTail += ",\r\n";
        const auto ledger = [&](const QByteArray& head) { return head + ledgerTail; };
        const QString draws = QStringLiteral("draws");
        const QString items = QStringLiteral("items");
        const QString ledgerCheck = QStringLiteral("ledger");
        const QString settings = QStringLiteral("settings");

        QTest::newRow("draws: text and gap for a date")
            << QByteArray("2,3,9,\"t\",0,7,7\r\n1,,4,0,0,0,0,0,0,0,0,0\r\n2,\"soon\",\"x\",0,0,0,0,0,0,0,0,0\r\n")
            << draws;
        // At 15 significant digits this number rounds up to 1.79769313486232e308, which is beyond
        // the largest double, so the saved text could not be read back as a finite number.
        QTest::newRow("draws: largest double as a number")
            << QByteArray("1,3,9,\"t\",0,7,7\r\n1.7976931348623157e308,#2000-01-01#,1,0,0,0,0,0,0,0,0,0\r\n")
            << draws;
        QTest::newRow("draws: line break and quote in an unquoted title")
            << QByteArray("0,3,9,ti\"tle,0,7,7\r\n") << draws;
        QTest::newRow("items: largest double") << QByteArray("-1.7976931348623157e308") << items;
        QTest::newRow("items: break inside quotes") << QByteArray("\"a\r\nb\",x\"y,#1-1-1#,#bad#,,")
                                                    << items;
        QTest::newRow("ledger: break before an amount") << ledger("3\r\n\"Tickets\",\"\r\n-10\"\r\n")
                                                        << ledgerCheck;
        // A Single ends near 3.4e38, far below 1e300.
        QTest::newRow("ledger: a count beyond a Single") << ledger("1e300\r\n\"Tickets\",-10\r\n")
                                                         << ledgerCheck;
        QTest::newRow("ledger: a fractional count") << ledger("3.7\r\n\"Tickets\",-10\r\n")
                                                    << ledgerCheck;
        QTest::newRow("ledger: a break that saves as the Sub Total's blank")
            << ledger("3\r\n\"Tickets\",-10\r\n\"Winnings\",45.5\r\n\"sub\rtotal\",\r\n") << ledgerCheck;
        QTest::newRow("settings: quote in an unquoted name") << QByteArray("6,49,1,$,Jo\"e\r\n")
                                                             << settings;
        QTest::newRow("settings: unreadable") << QByteArray("x") << settings;
        const QString results = QStringLiteral("results");
        QTest::newRow("results: one column mostly uneven")
            << QByteArray("D,N\n2024-12-28,1 2\n2024-12-25,\n2024-12-21,4 15 22\n2024-12-18,2 9 17 28\n"
                          "2024-12-14,\n2024-12-11,1 10 19 27 33\n2024-12-07,3 11 19 27 38 45\n")
            << results;
        QTest::newRow("results: a date of eleven figures") << QByteArray("99999999999-1-1,1,2\n2024-1-1,1,2\n") << results;
        // The first date reads either way, the second only with the day first, the third only with
        // the month first, and the last neither way.
        QTest::newRow("results: ambiguous dates, some no date either way")
            << QByteArray("1/2/24;1;2\n13/2/24;3;4\n2/13/24;5;6\n31/31/24;7;8\n") << results;
    }
    void hardCases() { run(); }

private:
    static void run()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        const QString problem = checkFor(kind)(bytes);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "test_round_trip.moc"
