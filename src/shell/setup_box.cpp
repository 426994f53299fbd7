/*
 * Gives plain line edits their shared entry behaviour through event filters, and runs the help
 * panel. SetupBox sees mouse, key and focus events before its box does: it filters keys, and on
 * loss of focus runs either the screen's own rule or the standard range check.
 * SharedState::EditFlag links these steps: 0 means the next character replaces the old value, 1
 * means editing is under way. All boxes share that one flag, so a lost-focus rule has to clear it
 * before the next box is used. DialogNumberField is a smaller filter that does without the flag.
 */
#include "shell/setup_box.h"

#include "platform/platform.h"
#include "platform/windows1252.h"
#include "shell/field_entry.h"
#include "shell/key_event.h"
#include "shell/shared_state.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace nb {

int readSetupBox(QLineEdit* box, int max)
{
    // Only the upper bound is enforced: with max 10, "12" becomes 10 in the box and in the result,
    // while 0 is returned as it is.
    const int v = leadingNumber(box->text());
    if (v <= max)
        return v;
    box->setText(QString::number(max));
    return max;
}

SetupBox::SetupBox(QLineEdit* box, SharedState& state, Platform& platform, Accepts accepts)
    : QObject(box), m_box(box), m_state(state), m_platform(platform), m_accepts(accepts)
{
    box->installEventFilter(this);
    // Paste and drag-and-drop bypass the key filter: they count as editing, so the
    // lost-focus check looks at what they left.
    connect(box, &QLineEdit::textEdited, this, [this] { m_state.EditFlag = 1; });
}

QString rangeMessage(int max)
{
    return QStringLiteral(" Must be from 1 to %1").arg(max);
}

SetupBox& SetupBox::range(int max, const QString& message)
{
    m_max = max;
    m_rangeMessage = message;
    return *this;
}

SetupBox& SetupBox::next(QWidget* next)
{
    m_next = next;
    return *this;
}

SetupBox& SetupBox::onClick(Click rule)
{
    m_click = rule;
    return *this;
}

SetupBox& SetupBox::firstKeyEmpties(bool on)
{
    m_firstKeyEmpties = on;
    return *this;
}

SetupBox& SetupBox::refuse(const QString& characters)
{
    m_refused = characters;
    return *this;
}

SetupBox& SetupBox::onLostFocus(std::function<void()> rule)
{
    m_rule = std::move(rule);
    return *this;
}

SetupBox& SetupBox::onKey(std::function<void(int)> hook)
{
    m_keyHook = std::move(hook);
    return *this;
}

int SetupBox::standardLostFocus()
{
    const int v = leadingNumber(m_box->text());
    // The range is tested before EditFlag, so a bad value is repaired even in a box nobody edited.
    // With a range of 1 to 10, both 0 and 12 give the message and become 10.
    if (v < 1 || v > m_max) {
        m_platform.message(m_rangeMessage, QStringLiteral("Help"));
        m_box->setText(rightJustify(QString::number(m_max), 2));
        m_state.EditFlag = 0;
        return m_max;
    }
    if (m_state.EditFlag != 1)
        return v;
    // Rewrites the box from the parsed number, so "7" becomes " 7" and anything typed after the
    // number is dropped.
    m_box->setText(rightJustify(QString::number(v), 2));
    m_state.EditFlag = 0;
    return v;
}

void SetupBox::lostFocus()
{
    // A message box shown by the rule takes the focus itself; that must not run the rule
    // a second time.
    if (m_inLostFocus)
        return;
    m_inLostFocus = true;
    // A rule set by the screen replaces the range check entirely; a text box without one does
    // nothing here.
    if (m_rule)
        m_rule();
    else if (m_accepts == Accepts::Digits)
        standardLostFocus();
    m_inLostFocus = false;
}

bool SetupBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_click != Click::Nothing) {
            // With the flag already 1, the first key after a click does not empty the box again,
            // which matters for EditOnly, where the old text stays.
            m_state.EditFlag = 1;
            if (m_click == Click::EmptyAndEdit)
                m_box->clear();
        }
        // The press still goes on to the line edit, which sets the focus and the caret.
        return false;
    }
    case QEvent::KeyPress: {
        const KeyPress key = keyPressOf(*static_cast<QKeyEvent*>(event));
        if (isEnter(key)) {
            if (m_next)
                m_next->setFocus(Qt::TabFocusReason);
            // Enter is consumed even when there is no next widget, so it cannot reach the dialog
            // and press its default button.
            return true;
        }
        if (isUnclaimedAccelerator(key)) {
            m_platform.beep();
            return true;
        }
        if (!isCharacterKey(key))
            return false;
        const QString& text = key.text;
        int keyAscii = text.at(0).unicode();
        if (m_accepts == Accepts::Digits) {
            // The filter changes keyAscii in place; 0 marks a refused key, as in the text branch
            // below.
            digitKeyFilter(keyAscii, m_platform);
        } else if (m_refused.contains(text.at(0)) || !isWindows1252(text.at(0))) {
            keyAscii = 0;
            m_platform.beep();
        }
        // This happens before the line edit receives the key, so typing 7 over "49" leaves "7" and
        // not "497".
        if (m_firstKeyEmpties && m_state.EditFlag == 0) {
            m_box->clear();
            m_state.EditFlag = 1;
        }
        if (m_keyHook)
            m_keyHook(keyAscii);
        // True discards the refused key; false lets the line edit insert it.
        return keyAscii == 0;
    }
    case QEvent::FocusIn: {
        if (m_firstKeyEmpties)
            return false;
        // A box that is never emptied keeps its text whole when Tab or Enter reaches it:
        // the line edit selects all on such a focus, and the first key would replace it.
        static_cast<QObject*>(m_box)->event(event);
        m_box->deselect();
        // The event was handed to the box directly, past this filter, so true stops Qt from
        // delivering it a second time.
        return true;
    }
    case QEvent::FocusOut: {
        auto* focus = static_cast<QFocusEvent*>(event);
        // Switching to another window is no loss of focus within the program.
        if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason)
            return false;
        // The rule runs before the line edit handles the event itself, and false then lets it do
        // so.
        lostFocus();
        return false;
    }
    default:
        return false;
    }
}

DialogNumberField::DialogNumberField(QLineEdit* box, QWidget* okButton, Platform& platform)
    : QObject(box), m_box(box), m_ok(okButton), m_platform(platform)
{
    box->installEventFilter(this);
}

bool DialogNumberField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    const KeyPress key = keyPressOf(*static_cast<QKeyEvent*>(event));
    if (isEnter(key)) {
        m_ok->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (isUnclaimedAccelerator(key)) {
        m_platform.beep();
        return true;
    }
    // Escape still closes the dialog.
    if (!isCharacterKey(key))
        return false;
    int keyAscii = key.text.at(0).unicode();
    // A result of 0 means the digit was refused, and returning true then keeps the key from the
    // box.
    return digitKeyFilter(keyAscii, m_platform) == 0;
}

HelpPanel::HelpPanel(QWidget* button, QWidget* textBox, std::function<QString()> helpText, bool focusOnOpen)
    : QObject(button), m_button(button), m_box(textBox), m_text(std::move(helpText)), m_focusOnOpen(focusOnOpen)
{
}

bool HelpPanel::isOpen() const
{
    auto* b = qobject_cast<QAbstractButton*>(m_button);
    // The button's caption is the only record of the panel's state, so toggle(), close() and this
    // test must agree on the exact text "&Help".
    return b && b->text() != QLatin1String("&Help");
}

void HelpPanel::toggle()
{
    auto* b = qobject_cast<QAbstractButton*>(m_button);
    if (!b)
        return;
    if (b->text() == QLatin1String("&Help")) {
        b->setText(QStringLiteral("Close &Help"));
        m_box->setVisible(true);
        m_box->raise();
        // Setting the text by property name works for any widget with a plainText property, so the
        // panel needs no particular text box class.
        m_box->setProperty("plainText", m_text());
        if (m_focusOnOpen)
            m_box->setFocus(Qt::OtherFocusReason);
    } else {
        close();
    }
}

void HelpPanel::close()
{
    auto* b = qobject_cast<QAbstractButton*>(m_button);
    if (b)
        b->setText(QStringLiteral("&Help"));
    // Closing an already closed panel changes nothing, so callers need not check isOpen() first.
    m_box->setVisible(false);
}

} // namespace nb
