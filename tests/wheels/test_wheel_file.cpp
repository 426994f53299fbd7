/*
 * Tests the wheel file, its CSV export, the cache of designs and the build that uses that cache.
 * One sample wheel and its exact text serve as the reference: the round trip compares against the
 * text, and the refusals damage it one piece at a time. The cache tests write files by hand or
 * through storeDesign() and read them back, and the last test runs buildWheel() over such a cache.
 * The tests share one temporary folder but use different file names in it, so none depends on
 * another having run.
 */
#include "support/file_size_limit.h"
#include "wheels/wheel_build.h"
#include "wheels/wheel_cache.h"
#include "wheels/wheel_file.h"
#include "wheels/wheel_proof.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace nb;

namespace {

// The design is written in positions 1 to 7, which stand for the numbers left once the keys are
// out: 1 2 4 5 6 7 9. So {1, 4, 5} becomes 1 5 6, and with the keys 1 3 5 6 8, the second ticket
// of SampleText.
Wheel sampleWheel()
{
    // Keys 3 and 8 on tickets of 5, the Fano plane on the seven other numbers.
    WheelRequest request;
    request.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    request.keys = {3, 8};
    request.ticketSize = 5;
    // With both keys drawn, 4 if 4 leaves 2 if 2 for the other seven numbers. The Fano plane gives
    // just that: its 7 triples hold 3 pairs each, 21 in all, every pair of seven once.
    request.t = request.m = 4;
    return wheelFromDesign(request, {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}});
}

const QByteArray SampleText = "Numbrava wheel 1\n"
                              "numbers: 1 2 3 4 5 6 7 8 9\n"
                              "keys: 3 8\n"
                              "ticket size: 5\n"
                              "guarantee: 4 if 4\n"
                              "tickets: 7\n"
                              "1 2 3 4 8\n"
                              "1 3 5 6 8\n"
                              "1 3 7 8 9\n"
                              "2 3 5 7 8\n"
                              "2 3 6 8 9\n"
                              "3 4 5 8 9\n"
                              "3 4 6 7 8\n";

// An unreadable file gives an empty array, which fails the comparisons below because they all
// expect some content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestWheelFile : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void refusals_data();
    void refusals();
    void csvExport();
    void saveFailuresKeepTheOldFile();
    void cacheKeepsTheSmallestDesign();
    void damagedCache();
    void buildStartsFromTheCache();

private:
    // Removed with its contents when the test object goes. Its own path also serves as a folder
    // standing where a file is expected.
    QTemporaryDir m_dir;
};

void TestWheelFile::roundTrip()
{
    const Wheel wheel = sampleWheel();
    QCOMPARE(formatWheel(wheel), SampleText);
    const QString path = m_dir.filePath(QStringLiteral("sample.wheel"));
    QString error;
    QVERIFY2(writeWheelFile(path, wheel, &error), qPrintable(error));
    const WheelFileResult back = readWheelFile(path);
    QVERIFY2(back.wheel, qPrintable(back.error));
    QCOMPARE(back.wheel->tickets, wheel.tickets);
    QCOMPARE(back.wheel->request.numbers, wheel.request.numbers);
    QCOMPARE(back.wheel->request.keys, wheel.request.keys);
    QCOMPARE(back.wheel->request.t, 4);
    // Formatting the wheel read back also covers what the comparisons above leave out, the ticket
    // size and the second number of the guarantee.
    QCOMPARE(formatWheel(*back.wheel), SampleText);
    QVERIFY(proveWheel(*back.wheel).holds());

    // No keys, CR LF line ends, blank lines at the end.
    QByteArray plain = "Numbrava wheel 1\r\nnumbers: 7 5 6\r\nkeys:\r\nticket size: 2\r\nguarantee: 1 if 2\r\n"
                       "tickets: 1\r\n5 6\r\n\r\n\r\n";
    const WheelFileResult small = parseWheel(plain);
    QVERIFY2(small.wheel, qPrintable(small.error));
    // The numbers were given as 7 5 6 and come back in rising order.
    QCOMPARE(small.wheel->request.numbers, (std::vector<int>{5, 6, 7}));
    QVERIFY(small.wheel->request.keys.empty());
    // One ticket is enough for 1 if 2: any two of 5, 6 and 7 include a 5 or a 6.
    QVERIFY(proveWheel(*small.wheel).holds());
}

// Each `from` must occur just once in SampleText, since the replacement changes every occurrence
// and a row is meant to bring in a single error.
void TestWheelFile::refusals_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("reason");
    // Each row changes one piece of the sample file.
    QTest::newRow("empty") << SampleText << QByteArray() << QStringLiteral("This is not a wheel file.");
    QTest::newRow("other file") << QByteArray("Numbrava wheel 1") << QByteArray("Lottery 1")
                                << QStringLiteral("This is not a wheel file.");
    QTest::newRow("newer") << QByteArray("wheel 1") << QByteArray("wheel 2")
                           << QStringLiteral("The wheel file is of a newer version (2) than this program reads.");
    QTest::newRow("field missing") << QByteArray("keys: 3 8\n") << QByteArray()
                                   << QStringLiteral("Line 3 should begin with \"keys:\".");
    QTest::newRow("letters in numbers") << QByteArray("numbers: 1 2") << QByteArray("numbers: 1 x2")
                                        << QStringLiteral("Line 2: the numbers are not whole numbers separated by blanks.");
    QTest::newRow("number repeated") << QByteArray("numbers: 1 2") << QByteArray("numbers: 1 1 2")
                                     << QStringLiteral("The number 1 is given twice.");
    // Too large for a 32-bit int, so it must be refused like letters rather than wrap round to
    // some other number.
    QTest::newRow("huge number") << QByteArray("numbers: 1 2") << QByteArray("numbers: 1 99999999999 2")
                                 << QStringLiteral("Line 2: the numbers are not whole numbers separated by blanks.");
    QTest::newRow("guarantee") << QByteArray("4 if 4") << QByteArray("4 of 4")
                               << QStringLiteral("Line 5: the guarantee is not of the form \"3 if 6\".");
    QTest::newRow("guarantee above ticket") << QByteArray("4 if 4") << QByteArray("4 if 6")
                                            << QStringLiteral("The guarantee 4 if 6 needs tickets of at least 6 numbers.");
    QTest::newRow("count") << QByteArray("tickets: 7") << QByteArray("tickets: seven")
                           << QStringLiteral("Line 6: the count of tickets is not a whole number up to 1000000.");
    QTest::newRow("truncated") << QByteArray("3 4 6 7 8\n") << QByteArray()
                               << QStringLiteral("The file ends after 6 of its 7 tickets.");
    QTest::newRow("extra ticket") << QByteArray("3 4 6 7 8\n") << QByteArray("3 4 6 7 8\n1 2 3 4 8\n")
                                  << QStringLiteral("Line 14: more tickets than the 7 the file announces.");
    QTest::newRow("short ticket") << QByteArray("1 2 3 4 8\n") << QByteArray("1 2 3 8\n")
                                  << QStringLiteral("Line 7: the ticket holds 4 numbers, not 5.");
    QTest::newRow("repeat on ticket") << QByteArray("1 2 3 4 8\n") << QByteArray("1 2 3 3 8\n")
                                      << QStringLiteral("Line 7: the ticket holds a number twice.");
    QTest::newRow("foreign number") << QByteArray("1 2 3 4 8\n") << QByteArray("1 2 3 40 8\n")
                                    << QStringLiteral("Line 7: 40 is not among the wheel's numbers.");
    // Five different numbers, all from the wheel, so only the check for keys can refuse this
    // ticket.
    QTest::newRow("key missing") << QByteArray("1 2 3 4 8\n") << QByteArray("1 2 3 4 9\n")
                                 << QStringLiteral("Line 7: the ticket lacks the key number 8.");
    // The length 11 is needed because of the zero byte: without it the array would end there and
    // lose the rest of the line.
    QTest::newRow("binary junk") << QByteArray("1 3 5 6 8\n") << QByteArray("1 3 \xff\x00 6 8\n", 11)
                                 << QStringLiteral("Line 8: a ticket is whole numbers separated by blanks.");
}

void TestWheelFile::refusals()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, reason);
    QByteArray text = SampleText;
    // Catches a row whose `from` no longer matches the sample, which would otherwise leave the
    // text undamaged.
    QVERIFY(text.contains(from));
    text.replace(from, to);
    const WheelFileResult result = parseWheel(text);
    QVERIFY(!result.wheel);
    QCOMPARE(result.error, reason);
}

void TestWheelFile::csvExport()
{
    const QByteArray csv = wheelCsv(sampleWheel());
    QVERIFY(csv.startsWith("Ticket,Number 1,Number 2,Number 3,Number 4,Number 5\r\n1,1,2,3,4,8\r\n2,1,3,5,6,8\r\n"));
    QVERIFY(csv.endsWith("7,3,4,6,7,8\r\n"));
    // One heading and seven tickets, each with its own line end, the last included.
    QCOMPARE(csv.count('\n'), 8);
    const QString path = m_dir.filePath(QStringLiteral("wheel.csv"));
    QVERIFY(writeWheelCsv(path, sampleWheel()));
    QCOMPARE(readAll(path), csv);
}

void TestWheelFile::saveFailuresKeepTheOldFile()
{
    QString error;
    // A folder where the file should be.
    QVERIFY(!writeWheelFile(m_dir.path(), sampleWheel(), &error));
    QVERIFY(error.contains(QStringLiteral("not a regular file")));
    // A folder that does not exist.
    error.clear();
    QVERIFY(!writeWheelFile(m_dir.filePath(QStringLiteral("missing/x.wheel")), sampleWheel(), &error));
    QVERIFY(!error.isEmpty());
    // A full disk: the old file stays whole.
    const QString path = m_dir.filePath(QStringLiteral("full.wheel"));
    QVERIFY(writeBytes(path, "old"));
    Wheel big = sampleWheel();
    // The sample takes 168 bytes and would fit under the limit below. 200 more tickets of 10 bytes
    // each bring it well past 512.
    for (int i = 0; i < 200; ++i)
        big.tickets.push_back(big.tickets.front());
    {
        // The limit holds for the whole process, so it lives in a block of its own. A failed check
        // returns from the function, and the destructor lifts the limit then too.
        test::FileSizeLimit limit(512);
        QVERIFY(limit.active());
        error.clear();
        QVERIFY(!writeWheelFile(path, big, &error));
        QVERIFY(!error.isEmpty());
        // Aimed at the same path on purpose: the one comparison after the block then shows that
        // neither save touched the old content.
        QVERIFY(!writeWheelCsv(path, big));
    }
    QCOMPARE(readAll(path), QByteArray("old"));
    // Reading: a folder, a missing file.
    QVERIFY(!readWheelFile(m_dir.path()).error.isEmpty());
    QVERIFY(readWheelFile(m_dir.filePath(QStringLiteral("none.wheel"))).error.contains(QStringLiteral("cannot be read")));
}

void TestWheelFile::cacheKeepsTheSmallestDesign()
{
    const QString path = m_dir.filePath(QStringLiteral("designs.cache"));
    const DesignShape fano{7, 3, 2, 2};
    const std::vector<Ticket> seven = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
    // Still a valid design, as an extra ticket uncovers nothing. It differs from the other only in
    // being larger.
    std::vector<Ticket> eight = seven;
    eight.push_back({1, 2, 4});
    QString error;
    QVERIFY(readDesignCache(path).designs.empty());
    QVERIFY2(storeDesign(path, fano, eight, &error), qPrintable(error));
    QVERIFY(storeDesign(path, {8, 4, 3, 3}, fullDesign(8, 4), &error));
    QCOMPARE(cachedDesign(readDesignCache(path), fano).value(), eight);
    QVERIFY(storeDesign(path, fano, seven, &error));
    // Keeping the smaller design counts as success: the call returns true although the larger one
    // is not stored.
    QVERIFY(storeDesign(path, fano, eight, &error)); // larger: kept out
    const DesignCache cache = readDesignCache(path);
    QVERIFY(cache.error.isEmpty());
    // Two shapes, two designs: the smaller one replaced its predecessor instead of being added
    // beside it.
    QCOMPARE(cache.designs.size(), 2u);
    QCOMPARE(cachedDesign(cache, fano).value(), seven);
    QCOMPARE(cachedDesign(cache, {8, 4, 3, 3}).value(), fullDesign(8, 4));
    // The lookup wants the exact shape; one differing in its last number alone finds nothing.
    QVERIFY(!cachedDesign(cache, {7, 3, 2, 3}));
    QVERIFY(readAll(path).startsWith("Numbrava design cache 1\ndesign 7 3 2 2 7\n1 2 3\n"));
}

void TestWheelFile::damagedCache()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged.cache"));
    // A good design, then one cut short.
    QVERIFY(writeBytes(path, "Numbrava design cache 1\ndesign 4 2 1 1 2\n1 2\n3 4\ndesign 7 3 2 2 7\n1 2 3\n1 9 4\n"));
    DesignCache cache = readDesignCache(path);
    QCOMPARE(cache.designs.size(), 1u);
    QCOMPARE(cache.error, QStringLiteral("Line 5: the design is damaged."));
    QVERIFY(writeBytes(path, "Numbrava design cache 1\ndesign 7 3 2 2 2\n1 2 3\n1 9 4\n"));
    // Here the count of 2 is right, so the fault is found on the ticket itself: 9 is beyond the
    // design's 7 numbers.
    QCOMPARE(readDesignCache(path).error, QStringLiteral("Line 4: the ticket is damaged."));
    QVERIFY(writeBytes(path, "something else\n"));
    QCOMPARE(readDesignCache(path).error, QStringLiteral("This is not a design cache."));
    // Storing keeps what could be read.
    QVERIFY(writeBytes(path, "Numbrava design cache 1\ndesign 4 2 1 1 2\n1 2\n3 4\ndesign 7 3\n"));
    QVERIFY(storeDesign(path, {5, 2, 1, 1}, {{1, 2}, {3, 4}, {4, 5}}));
    cache = readDesignCache(path);
    // Storing rewrote the file without the broken heading, leaving the old design and the new one.
    QVERIFY(cache.error.isEmpty());
    QCOMPARE(cache.designs.size(), 2u);
}

void TestWheelFile::buildStartsFromTheCache()
{
    const QString cachePath = m_dir.filePath(QStringLiteral("build.cache"));
    WheelRequest request;
    for (int n = 11; n <= 20; ++n)
        request.numbers.push_back(n);
    request.keys = {15};
    request.ticketSize = 6;
    request.t = request.m = 4;
    SearchOptions options;
    options.maxSteps = 100'000;
    options.seconds = 60;
    const WheelBuild first = buildWheel(request, options, cachePath);
    QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
    QVERIFY2(first.cacheProblem.isEmpty(), qPrintable(first.cacheProblem));
    QVERIFY(!first.fromCache);
    QVERIFY(proveWheel(first.wheel).holds());
    // The key is taken out of every part of the request: 10 numbers, tickets of 6 and 4 if 4
    // become 9, 5 and 3 if 3. The cache is searched by this reduced shape.
    const DesignShape shape{9, 5, 3, 3};
    QCOMPARE(lowerBound(shape).value, first.bound.value);
    QCOMPARE(cachedDesign(readDesignCache(cachePath), shape)->size(), first.wheel.tickets.size());

    // No time at all: the cached design is the answer.
    options.maxSteps = 0;
    options.seconds = 0;
    const WheelBuild second = buildWheel(request, options, cachePath);
    QVERIFY(second.fromCache);
    QCOMPARE(second.wheel.tickets, first.wheel.tickets);

    // A cache that cannot be written leaves the wheel standing, and says so.
    const WheelBuild third = buildWheel(request, options, m_dir.path());
    QVERIFY(third.error.isEmpty());
    QVERIFY(!third.cacheProblem.isEmpty());
    QVERIFY(proveWheel(third.wheel).holds());

    request.keys = {15, 16, 17, 18};
    // Four keys would already meet the guarantee of 4 and leave no numbers for a design to cover.
    QCOMPARE(buildWheel(request, options, cachePath).error, QStringLiteral("Key numbers must be fewer than the guarantee (4)."));
}

QTEST_GUILESS_MAIN(TestWheelFile)
#include "test_wheel_file.moc"
