/*
 * Asks for the line number at which a blank line goes, taking the proposal from SharedState and
 * leaving the answer there. The constructor builds the prompt from InvDlgLine and then clears that
 * field; accept and reject each write InvDlgValue before closing, so the result can be read from
 * the state once the dialog has ended. The text is passed on as typed, with no conversion here.
 */
#include "ledger/insert_line_dialog.h"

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

InsertLineDialog::InsertLineDialog(SharedState& state, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state),
      m_platform(platform)
{
    setObjectName(QStringLiteral("InInvNum"));
    setWindowTitle(QStringLiteral("Input "));
    const QRect frame = ui::tw(3405, 2775, 2430, 2070);
    setFixedSize(frame.size());
    move(frame.topLeft());
    setFont(ui::sansFont(8.25));
    new ui::FocusFrame(this);
    ui::giveFixedWindowHints(*this, ui::WindowKind::Dialog);

    m_prompt = ui::label(this, "Label1",
                         QStringLiteral("   Insert a blank line       at line number ") + QString::number(m_state.InvDlgLine)
                             + QStringLiteral(" ?"),
                         ui::tw(225, 135, 1950, 1200), ui::colors::Cyan, true, Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setWordWrap(true);
    m_state.InvDlgLine = 0;

    m_curVal = ui::inputBox(this, "CurVal", ui::tw(630, 945, 1095, 285), 0);
    m_curVal->setAccessibleName(QStringLiteral("Insert a blank line at line number"));
    m_curVal->raise(); // it stands over the bottom of the prompt

    ui::label(this, "Label2", QString(), ui::tw(0, 1650, 2430, 420), palette().color(QPalette::Window));
    QPushButton* cancel = ui::button(this, "NoAccept", QStringLiteral("&Cancel"), ui::tw(90, 1710, 1050, 325));
    m_accept = ui::button(this, "Accept", QStringLiteral("&OK"), ui::tw(1305, 1710, 1005, 325));
    // Cyan faces: a push button paints its face in the Button colour.
    for (QPushButton* b : {cancel, m_accept}) {
        ui::setBackground(b, ui::colors::Cyan);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, ui::colors::Cyan);
        b->setPalette(pal);
    }
    connect(cancel, &QPushButton::clicked, this, &InsertLineDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, &InsertLineDialog::accept);

    new DialogNumberField(m_curVal, m_accept, platform);
    m_curVal->setFocus();
}

// The text is stored first because QDialog::accept ends the dialog and signals its finish, after
// which the answer may be read.
void InsertLineDialog::accept()
{
    m_state.InvDlgValue = m_curVal->text();
    QDialog::accept();
}

// Also reached by Escape, which QDialog turns into reject. Clearing keeps an earlier answer from
// being taken for a new one.
void InsertLineDialog::reject()
{
    m_state.InvDlgValue.clear();
    QDialog::reject();
}

} // namespace nb
