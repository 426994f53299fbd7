/*
 * Decides what a key press does in the boxes of the New row, without touching the boxes: the
 * caller carries out the EntryKey returned.
 */
#include "draws/entry_keys.h"

#include "shell/key_press.h"

namespace nb {

namespace {

bool typesIntoNumber(QChar c)
{
    return c.unicode() == 8 || c.unicode() == 127 || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

EntryKey dateBoxKey(const KeyPress& key)
{
    if (isEnter(key))
        return EntryKey::ToFirstNumber;
    // Tested ahead of the character test, which would otherwise let Alt with a digit through as
    // typing.
    if (isUnclaimedAccelerator(key))
        return EntryKey::Refuse;
    if (!isCharacterKey(key))
        return EntryKey::Pass;
    const QChar c = key.text.at(0);
    const bool dateSign = c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/');
    return typesIntoNumber(c) || dateSign ? EntryKey::Pass : EntryKey::Refuse;
}

EntryKey numberBoxKey(const KeyPress& key, int index, int numbers)
{
    // With 6 boxes, index 4 gives 5 < 6 and moves on, while index 5 goes to Add Record.
    if (isEnter(key))
        return index + 1 < numbers ? EntryKey::ToNextNumber : EntryKey::ToAddRecord;
    if (isUnclaimedAccelerator(key))
        return EntryKey::Refuse;
    if (!isCharacterKey(key))
        return EntryKey::Pass;
    return typesIntoNumber(key.text.at(0)) ? EntryKey::Pass : EntryKey::Refuse;
}

} // namespace nb
