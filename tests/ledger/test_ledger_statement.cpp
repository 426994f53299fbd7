/*
 * Prints ledger statements to a captured printer and compares them with the expected page, column
 * for column. Ledger builds a calculated ledger with a Yes waiting for the question that
 * printStatement asks, and a test may then change the answer or the table before it prints.
 * Expected lines come from line and heading, printed ones from trimmedLines, and both lose their
 * trailing blanks so that they can be compared. A statement is ten heading lines, the rows, three
 * empty lines and the total, which is where the line numbers in the tests come from.
 */
#include "ledger/ledger.h"
#include "ledger/statement.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"

#include <QTest>

using namespace nb;

namespace {

// A printed line built from texts placed at columns (counted from 1).
QString line(const QList<std::pair<int, QString>>& items)
{
    QString out;
    for (const auto& [column, text] : items) {
        // With "Tickets" at column 8 the line is 14 characters long, so a text for column 62 is
        // preceded by 47 blanks. A text whose column is already taken follows directly, without
        // overwriting.
        if (out.size() < column - 1)
            out += QString(column - 1 - out.size(), QLatin1Char(' '));
        out += text;
    }
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

QStringList trimmedLines(const test::CapturePrinter& printer)
{
    QStringList out;
    for (QString l : printer.allLines()) {
        while (l.endsWith(QLatin1Char(' ')))
            l.chop(1);
        out << l;
    }
    return out;
}

// Ten lines, so the first ledger row is at index 10. An empty dialogValue leaves the second line
// empty, as its padding is trimmed away.
QStringList heading(const QString& dialogValue)
{
    return {QString(),
            line({{2, dialogValue}}),
            QString(),
            QString(),
            line({{30, QStringLiteral("INVESTMENT STATEMENT")}}),
            QString(),
            QString(),
            line({{8, QStringLiteral("DESCRIPTION")}, {62, QStringLiteral("AMOUNT")}}),
            line({{8, QStringLiteral("___________")}, {62, QStringLiteral("______")}}),
            QString()};
}

struct Ledger {
    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;

    Ledger(const QList<std::pair<QString, Cell>>& rows)
    {
        state.SetCurSym = QStringLiteral("$");
        state.LedgerTable.create(1, 111);
        for (int i = 0; i < rows.size(); ++i) {
            state.LedgerTable(0, i + 1) = Cell::text(rows[i].first);
            state.LedgerTable(1, i + 1) = rows[i].second;
        }
        calcLedger(state, vars, platform);
        // One answer, enough for one printStatement call. A test that prints again sets a new one
        // first.
        platform.answers = {Answer::Yes};
    }
};

} // namespace

class TestLedgerStatement : public QObject {
    Q_OBJECT

private slots:
    void twoRowStatementColumnForColumn();
    void declinedPrintsNothing();
    void emptyLedgerAndTotals_data();
    void emptyLedgerAndTotals();
    void rowTexts();
};

void TestLedgerStatement::twoRowStatementColumnForColumn()
{
    Ledger l({{QStringLiteral("Tickets"), Cell::number(-10)}, {QStringLiteral("Winnings"), Cell::number(25.5)}});

    printStatement(l.state, l.vars, l.platform);

    QCOMPARE(l.platform.messages.size(), 1);
    QCOMPARE(l.platform.messages[0].text, QStringLiteral("Continue with Printout."));
    QCOMPARE(l.platform.messages[0].title, QStringLiteral("Printer"));
    QCOMPARE(l.platform.messages[0].buttons, Buttons::YesNo);

    QStringList expected = heading(QString());
    // Amounts are right-aligned: "-10.00" starts at column 62 and "25.50" at 63, so both end at
    // 67.
    expected << line({{8, QStringLiteral("Tickets")}, {62, QStringLiteral("-10.00")}})
             << line({{8, QStringLiteral("Winnings")}, {63, QStringLiteral("25.50")}}) << QString() << QString()
             << QString() << line({{8, QStringLiteral("Total")}, {62, QStringLiteral("$15.50")}});
    QCOMPARE(trimmedLines(l.platform.printerDevice), expected);
    QCOMPARE(l.platform.printerDevice.jobs.size(), 1);
    QCOMPARE(l.platform.printerDevice.jobs[0].size(), 1); // one page, no blank page after it
    // The amounts end in column 67 exactly.
    const QStringList raw = l.platform.printerDevice.allLines();
    // Taken from the untrimmed lines, because trimming would hide blanks after the amount. Index
    // 10 is the first row and 15 the total: ten heading lines, two rows and three empty lines come
    // before it.
    QCOMPARE(raw[10].size(), 67);
    QCOMPARE(raw[15].size(), 67);
}

void TestLedgerStatement::declinedPrintsNothing()
{
    Ledger l({{QStringLiteral("Tickets"), Cell::number(-10)}});
    l.platform.answers = {Answer::No};
    printStatement(l.state, l.vars, l.platform);
    QCOMPARE(l.platform.printDialogs, 0);
    // Yes, then Cancel in the print dialog.
    l.platform.answers = {Answer::Yes};
    l.platform.printDialogResult = false;
    printStatement(l.state, l.vars, l.platform);
    QCOMPARE(l.platform.printDialogs, 1);
    // The fake platform counts over both calls: the question was asked twice, but the print dialog
    // opened only after the Yes.
    QCOMPARE(l.platform.messages.size(), 2);
    QVERIFY(l.platform.printerDevice.jobs.isEmpty());
    QVERIFY(l.platform.printerDevice.pages.isEmpty());
}

void TestLedgerStatement::emptyLedgerAndTotals_data()
{
    QTest::addColumn<double>("amount"); // one row with this amount; NaN for no row at all
    QTest::addColumn<QString>("total");

    // Amounts below one have no leading zero, and a minus sign comes after the currency symbol.
    QTest::newRow("empty ledger") << qQNaN() << "$.00";
    QTest::newRow("zero") << 0.0 << "$.00";
    QTest::newRow("below one") << 0.5 << "$.50";
    QTest::newRow("negative") << -12.0 << "$-12.00";
    QTest::newRow("thousands") << 1234.5 << "$1,234.50";
}

void TestLedgerStatement::emptyLedgerAndTotals()
{
    QFETCH(double, amount);
    QFETCH(QString, total);

    // NaN marks the missing row because 0 is a real amount here. It never equals itself, hence
    // qIsNaN.
    const bool noRow = qIsNaN(amount);
    Ledger l(noRow ? QList<std::pair<QString, Cell>>{}
                   : QList<std::pair<QString, Cell>>{{QStringLiteral("Row"), Cell::number(amount)}});
    printStatement(l.state, l.vars, l.platform);

    const QStringList lines = trimmedLines(l.platform.printerDevice);
    QCOMPARE(lines.size(), noRow ? 14 : 15);
    // The total ends at column 67, so its start depends on its length: "$.00" starts at 68 - 4 =
    // 64 and "$1,234.50" at 68 - 9 = 59.
    QCOMPARE(lines.last(), line({{8, QStringLiteral("Total")}, {68 - int(total.size()), total}}));
    QCOMPARE(lines.mid(lines.size() - 4, 3), (QStringList{QString(), QString(), QString()}));
}

void TestLedgerStatement::rowTexts()
{
    const QString longText = QStringLiteral("A description that a file brought in, longer than 46 characters");
    Ledger l({{longText, Cell::number(1)},
              {QStringLiteral("No amount"), Cell()},
              {QStringLiteral("Large"), Cell::number(12345678.9)},
              {QStringLiteral("Two\r\nlines"), Cell::number(-1)}});
    l.state.InvDlgValue = QStringLiteral("7");
    // Edited after the calculation: printed as it now stands. Typed below it: not printed.
    l.state.LedgerTable(0, 2) = Cell::text(QStringLiteral("No amount, edited"));
    // The calculation counted four rows, so row 5 is neither printed nor added to the total.
    l.state.LedgerTable(0, 5) = Cell::text(QStringLiteral("Typed later"));
    l.state.LedgerTable(1, 5) = Cell::number(99);

    printStatement(l.state, l.vars, l.platform);

    const QStringList lines = trimmedLines(l.platform.printerDevice);
    QCOMPARE(lines[1], line({{2, QStringLiteral("7")}}));
    // The description is cut to 46 characters, columns 8 to 53, which keeps it clear of the
    // amount.
    QCOMPARE(lines[10], line({{8, longText.left(46)}, {64, QStringLiteral("1.00")}}));
    QCOMPARE(lines[11], line({{8, QStringLiteral("No amount, edited")}}));
    // Too wide for its 12 characters: printed whole rather than cut to a wrong amount.
    QCOMPARE(lines[12], line({{8, QStringLiteral("Large")}, {56, QStringLiteral("12,345,678.90")}}));
    // A line break that a file brought into a description does not break the row.
    QCOMPARE(lines[13], line({{8, QStringLiteral("Two  lines")}, {63, QStringLiteral("-1.00")}}));
    QCOMPARE(lines.size(), 18);
    // The total is 1 + 12,345,678.90 - 1, without the 99 typed later. Like the large amount above,
    // it is one character too wide and ends at column 68 instead of 67.
    QCOMPARE(lines.last(), line({{8, QStringLiteral("Total")}, {55, QStringLiteral("$12,345,678.90")}}));
}

QTEST_GUILESS_MAIN(TestLedgerStatement)
#include "test_ledger_statement.moc"
