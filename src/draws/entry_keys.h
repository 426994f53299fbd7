#pragma once

namespace nb {

struct KeyPress;

// What a key does in a box of the New row.
enum class EntryKey {
    Pass,          // the box takes it
    Refuse,        // swallowed with a beep
    ToFirstNumber, // swallowed; the focus goes to the first number box
    ToNextNumber,  // swallowed; the focus goes to the next number box
    ToAddRecord,   // swallowed; the focus goes to Add Record
};

// The date box: Enter moves on to the numbers; Backspace, DEL, the digits, the period,
// the minus sign and the slash are typed; any other character, and Alt with a key that no
// button took, is refused.
EntryKey dateBoxKey(const KeyPress& key);

// Number box `index` (from 0) of a row of `numbers` boxes: Enter moves on to the next box,
// from the last one to Add Record; Backspace, DEL and the digits are typed; any other
// character, and Alt with a key that no button took, is refused.
EntryKey numberBoxKey(const KeyPress& key, int index, int numbers);

} // namespace nb
