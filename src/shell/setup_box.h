#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace nb {

class Platform;
struct SharedState;

// The setup-box behaviour every screen's small yellow boxes share:
//  - a click sets EditFlag = 1 and empties the box (unless emptyOnClick is off);
//  - Enter is swallowed and moves the focus to `next`;
//  - other keys: digits-only boxes pass them through digitKeyFilter; text boxes refuse
//    with a beep what the files cannot hold (a character outside Windows-1252, and the
//    characters given to refuse()); when EditFlag is 0 the box is emptied and
//    EditFlag = 1, so the first key replaces the old value;
//  - losing the focus runs the lost-focus rule: by default the range check of a numeric
//    box (message, repair to M, " 7" right-justified), or a screen's own rule.
// A setup box read by an action: its leading number held to `max`. A larger number is
// repaired in the box to `max`; a smaller one (0 for none) is left to the caller.
int readSetupBox(QLineEdit* box, int max);

// The message of a box of range 1..max: " Must be from 1 to 10".
QString rangeMessage(int max);

class SetupBox : public QObject {
    Q_OBJECT
public:
    enum class Accepts { Digits, Anything };

    SetupBox(QLineEdit* box, SharedState& state, Platform& platform, Accepts accepts);

    // Numeric range 1..max with its message (shown with title "Help"); by default
    // rangeMessage(max).
    SetupBox& range(int max, const QString& message);
    SetupBox& range(int max) { return range(max, rangeMessage(max)); }
    SetupBox& next(QWidget* next);
    enum class Click { EmptyAndEdit, EditOnly, Nothing };
    // What a click does: by default EditFlag = 1 and the box is emptied.
    SetupBox& onClick(Click rule);
    // Whether the first key typed with EditFlag 0 empties the box (default yes). A box
    // that is not emptied also keeps its text unselected when Tab or Enter reaches it.
    SetupBox& firstKeyEmpties(bool on);
    // Characters refused with a beep (the files have no escape for a double quote).
    SetupBox& refuse(const QString& characters);
    // Replaces the default lost-focus rule.
    SetupBox& onLostFocus(std::function<void()> rule);
    // Runs after every key press that reached the box (or was discarded).
    SetupBox& onKey(std::function<void(int keyAscii)> hook);

    // The default numeric rule, for screens whose own rule builds on it. Returns the
    // value shown (M after a repair). Does nothing to an unedited in-range box.
    int standardLostFocus();
    // Runs the lost-focus rule now. A window that is not the active one gets no focus
    // events, so an action that reads the boxes runs the check itself there.
    void leave() { lostFocus(); }

    QLineEdit* box() const { return m_box; }
    int max() const { return m_max; }
    const QString& message() const { return m_rangeMessage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lostFocus();

    QLineEdit* m_box = nullptr;
    SharedState& m_state;
    Platform& m_platform;
    Accepts m_accepts;
    int m_max = 0;
    QString m_rangeMessage;
    QPointer<QWidget> m_next;
    Click m_click = Click::EmptyAndEdit;
    bool m_firstKeyEmpties = true;
    QString m_refused;
    bool m_inLostFocus = false;
    std::function<void()> m_rule;
    std::function<void(int)> m_keyHook;
};

// The number field of the record-number and insert-line dialogs: Enter moves the focus to
// the dialog's OK button (it never presses it); every other character key goes through
// digitKeyFilter.
class DialogNumberField : public QObject {
    Q_OBJECT
public:
    DialogNumberField(QLineEdit* box, QWidget* okButton, Platform& platform);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box = nullptr;
    QWidget* m_ok = nullptr;
    Platform& m_platform;
};

// The help-panel pattern: a button toggling "&Help" / "Close &Help" that shows or hides a
// read-only text box holding the screen's help text, composed afresh each time.
class HelpPanel : public QObject {
    Q_OBJECT
public:
    HelpPanel(QWidget* button, QWidget* textBox, std::function<QString()> helpText,
              bool focusOnOpen);
    void toggle();
    void close(); // hides an open panel (Calculate closes it)
    bool isOpen() const;

private:
    QWidget* m_button = nullptr;
    QWidget* m_box = nullptr;
    std::function<QString()> m_text;
    bool m_focusOnOpen;
};

} // namespace nb
