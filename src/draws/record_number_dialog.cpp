/*
 * Asks for a record number and hands it back through the CorrectRecNo field of the shared state,
 * while the dialog result tells only OK from Cancel. The constructor builds the fixed-size window
 * and clears that field; accept() or reject() then sets it before the dialog closes. A caller that
 * reads only the field cannot tell a typed 0 from a cancel.
 */
#include "draws/record_number_dialog.h"

#include "platform/focus_frame.h"
#include "platform/ui_kit.h"
#include "platform/window_hints.h"
#include "shell/field_entry.h"
#include "shell/setup_box.h"
#include "shell/shared_state.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace nb {

RecordNumberDialog::RecordNumberDialog(SharedState& state, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state),
      m_platform(platform)
{
    setObjectName(QStringLiteral("InRecNum"));
    setWindowTitle(QStringLiteral("Input "));
    const QRect frame = ui::tw(3435, 2820, 2430, 2010);
    setFixedSize(frame.size());
    move(frame.topLeft());
    setFont(ui::sansFont(8.25));
    new ui::FocusFrame(this);
    ui::giveFixedWindowHints(*this, ui::WindowKind::Dialog);

    QLabel* label1 = ui::label(this, "Label1", QStringLiteral(" Type in Record           Number to Correct"),
                               ui::tw(225, 135, 1950, 1230), ui::colors::Cyan, true, Qt::AlignLeft | Qt::AlignTop);
    label1->setWordWrap(true);
    m_curVal = ui::inputBox(this, "CurVal", ui::tw(570, 960, 1095, 285), 0);
    m_curVal->setAccessibleName(QStringLiteral("Record Number to Correct"));
    // The field lies inside Label1's rectangle, so it must stack above the label or be covered by
    // it.
    m_curVal->raise();
    // Created before the buttons, which lie within its area: later siblings stack on top.
    ui::label(this, "Label2", QString(), ui::tw(0, 1590, 2400, 420), ui::colors::LightGrey);
    QPushButton* cancel = ui::button(this, "NoAccept", QStringLiteral("&Cancel"), ui::tw(135, 1650, 1050, 325));
    m_accept = ui::button(this, "Accept", QStringLiteral("&OK"), ui::tw(1305, 1650, 1005, 325));
    connect(cancel, &QPushButton::clicked, this, &RecordNumberDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, &RecordNumberDialog::accept);

    new DialogNumberField(m_curVal, m_accept, platform);
    m_curVal->setFocus();
    // Clears the number of an earlier use, so nothing stale is read before the dialog is answered.
    m_state.CorrectRecNo = 0;
}

void RecordNumberDialog::accept()
{
    // A classic record number is the 16-bit one users' habits know; a game database's
    // draws go far beyond it.
    const int typed = leadingNumber(m_curVal->text());
    // With GameDb set, 40000 stays 40000; otherwise it wraps to -25536. Stored before
    // QDialog::accept(), whose signals may lead straight to a reader.
    m_state.CorrectRecNo = m_state.GameDb ? typed : static_cast<qint16>(typed);
    QDialog::accept();
}

// QDialog sends Escape and the window's close here too, so one override covers each way of
// cancelling.
void RecordNumberDialog::reject()
{
    m_state.CorrectRecNo = 0;
    QDialog::reject();
}

} // namespace nb
