/*
 * Calculates, extends and formats the ledger in LedgerTable, whose cells are addressed by column,
 * then row. calcLedger packs the rows that have a description to the top, fills in the Sub Total
 * rows and sets the count and the total; insertBlankLine uses the same test of what a row is and
 * relies on a calculation after it. Amounts held as text and keys typed into an amount are both
 * read by leadingDecimal, so a key is judged by the reading that later gives the cell its value.
 * The formatters share formatCents, which works on digit strings.
 */
#include "ledger/ledger.h"

#include "shell/currency.h"

#include "platform/platform.h"
#include "platform/text_file.h"
#include "platform/windows1252.h"
#include "shell/shared_state.h"

#include <QList>

#include <cmath>
#include <limits>
#include <utility>

namespace nb {

namespace {

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before 2 and one before 5. The text must be digits only, as a sign would be counted
        // too.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// Cents as a digit string -> "1,234.50", ".50" or "0.50", "-12.00".
QString formatCents(bool negative, const QString& cents, bool leadingZero)
{
    QString padded = cents;
    // Three digits guarantee a whole part and two decimals to split: "5" becomes "005" and ends as
    // ".05", or "0.05" with leadingZero.
    if (padded.size() < 3)
        padded = QString(3 - padded.size(), QLatin1Char('0')) + padded;
    QString whole = padded.left(padded.size() - 2);
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == QLatin1Char('0'))
        ++lead;
    whole = whole.mid(lead);
    if (whole.isEmpty() && leadingZero)
        whole = QStringLiteral("0");
    // An amount that rounds to nothing shows no minus sign: -0.001 gives ".00", not "-.00".
    const bool zero = cents.count(QLatin1Char('0')) == cents.size();
    QString out = negative && !zero ? QStringLiteral("-") : QString();
    return out + groupThousands(whole) + QLatin1Char('.') + padded.right(2);
}

QString formatCurrency(Currency value, bool leadingZero)
{
    // Two decimals, halves away from zero, in exact integer arithmetic.
    qint64 cents = value.raw() / 100;
    const qint64 rest = value.raw() % 100;
    if (rest >= 50)
        ++cents;
    else if (rest <= -50)
        --cents;
    const bool negative = cents < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(cents) : quint64(cents);
    return formatCents(negative, QString::number(magnitude), leadingZero);
}

// Line breaks count as blanks: the file writes a break inside a text as a blank, so an
// amount must read the same either way.
bool isBlankChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// QChar::isDigit also accepts the digits of other scripts, which must not reach the number built
// in leadingDecimal.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The table may have been released or have another size. Either way a new one is made, so the
// callers can address every slot up to LedgerSlots.
void ensureLedgerTable(SharedState& state)
{
    if (!state.LedgerTable.isAllocated() || state.LedgerTable.maxFirst() != 1
        || state.LedgerTable.maxSecond() != LedgerSlots)
        state.LedgerTable.create(1, LedgerSlots);
}

} // namespace

// Copies the parts of a number one by one into a clean string and converts only that, so whatever
// follows is ignored: "12abc" is 12 and "-.5x" is read as -0.5.
double leadingDecimal(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlankChar(text[i]))
        ++i;
    QString number;
    if (i < n && text[i] == QLatin1Char('-')) {
        number += QLatin1Char('-');
        ++i;
    }
    QString whole;
    while (i < n && isAsciiDigit(text[i]))
        whole += text[i++];
    QString fraction;
    if (i + 1 < n && text[i] == QLatin1Char('.') && isAsciiDigit(text[i + 1])) {
        ++i;
        while (i < n && isAsciiDigit(text[i]))
            fraction += text[i++];
    } else if (i < n && text[i] == QLatin1Char('.')) {
        ++i; // "5." is 5
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return 0;
    number += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty())
        number += QLatin1Char('.') + fraction;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QString exponent;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent += text[j++];
        QString expDigits;
        while (j < n && isAsciiDigit(text[j]))
            expDigits += text[j++];
        // An e with no digits after it is left out, so "5e" is 5.
        if (!expDigits.isEmpty()) {
            // A huge exponent is an infinity or 0 without asking the converter.
            if (expDigits.size() > 5)
                expDigits = QStringLiteral("99999");
            number += QLatin1Char('e') + exponent + expDigits;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Out of range: an infinity with the number's sign, or 0 for an underflow.
    const bool negative = number.startsWith(QLatin1Char('-'));
    // An e is only added together with digits, so there is a character after it. "1e-400" ends
    // here as 0, "-1e400" as minus infinity, and a very long row of digits without an e as
    // infinity.
    const qsizetype e = number.indexOf(QLatin1Char('e'));
    if (e >= 0 && number.at(e + 1) == QLatin1Char('-'))
        return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

double amountValue(const Cell& amount)
{
    if (amount.isNumber())
        return amount.toNumber();
    if (amount.isText())
        return leadingDecimal(amount.textValue());
    return 0;
}

LedgerKey acceptLedgerKey(const QString& buffer, QChar key, int column)
{
    if (column == AmountColumn) {
        if (!(key.isDigit() && key.unicode() < 128) && key != QLatin1Char('.') && key != QLatin1Char('-'))
            return LedgerKey::Refused;
        const QString next = buffer + key;
        const qsizetype period = next.indexOf(QLatin1Char('.')) + 1;
        // period is the 1-based place of the first period. For "12.34" it is 3, and the buffer's 5
        // characters reach 3 + 2, so a further key is ignored; "12.3" has 4 and still takes one.
        if (period > 0 && buffer.size() >= period + 2)
            return LedgerKey::Ignored;
        // This refuses only a number beyond a double. Whether the amounts fit the total is found
        // out in calcLedger.
        if (!std::isfinite(leadingDecimal(next)))
            return LedgerKey::Refused;
        return LedgerKey::Taken;
    }
    if (buffer.size() >= MaxDescription)
        return LedgerKey::Ignored;
    // Control characters (Escape, Ctrl+Z, ...) can be neither seen nor printed.
    if (key.category() == QChar::Other_Control || key == QLatin1Char('"') || !isWindows1252(key))
        return LedgerKey::Refused;
    return LedgerKey::Taken;
}

bool hasDescription(const Cell& description)
{
    if (description.isEmpty())
        return false;
    // Backspace over the last character leaves a text cell with nothing in it, which counts as no
    // description. A single blank does count and keeps its row.
    return !(description.isText() && description.textValue().isEmpty());
}

bool isSubTotalRow(const Cell& description)
{
    // Judged by the text as the file will hold it, so that a row is the same kind before
    // and after a save.
    return description.isText() && TextWriter::storedText(description.textValue()).toUpper() == QLatin1String("SUB TOTAL");
}

QString formatRowAmount(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QString() : (value < 0 ? QStringLiteral("-Overflow") : QStringLiteral("Overflow"));
    const Scaled cents = scaleDecimal(value, 2, Halves::AwayFromZero);
    return formatCents(cents.negative, cents.digits, false);
}

QString formatRowAmount(const Cell& amount)
{
    if (amount.isEmpty())
        return {};
    return formatRowAmount(amountValue(amount));
}

QString formatRowAmount(Currency value)
{
    return formatCurrency(value, false);
}

QString formatTotal(Currency value)
{
    return formatCurrency(value, true);
}

void calcLedger(SharedState& state, TrackerVars& vars, Platform& platform)
{
    ensureLedgerTable(state);
    Table<Cell>& ledger = state.LedgerTable;

    // The kept rows are collected here, so the table stays unchanged while it is being read.
    Table<Cell> scratch;
    scratch.create(1, LedgerRows + 1);
    Currency total;
    double subTotal = 0;
    int n = 0;
    int overflowRow = 0;

    for (int r = 1; r <= LedgerRows; ++r) {
        const Cell& description = ledger(0, r);
        if (!hasDescription(description))
            continue;
        ++n;
        scratch(0, n) = description;
        scratch(1, n) = ledger(1, r);
        const bool subTotalRow = isSubTotalRow(description);
        if (subTotalRow)
            scratch(1, n) = Cell(); // a typed amount on a Sub Total row is discarded
        if (overflowRow == 0) {
            // A Sub Total row was emptied just above and adds 0, so its sum does not enter the
            // total a second time.
            const double value = amountValue(scratch(1, n));
            const std::optional<Currency> rounded = Currency::fromDouble(value);
            if (!rounded || !total.add(*rounded))
                overflowRow = n; // stop counting here; the rows stay as they are
            else
                subTotal += value;
        }
        if (subTotalRow) {
            // Rows of 10 and -4 give the first Sub Total 6; a following 5 gives the next one 5,
            // and the total is 11. Once the counting has stopped, a later group gets 0.
            scratch(1, n) = Cell::number(subTotal);
            subTotal = 0;
        }
    }

    state.LedgerRowCount = float(n);
    // Every slot is cleared but only rows 1 to 105 are filled again, so the slots after them are
    // empty when the table is saved.
    for (int r = 0; r <= LedgerSlots; ++r) {
        ledger(0, r) = Cell();
        ledger(1, r) = Cell();
    }
    for (int r = 1; r <= LedgerRows; ++r) {
        ledger(0, r) = std::move(scratch(0, r));
        ledger(1, r) = std::move(scratch(1, r));
    }
    vars.NetTotal = total;

    if (overflowRow > 0)
        platform.message(QStringLiteral(" The Total is too large to count. Amounts from row %1 on are not in the Total or the Sub Totals.")
                             .arg(overflowRow),
                         QStringLiteral("Help"));
}

bool insertBlankLine(SharedState& state, int line)
{
    if (line < 1 || line >= LedgerRows)
        return false;
    if (state.LedgerRowCount >= LedgerRows)
        return false;
    ensureLedgerTable(state);
    Table<Cell>& ledger = state.LedgerTable;

    // Every row with a description, in order: what the calculation will keep. Rows typed
    // below the calculated ones are among them and must not be pushed out.
    QList<std::pair<Cell, Cell>> rows;
    int insertAt = -1;
    for (int r = 1; r <= LedgerRows; ++r) {
        if (r == line)
            insertAt = int(rows.size());
        if (hasDescription(ledger(0, r)))
            rows.append({ledger(0, r), ledger(1, r)});
    }
    // LedgerRowCount was tested above, but it misses rows typed since the last calculation, so the
    // rows found are counted too.
    if (rows.size() >= LedgerRows)
        return false;
    // The text serves as a description, without which the next calculation would drop the new row.
    rows.insert(insertAt, {Cell::text(QStringLiteral("BlankLine")), Cell()});

    for (int r = 1; r <= LedgerRows; ++r) {
        const qsizetype i = r - 1;
        ledger(0, r) = i < rows.size() ? rows[i].first : Cell();
        ledger(1, r) = i < rows.size() ? rows[i].second : Cell();
    }
    // This is one more than the last calculation counted, without rows typed since. The caller's
    // calculation sets the exact number.
    state.LedgerRowCount += 1;
    return true;
}

} // namespace nb
