/*
 * Checks a ledger kept in a two-column table of cells, descriptions in column 0 and amounts in
 * column 1: how amounts are formatted and read, how sub-total rows are recognised, what the
 * calculation does to the rows, and which lines and keys are accepted. The calculation tests write
 * rows straight into the table, run calcLedger, then read back the rows, the row count, the total
 * and the messages. Each run builds its own SharedState, so nothing carries over between data
 * rows. Row 0 must stay empty, and the calculation keeps at most rows 1 to 105 of the 111 that can
 * be filled.
 */
#include "ledger/ledger.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace nb;

namespace {

// A cell from a short notation: "" empty, "t:abc" the text abc, anything else a number.
Cell cellFrom(const QString& form)
{
    // "" and "t:" differ: the first gives a cell with nothing in it, the second a text cell of
    // length zero. The tests need both.
    if (form.isEmpty())
        return Cell();
    if (form.startsWith(QLatin1String("t:")))
        return Cell::text(form.mid(2));
    return Cell::number(form.toDouble());
}

// Rows as "row|description|amount"; the description is always a text, "-" for none.
void fillLedger(SharedState& state, const QStringList& rows)
{
    // The bounds are inclusive: columns 0 to 1 and rows 0 to 111.
    state.LedgerTable.create(1, 111);
    for (const QString& row : rows) {
        // split keeps empty parts, so "1|A|" still has three fields and f[2] is "", an empty
        // amount. Each entry names its own row, which lets the data leave gaps.
        const QStringList f = row.split(QLatin1Char('|'));
        const int r = f[0].toInt();
        state.LedgerTable(0, r) = f[1] == QLatin1String("-") ? Cell() : Cell::text(f[1]);
        state.LedgerTable(1, r) = cellFrom(f[2]);
    }
}

// The ledger as the grid shows it: "description|row amount" per row 1..LedgerRowCount.
QStringList shownRows(const SharedState& state, const DateService& dates)
{
    QStringList out;
    for (int r = 1; r <= int(state.LedgerRowCount); ++r)
        out << state.LedgerTable(0, r).toText(dates) + QLatin1Char('|') + formatRowAmount(state.LedgerTable(1, r));
    return out;
}

// True when both columns are empty from row first to row 111 and in row 0 as well, so a
// calculation that leaves old rows behind or writes to row 0 is caught.
bool emptyFrom(const SharedState& state, int first)
{
    for (int r = first; r <= 111; ++r)
        if (!state.LedgerTable(0, r).isEmpty() || !state.LedgerTable(1, r).isEmpty())
            return false;
    return state.LedgerTable(0, 0).isEmpty() && state.LedgerTable(1, 0).isEmpty();
}

// Compares all 112 rows, not just the counted ones, so a change to a typed row beyond
// LedgerRowCount also shows up.
bool sameTable(const Table<Cell>& a, const Table<Cell>& b)
{
    for (int r = 0; r <= 111; ++r)
        for (int c = 0; c <= 1; ++c)
            if (!(a(c, r) == b(c, r)))
                return false;
    return true;
}

} // namespace

class TestLedgerCalc : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each test with the slot of the same name plus _data: that one runs first, then
    // the test runs once per row it added. Renaming one of a pair without the other breaks the
    // link.
    void ledgerKeys_data();
    void ledgerKeys();
    void formats_data();
    void formats();
    void emptyAmountFormatsToNothing();
    void amountValue_data();
    void amountValue();
    void subTotalRow_data();
    void subTotalRow();
    void calculation_data();
    void calculation();
    void fullLedgerAndSlotsBeyond();
    void totalOutOfRangeStopsCounting_data();
    void totalOutOfRangeStopsCounting();
    void insertBlankLine_data();
    void insertBlankLine();
};

void TestLedgerCalc::formats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("total");

    QTest::newRow("1234.5") << 1234.5 << "1,234.50" << "1,234.50";
    QTest::newRow("-10") << -10.0 << "-10.00" << "-10.00";
    // Below one, a row amount drops the zero before the period and a total keeps it.
    QTest::newRow("0.5") << 0.5 << ".50" << "0.50";
    QTest::newRow("-0.25") << -0.25 << "-.25" << "-0.25";
    QTest::newRow("0") << 0.0 << ".00" << "0.00";
    QTest::newRow("1234567.891") << 1234567.891 << "1,234,567.89" << "1,234,567.89";
    QTest::newRow("-12") << -12.0 << "-12.00" << "-12.00";
    // 0.125 is exact in binary, a true half: rounding halves to even would give .12, so .13 pins
    // rounding away from zero.
    QTest::newRow("half away up") << 0.125 << ".13" << "0.13";
    QTest::newRow("half away down") << -0.125 << "-.13" << "-0.13";
    // The double nearest 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The expected 1.01 needs rounding on the decimal digits as written.
    QTest::newRow("1.005 as typed") << 1.005 << "1.01" << "1.01";
    QTest::newRow("carry into thousands") << 999.995 << "1,000.00" << "1,000.00";
    // The sign depends on the rounded result: -0.001 rounds to zero and must not show as "-.00".
    QTest::newRow("tiny negative has no sign") << -0.001 << ".00" << "0.00";
    QTest::newRow("minus zero") << -0.0 << ".00" << "0.00";
    QTest::newRow("sub-total noise") << 0.1 + 0.2 << ".30" << "0.30";
    // A Currency counts ten-thousandths in 64 bits, which ends near 922,337,203,685,477.58 on
    // either side of zero.
    QTest::newRow("near the top") << -922337203685477.0 << "-922,337,203,685,477.00" << "-922,337,203,685,477.00";
}

// Sends one value through each route, as a double, a cell and a Currency, and expects the same row
// text. The Currency route keeps only four decimals, so a new data row must still round to the
// same two decimals after that.
void TestLedgerCalc::formats()
{
    QFETCH(double, value);
    QFETCH(QString, row);
    QFETCH(QString, total);
    QCOMPARE(formatRowAmount(value), row);
    QCOMPARE(formatRowAmount(Cell::number(value)), row);
    const std::optional<Currency> money = Currency::fromDouble(value);
    // QVERIFY leaves the function when it fails, which keeps the lines below from dereferencing an
    // empty optional.
    QVERIFY(money);
    QCOMPARE(formatTotal(*money), total);
    QCOMPARE(formatRowAmount(*money), row);
}

void TestLedgerCalc::emptyAmountFormatsToNothing()
{
    QCOMPARE(formatRowAmount(Cell()), QString());
    QCOMPARE(formatRowAmount(Cell::text(QStringLiteral("12abc"))), QStringLiteral("12.00"));
    // Far beyond the range of the total, a row still shows its whole amount.
    QCOMPARE(formatRowAmount(1e20), QStringLiteral("100,000,000,000,000,000,000.00"));
}

void TestLedgerCalc::amountValue_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<double>("value");

    QTest::newRow("number") << "-12.75" << -12.75;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("text with tail") << "t:12.5abc" << 12.5;
    QTest::newRow("leading blanks") << "t:   -3" << -3.0;
    QTest::newRow("leading line breaks") << "t:\r\n \n2.5" << 2.5;
    QTest::newRow("no number") << "t:abc" << 0.0;
    QTest::newRow("empty text") << "t:" << 0.0;
    QTest::newRow("exponent") << "t:1E3" << 1000.0;
    QTest::newRow("negative exponent") << "t:25e-1x" << 2.5;
    // An exponent counts only with digits after it; otherwise reading ends before the "e" and 7
    // remains.
    QTest::newRow("exponent without digits") << "t:7e" << 7.0;
    QTest::newRow("fraction only") << "t:-.5" << -0.5;
    QTest::newRow("trailing period") << "t:5." << 5.0;
    QTest::newRow("lone minus") << "t:-" << 0.0;
    QTest::newRow("lone period") << "t:." << 0.0;
    QTest::newRow("comma stops") << "t:1,234" << 1.0;
    QTest::newRow("second period stops") << "t:1.2.3" << 1.2;
    // Only one minus is allowed, so nothing numeric has been read when the second one stops the
    // reading, and the result is 0.
    QTest::newRow("double minus") << "t:--5" << 0.0;
    QTest::newRow("underflow") << "t:1e-999" << 0.0;
}

void TestLedgerCalc::amountValue()
{
    QFETCH(QString, cell);
    QFETCH(double, value);
    // The nb:: is needed: inside the class the plain name finds the test slot, which hides the
    // function. QCOMPARE allows doubles a tiny relative difference, but an expected 0 matches only
    // an exact 0.
    QCOMPARE(nb::amountValue(cellFrom(cell)), value);
}

void TestLedgerCalc::subTotalRow_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("subTotal");

    QTest::newRow("Sub Total") << "Sub Total" << true;
    QTest::newRow("lower case") << "sub total" << true;
    QTest::newRow("upper case") << "SUB TOTAL" << true;
    QTest::newRow("one word") << "Subtotal" << false;
    QTest::newRow("two blanks") << "Sub  Total" << false;
    QTest::newRow("blank before") << " Sub Total" << false;
    QTest::newRow("blank after") << "Sub Total " << false;
    // A row is what it will be once saved: a break is stored as a blank, a letter the file
    // cannot hold as a question mark.
    QTest::newRow("line break for the blank") << "sub\rtotal" << true;
    // Unicode case folding treats this long s as an "s", so a case-insensitive comparison made
    // before the replacement would wrongly match.
    QTest::newRow("letter the file cannot hold") << QString::fromUtf8("\u017Fub total") << false;
}

void TestLedgerCalc::subTotalRow()
{
    QFETCH(QString, description);
    QFETCH(bool, subTotal);
    QCOMPARE(isSubTotalRow(Cell::text(description)), subTotal);
}

// totalRaw is in ten-thousandths: -5 + 3 = -2 is written -20000.
void TestLedgerCalc::calculation_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<qint64>("totalRaw");

    QTest::newRow("empty ledger") << QStringList{} << QStringList{} << qint64(0);
    QTest::newRow("gaps close") << QStringList{"2|A|-5", "5|B|3"} << QStringList{"A|-5.00", "B|3.00"}
                                << qint64(-20000);
    // Covers both kinds of missing description, an empty cell and an empty text. Their 50 and 40
    // leave the total too, so only 1 remains.
    QTest::newRow("amount without description is dropped")
        << QStringList{"1|-|50", "2||40", "3|A|1"} << QStringList{"A|1.00"} << qint64(10000);
    QTest::newRow("blank description stays") << QStringList{"1| |"} << QStringList{" |"} << qint64(0);
    QTest::newRow("description without amount counts 0")
        << QStringList{"1|A|", "2|B|2"} << QStringList{"A|", "B|2.00"} << qint64(20000);
    // A sub-total row replaces its amount with the sum since the previous one, so the typed 99 is
    // lost. -5 - 5 gives -10, the sum restarts, and 20 follows. The total skips sub-total rows:
    // -10 + 20 + 3 = 13.
    QTest::newRow("sub totals")
        << QStringList{"1|A|-5", "2|B|-5", "3|Sub Total|99", "4|C|20", "5|sub total|", "6|D|3"}
        << QStringList{"A|-5.00", "B|-5.00", "Sub Total|-10.00", "C|20.00", "sub total|20.00", "D|3.00"}
        << qint64(130000);
    QTest::newRow("near misses are ordinary rows")
        << QStringList{"1|Subtotal|4", "2|Sub  Total|5", "3| Sub Total|6", "4|Sub Total |7", "5|SUB TOTAL|"}
        << QStringList{"Subtotal|4.00", "Sub  Total|5.00", " Sub Total|6.00", "Sub Total |7.00", "SUB TOTAL|22.00"}
        << qint64(220000);
    // With no rows since the start or since the last sub-total, the result is a real 0 shown as
    // .00, not an empty amount.
    QTest::newRow("sub total first and twice")
        << QStringList{"1|Sub Total|", "2|A|2", "3|Sub Total|", "4|SUB TOTAL|"}
        << QStringList{"Sub Total|.00", "A|2.00", "Sub Total|2.00", "SUB TOTAL|.00"} << qint64(20000);
    // Shown to two decimals; the sub-total counts in full, the Total at four decimals
    // with halves to even: 1.23456 -> 1.2346, 0.00005 -> 0, 0.00015 -> 0.0002.
    QTest::newRow("more than two decimals")
        << QStringList{"1|A|1.23456", "2|B|0.00005", "3|C|0.00015", "4|Sub Total|", "5|D|0.004", "6|Sub Total|"}
        << QStringList{"A|1.23", "B|.00", "C|.00", "Sub Total|1.23", "D|.00", "Sub Total|.00"} << qint64(12388);
    // Text without a number shows .00, unlike an empty amount, which shows nothing.
    QTest::newRow("text amount counts its number")
        << QStringList{"1|A|t:12.5abc", "2|B|t:junk", "3|Sub Total|"}
        << QStringList{"A|12.50", "B|.00", "Sub Total|12.50"} << qint64(125000);
}

void TestLedgerCalc::calculation()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    QFETCH(qint64, totalRaw);

    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    vars.NetTotal = Currency::fromRaw(999); // replaced by the calculation
    fillLedger(state, rows);

    calcLedger(state, vars, platform);

    QCOMPARE(state.LedgerRowCount, float(expected.size()));
    QCOMPARE(shownRows(state, platform.dates()), expected);
    QCOMPARE(vars.NetTotal.raw(), totalRaw);
    // Closing gaps moves rows up, so the places they came from must be cleared.
    QVERIFY(emptyFrom(state, expected.size() + 1));
    QVERIFY(platform.messages.isEmpty());

    // A second calculation changes nothing.
    calcLedger(state, vars, platform);
    QCOMPARE(shownRows(state, platform.dates()), expected);
    QCOMPARE(vars.NetTotal.raw(), totalRaw);
}

void TestLedgerCalc::fullLedgerAndSlotsBeyond()
{
    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    QStringList rows;
    // Each row's amount is its own number, so the total tells which rows counted: 1 to 105 add up
    // to 5565, while all 111 would give 6216.
    for (int r = 1; r <= 111; ++r)
        rows << QStringLiteral("%1|Row %1|%1").arg(r);
    fillLedger(state, rows);

    calcLedger(state, vars, platform);

    // Rows 106..111 (only a file fills them) are not ledger rows.
    QCOMPARE(state.LedgerRowCount, 105.0f);
    QCOMPARE(state.LedgerTable(0, 105).textValue(), QStringLiteral("Row 105"));
    QVERIFY(emptyFrom(state, 106));
    QCOMPARE(vars.NetTotal.raw(), qint64(105 * 106 / 2) * Currency::Scale);
}

void TestLedgerCalc::totalOutOfRangeStopsCounting_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("stopRow");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("total");

    // 900,000,000,000,000 - 1 fits, but adding row 3 gives 999,999,999,999,999, beyond the
    // Currency range. Counting ends there for good: the 5 in row 4 would fit yet is left out, and
    // the sub-total holds only rows 1 and 2.
    QTest::newRow("sum leaves the range")
        << QStringList{"1|A|900000000000000", "2|B|-1", "3|C|100000000000000", "4|D|5", "5|Sub Total|"} << 3
        << QStringList{"A|900,000,000,000,000.00", "B|-1.00", "C|100,000,000,000,000.00", "D|5.00",
                       "Sub Total|899,999,999,999,999.00"}
        << "899,999,999,999,999.00";
    // 1e308 has 309 digits: "100" and 102 groups of three zeros.
    QTest::newRow("one huge amount") << QStringList{"1|A|1e308", "2|Sub Total|"} << 1
                                     << QStringList{"A|100" + QString(",000").repeated(102) + ".00", "Sub Total|.00"}
                                     << "0.00";
    // No double can hold 1e999, so the row shows a word in place of an amount, and the 3 below it
    // is not counted.
    QTest::newRow("text beyond a double") << QStringList{"1|A|t:1e999", "2|B|3"} << 1
                                          << QStringList{"A|Overflow", "B|3.00"} << "0.00";
}

void TestLedgerCalc::totalOutOfRangeStopsCounting()
{
    QFETCH(QStringList, rows);
    QFETCH(int, stopRow);
    QFETCH(QStringList, expected);
    QFETCH(QString, total);

    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    fillLedger(state, rows);

    calcLedger(state, vars, platform);

    // Exactly one message, although further rows follow the failing one. The check also guards the
    // messages[0] accesses below.
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages[0].title, QStringLiteral("Help"));
    QCOMPARE(platform.messages[0].buttons, Buttons::Ok);
    QVERIFY2(platform.messages[0].text.contains(QStringLiteral("row %1 on").arg(stopRow)),
             qPrintable(platform.messages[0].text));
    QCOMPARE(shownRows(state, platform.dates()), expected);
    QCOMPARE(formatTotal(vars.NetTotal), total);
}

void TestLedgerCalc::insertBlankLine_data()
{
    QTest::addColumn<int>("calculated"); // rows A, B, C... calculated first
    QTest::addColumn<QStringList>("typed"); // then typed without a calculation
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QString>("result"); // descriptions after the calculation that follows

    QTest::newRow("line 3 of 5") << 5 << QStringList{} << 3 << true << "A B BlankLine C D E";
    QTest::newRow("line 1") << 2 << QStringList{} << 1 << true << "BlankLine A B";
    QTest::newRow("beyond the end") << 5 << QStringList{} << 50 << true << "A B C D E BlankLine";
    QTest::newRow("empty ledger") << 0 << QStringList{} << 1 << true << "BlankLine";
    QTest::newRow("line 0") << 5 << QStringList{} << 0 << false << "A B C D E";
    QTest::newRow("negative") << 5 << QStringList{} << -3 << false << "A B C D E";
    // 105 is refused even with 100 rows free, while 104 is accepted.
    QTest::newRow("line 105") << 5 << QStringList{} << 105 << false << "A B C D E";
    QTest::newRow("line 104") << 5 << QStringList{} << 104 << true << "A B C D E BlankLine";
    QTest::newRow("typed row below is kept") << 5 << QStringList{"6|F|1"} << 3 << true
                                             << "A B BlankLine C D E F";
    QTest::newRow("typed row at the line is kept") << 5 << QStringList{"50|F|1"} << 50 << true
                                                   << "A B C D E BlankLine F";
    // LedgerRowCount is still 100 here, but the typed rows occupy 101 to 105. Going by the count
    // alone would push the last typed row out of the ledger.
    QTest::newRow("typed rows filling the ledger") << 100 << QStringList{"101|F|", "102|F|", "103|F|", "104|F|", "105|F|"}
                                                   << 3 << false << "";
}

void TestLedgerCalc::insertBlankLine()
{
    QFETCH(int, calculated);
    QFETCH(QStringList, typed);
    QFETCH(int, line);
    QFETCH(bool, inserted);
    QFETCH(QString, result);

    test::FakePlatform platform;
    SharedState state;
    TrackerVars vars;
    QStringList rows;
    // Descriptions contain no blanks, so the joined list compared at the end can be read in only
    // one way.
    for (int r = 1; r <= calculated; ++r)
        rows << QStringLiteral("%1|%2|%1").arg(r).arg(r <= 26 ? QString(QChar('A' + r - 1)) : QStringLiteral("R"));
    fillLedger(state, rows);
    calcLedger(state, vars, platform);
    // Writes to the table alone, leaving LedgerRowCount behind, as when rows are typed and not yet
    // calculated.
    for (const QString& row : typed) {
        const QStringList f = row.split(QLatin1Char('|'));
        state.LedgerTable(0, f[0].toInt()) = Cell::text(f[1]);
        state.LedgerTable(1, f[0].toInt()) = cellFrom(f[2]);
    }
    // Taken after the typed rows are in, so a refused insertion must leave those untouched too.
    const Table<Cell> before = state.LedgerTable;

    QCOMPARE(nb::insertBlankLine(state, line), inserted);
    if (!inserted) {
        QVERIFY(sameTable(state.LedgerTable, before));
        return;
    }
    // Typed rows stay uncounted until the next calculation; the insertion adds just one.
    QCOMPARE(state.LedgerRowCount, float(calculated + 1));
    calcLedger(state, vars, platform);
    QStringList descriptions;
    for (int r = 1; r <= int(state.LedgerRowCount); ++r)
        descriptions << state.LedgerTable(0, r).textValue();
    QCOMPARE(descriptions.join(QLatin1Char(' ')), result);
    // indexOf counts from 0 and ledger rows from 1. The comparison above has already shown that
    // the line is present.
    const int blank = int(descriptions.indexOf(QStringLiteral("BlankLine"))) + 1;
    QVERIFY(state.LedgerTable(1, blank).isEmpty());
}

// buffer is the text before the key. Refused and Ignored are separate verdicts: a character that
// does not belong is refused, while one past a length limit is ignored.
void TestLedgerCalc::ledgerKeys_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("verdict");
    const int a = AmountColumn, d = DescriptionColumn;
    const int taken = int(LedgerKey::Taken), refused = int(LedgerKey::Refused), ignored = int(LedgerKey::Ignored);
    QTest::newRow("amount digit") << a << "12" << "3" << taken;
    QTest::newRow("amount minus and period") << a << "-" << "." << taken;
    QTest::newRow("amount letter") << a << "1" << "x" << refused;
    QTest::newRow("amount comma") << a << "1" << "," << refused;
    // Unicode classes this character as a digit, so a general digit test would let it in; only 0
    // to 9 may pass.
    QTest::newRow("amount Arabic-Indic digit") << a << "" << QString(QChar(0x0663)) << refused;
    QTest::newRow("amount second decimal") << a << "1.5" << "0" << taken;
    QTest::newRow("amount third decimal") << a << "1.50" << "1" << ignored;
    // 308 nines still fit in a double, whose limit is about 1.8e308; a 309th would exceed it.
    QTest::newRow("amount beyond any number") << a << QString(308, QLatin1Char('9')) << "9" << refused;
    QTest::newRow("description letter") << d << "Weekly" << " " << taken;
    QTest::newRow("description 46th character") << d << QString(45, QLatin1Char('x')) << "y" << taken;
    QTest::newRow("description 47th character") << d << QString(46, QLatin1Char('x')) << "y" << ignored;
    QTest::newRow("description euro sign") << d << "" << QString(QChar(0x20AC)) << taken;
    QTest::newRow("description e acute") << d << "caf" << QString(QChar(0x00E9)) << taken;
    QTest::newRow("description double quote") << d << "" << "\"" << refused;
    QTest::newRow("description outside the code page") << d << "" << QString(QChar(0x0142)) << refused;
    QTest::newRow("description Escape") << d << "" << QString(QChar(27)) << refused;
    QTest::newRow("description Ctrl+Z") << d << "" << QString(QChar(26)) << refused;
}

void TestLedgerCalc::ledgerKeys()
{
    QFETCH(int, column);
    QFETCH(QString, buffer);
    QFETCH(QString, key);
    // Only the first UTF-16 unit of key is used, so each data row needs a non-empty key. QTEST
    // compares the result with the verdict column of the current row.
    QTEST(int(acceptLedgerKey(buffer, key.at(0), column)), "verdict");
}

// Runs the tests without a GUI application. The .moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLedgerCalc)
#include "test_ledger_calc.moc"
