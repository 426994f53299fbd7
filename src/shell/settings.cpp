/*
 * Loads and saves the program's five settings as a sequence of three numbers and two texts. Both
 * read functions go through applyRead(), which fills the state from a TextReader and then repairs
 * it, so the caller has usable values even when the read fails. writeSettings() writes the fields
 * in the order readFields() expects, and the two must change together.
 */
#include "shell/settings.h"

#include "platform/text_file.h"
#include "shell/shared_state.h"
#include "shell/rounding.h"

#include <cmath>
#include <limits>
#include <optional>

namespace nb {

namespace {

// A number field must hold a 16-bit integer; an empty field reads as 0.
std::optional<qint16> numberField(const TextItem& item)
{
    if (item.kind == TextItem::Kind::Empty)
        return qint16(0);
    if (item.kind != TextItem::Kind::Number)
        return std::nullopt;
    // Rounding comes before the range test: 6.5 becomes 6 and 7.5 becomes 8, while 32767.5 rounds
    // to 32768 and is refused.
    const double v = roundHalfEven(item.number);
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(v);
}

bool readFields(SharedState& state, TextReader& reader)
{
    // The array order is the order of the fields in the file. Each value is stored as soon as it
    // is read, so a later failure leaves the earlier ones changed.
    qint16* numbers[] = {&state.SetNumChoices, &state.SetHighNum, &state.SetNumLines};
    for (qint16* target : numbers) {
        const std::optional<TextItem> item = reader.next();
        if (!item)
            return false;
        const std::optional<qint16> v = numberField(*item);
        if (!v)
            return false;
        *target = *v;
    }
    QString* texts[] = {&state.SetCurSym, &state.SetMyName};
    for (QString* target : texts) {
        const std::optional<TextItem> item = reader.next();
        if (!item)
            return false;
        *target = item->text;
    }
    return true;
}

bool applyRead(SharedState& state, TextReader* reader)
{
    // A null reader means the file could not be opened and is treated like a failed read.
    const bool ok = reader && readFields(state, *reader);
    if (!ok) {
        // Text fields read before the failure keep their values.
        state.SetNumChoices = 6;
        // All three numbers go back to defaults together, even those read correctly, so no
        // half-read mix remains.
        state.SetHighNum = 49;
        state.SetNumLines = 1;
    } else {
        state.DbHighNum = state.SetHighNum;
    }
    // Each number is repaired on its own, so one bad value does not reset the others. A repair
    // does not change the result, which reports only whether the fields were read.
    if (state.SetNumChoices < 1 || state.SetNumChoices > Limits::NumbersPerDraw)
        state.SetNumChoices = 6;
    if (state.SetHighNum < 1 || state.SetHighNum > Limits::HighestNumber)
        state.SetHighNum = 49;
    if (state.SetNumLines < 1 || state.SetNumLines > Limits::SetsPerPick)
        state.SetNumLines = 1;
    if (state.SetCurSym.isEmpty())
        state.SetCurSym = QStringLiteral("$");
    return ok;
}

} // namespace

bool readSettings(SharedState& state, const QString& path)
{
    TextReader reader;
    return applyRead(state, reader.open(path) ? &reader : nullptr);
}

bool readSettingsData(SharedState& state, const QByteArray& bytes)
{
    TextReader reader;
    reader.setData(bytes);
    return applyRead(state, &reader);
}

SaveResult writeSettings(const SharedState& state, const QString& path)
{
    TextWriter writer(path);
    if (!writer.open())
        return writer.result();
    writer.integer(state.SetNumChoices);
    writer.integer(state.SetHighNum);
    writer.integer(state.SetNumLines);
    writer.text(state.SetCurSym);
    writer.text(state.SetMyName);
    writer.endLine();
    writer.commit();
    return writer.result();
}

} // namespace nb
