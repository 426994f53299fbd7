#include "support/fake_platform.h"

#include <QTest>

using nb::test::CapturePrinter;

namespace {

// Counts how often the device is asked to start a job.
class CountingPrinter : public CapturePrinter {
public:
    int starts = 0;

protected:
    bool beginJob() override
    {
        ++starts;
        return CapturePrinter::beginJob();
    }
};

} // namespace

class TestPrintDevice : public QObject {
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
    void pages();
    void newPageThenEndDocAddsNoBlankPage();
    void printerThatFailsToStart();
};

// Each case is a little script: "c:text" prints text at column c, "|" ends the line.
void TestPrintDevice::columns_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("columns from 1")
        << QStringList{"1:Rec", "6:Date", "18:Numbers", "|"} << QStringList{"Rec  Date        Numbers"};
    QTest::newRow("right at the column")
        << QStringList{"1:abcd", "5:X", "|"} << QStringList{"abcdX"};
    QTest::newRow("past the column goes to the next line")
        << QStringList{"1:abcdefghij", "5:X", "|"} << QStringList{"abcdefghij", "    X"};
    QTest::newRow("column below 1 is 1") << QStringList{"0:a", "|"} << QStringList{"a"};
    QTest::newRow("CR LF breaks the line")
        << QStringList{"3:ab\r\ncd", "6:e", "|"} << QStringList{"  ab", "cd   e"};
    QTest::newRow("empty line") << QStringList{"1:a", "|", "|", "1:b", "|"} << QStringList{"a", "", "b"};
    QTest::newRow("open line ends with the job") << QStringList{"4:x"} << QStringList{"   x"};
}

void TestPrintDevice::columns()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, lines);
    CapturePrinter printer;
    for (const QString& step : script) {
        if (step == QLatin1String("|")) {
            printer.endLine();
            continue;
        }
        const qsizetype colon = step.indexOf(QLatin1Char(':'));
        printer.print(step.left(colon).toInt(), step.mid(colon + 1));
    }
    printer.endDoc();
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.allLines(), lines);
}

void TestPrintDevice::pages()
{
    CapturePrinter printer;
    QCOMPARE(printer.page(), 1);
    printer.printLine(1, "one");
    printer.newPage();
    QCOMPARE(printer.page(), 2);
    printer.print(1, "two");
    printer.newPage(); // ends the open line first
    QCOMPARE(printer.page(), 3);
    printer.printLine(1, "three");
    printer.endDoc();
    QCOMPARE(printer.page(), 1);
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs[0], (QList<QStringList>{{"one"}, {"two"}, {"three"}}));

    // The next item after endDoc starts a new job.
    printer.printLine(1, "again");
    printer.endDoc();
    QCOMPARE(printer.jobs.size(), 2);
    QCOMPARE(printer.jobs[1], (QList<QStringList>{{"again"}}));
}

void TestPrintDevice::newPageThenEndDocAddsNoBlankPage()
{
    CapturePrinter printer;
    printer.printLine(1, "a");
    printer.newPage();
    printer.endDoc();
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs[0].size(), 1);

    // A job with nothing printed sends nothing.
    printer.newPage();
    printer.endDoc();
    QCOMPARE(printer.jobs.size(), 1);
}

void TestPrintDevice::printerThatFailsToStart()
{
    CountingPrinter printer;
    printer.failToStart = true;
    printer.printLine(1, "lost");
    printer.printLine(1, "lost too");
    printer.newPage();
    printer.printLine(1, "and this");
    // One attempt per job: a refusing printer is not asked (and the user not told) per line.
    QCOMPARE(printer.starts, 1);
    QCOMPARE(printer.page(), 2);
    printer.endDoc();
    QVERIFY(printer.jobs.isEmpty());
    QCOMPARE(printer.page(), 1);

    // The printer is back: the next job prints normally, without the lost line.
    printer.failToStart = false;
    printer.printLine(1, "found");
    printer.endDoc();
    QCOMPARE(printer.starts, 2);
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs[0], (QList<QStringList>{{"found"}}));
}

QTEST_APPLESS_MAIN(TestPrintDevice)
#include "test_print_device.moc"
