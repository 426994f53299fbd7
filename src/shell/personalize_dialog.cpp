/*
 * Builds the settings form in code, fills it from the shared state and stores the edited values
 * back when the dialog closes. Each line edit gets a SetupBox that filters its keys, moves Enter
 * to the next box and checks the value when the focus leaves. The button, Escape and a window
 * close all lead to exitFonts(), which lets those checks finish, copies the boxes to the state,
 * writes the settings file and then accepts. setGameChoice() is optional; without it there is no
 * game list and that part of the exit is skipped.
 */
#include "shell/personalize_dialog.h"

#include "platform/focus_frame.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/ui_kit.h"
#include "platform/window_hints.h"
#include "shell/field_entry.h"
#include "shell/settings.h"
#include "shell/setup_box.h"
#include "shell/shared_state.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace nb {

PersonalizeDialog::PersonalizeDialog(SharedState& state, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state),
      m_platform(platform)
{
    setObjectName(QStringLiteral("ChangeFnt"));
    setHelpSection(*this, QStringLiteral("settings"));
    setWindowTitle(QStringLiteral("Personalize"));
    const QRect geometry = ui::tw(2775, 1380, 3915, 4485);
    setFixedSize(geometry.size());
    move(geometry.topLeft());
    setFont(ui::sansFont(8.25));
    new ui::FocusFrame(this);
    setModal(true);
    // It stands over the backdrop, as a screen does: the menu it is opened from hides.
    ui::giveFixedWindowHints(*this, ui::WindowKind::Screen);

    QLabel* note = ui::label(this, "Label5",
                             QStringLiteral(" Changes are saved to disk and remain in   effect at startup of the program."),
                             ui::tw(90, 135, 3705, 465), ui::colors::Cyan, true, Qt::AlignLeft | Qt::AlignTop);
    note->setWordWrap(true);
    ui::label(this, "Label3", QStringLiteral(" Total number of choices in the lottery"), ui::tw(90, 750, 3390, 285));
    m_numChoices = ui::inputBox(this, "InNumChoices", ui::tw(3480, 750, 330, 285), 2);
    m_numChoices->setAccessibleName(QStringLiteral("Total number of choices in the lottery"));
    ui::label(this, "Label4", QStringLiteral(" Numbers in the lottery range from 1 to"), ui::tw(90, 1200, 3390, 285));
    m_hiNum = ui::inputBox(this, "InHiNum", ui::tw(3480, 1200, 330, 285), 2);
    m_hiNum->setAccessibleName(QStringLiteral("Numbers in the lottery range from 1 to"));
    ui::label(this, "Label6", QStringLiteral(" Number of entry forms being played"), ui::tw(90, 1650, 3390, 285));
    m_numLines = ui::inputBox(this, "InNumLines", ui::tw(3480, 1650, 330, 285), 2);
    m_numLines->setAccessibleName(QStringLiteral("Number of entry forms being played"));
    ui::label(this, "Label7", QStringLiteral(" Currency symbol to use"), ui::tw(90, 2100, 3390, 285));
    m_sy = ui::inputBox(this, "InSy", ui::tw(3480, 2100, 330, 285), 2, Qt::AlignCenter);
    m_sy->setAccessibleName(QStringLiteral("Currency symbol to use"));
    ui::label(this, "Label2", QStringLiteral(" Type in your name"), ui::tw(90, 2550, 3735, 600), ui::colors::Cyan, true,
              Qt::AlignHCenter | Qt::AlignTop);
    m_myName = ui::inputBox(this, "InMyName", ui::tw(180, 2820, 3585, 285), 82);
    m_myName->setAccessibleName(QStringLiteral("Type in your name"));
    // The box (2820 to 3105) lies inside the area of Label2 (2550 to 3150), so it has to stand
    // above the label to be seen and clicked.
    m_myName->raise();
    ui::label(this, "Label1", QString(), ui::tw(0, 4050, 3885, 420));
    m_exit = ui::button(this, "ExitFonts", QStringLiteral("E&xit to Menu"), ui::tw(1140, 4110, 1635, 325));
    m_exit->raise();

    // Each SetupBox makes itself a child of its line edit, so the edit deletes it and no pointer
    // is kept here. exitFonts() relies on that parentage to find it again.
    const QString quote(QLatin1Char('"'));
    (new SetupBox(m_numChoices, state, platform, SetupBox::Accepts::Digits))
        ->range(Limits::NumbersPerDraw)
        .next(m_hiNum);
    (new SetupBox(m_hiNum, state, platform, SetupBox::Accepts::Digits))
        ->range(Limits::HighestNumber)
        .next(m_numLines);
    (new SetupBox(m_numLines, state, platform, SetupBox::Accepts::Digits))
        ->range(Limits::SetsPerPick)
        .next(m_sy);
    (new SetupBox(m_sy, state, platform, SetupBox::Accepts::Anything))
        ->next(m_myName)
        .refuse(quote)
        .onLostFocus([this] {
            // Only an edited symbol is padded, for example "$" to " $". Clearing the flag matters
            // because all boxes share it: left at 1, the next box would not empty itself on its
            // first key.
            if (m_state.EditFlag == 1) {
                m_sy->setText(rightJustify(m_sy->text(), 2));
                m_state.EditFlag = 0;
            }
        });
    (new SetupBox(m_myName, state, platform, SetupBox::Accepts::Anything))
        ->next(m_exit)
        .onClick(SetupBox::Click::Nothing)
        .firstKeyEmpties(false)
        .refuse(quote)
        .onLostFocus([this] {
            // The name is stored whenever the focus leaves, edited or not, which is why
            // exitFonts() does not read this box itself.
            m_state.SetMyName = m_myName->text();
            m_state.EditFlag = 0;
        });

    // Tab follows the same order as the next() links that Enter uses above; a new box has to be
    // added to both.
    setTabOrder(m_numChoices, m_hiNum);
    setTabOrder(m_hiNum, m_numLines);
    setTabOrder(m_numLines, m_sy);
    setTabOrder(m_sy, m_myName);
    setTabOrder(m_myName, m_exit);

    // Load
    m_numChoices->setText(rightJustify(QString::number(state.SetNumChoices), 2));
    // setText() does not emit textEdited, so loading the boxes does not mark them as being edited.
    m_hiNum->setText(rightJustify(QString::number(state.SetHighNum), 2));
    m_numLines->setText(rightJustify(QString::number(state.SetNumLines), 2));
    m_sy->setText(state.SetCurSym);
    m_myName->setText(state.SetMyName);

    connect(m_exit, &QPushButton::clicked, this, &PersonalizeDialog::exitFonts);
}

void PersonalizeDialog::setGameChoice(const GameChoiceList& choice)
{
    // Kept until exit, where the choice shown is compared with `current` and passed to `keep`.
    m_gameChoice = choice;
    // The label and list are built on the first call only; later calls just refill the list.
    if (!m_game) {
        // In the free band between the name box and the foot, so nothing else moves.
        ui::label(this, "LabelGame", QStringLiteral(" Game for new databases"),
                  ui::tw(90, 3165, 3735, 255));
        m_game = new QComboBox(this);
        m_game->setObjectName(QStringLiteral("GameChoice"));
        m_game->setAccessibleName(QStringLiteral("Game for new databases"));
        m_game->setGeometry(ui::tw(180, 3435, 3585, 330));
        m_game->setMaxVisibleItems(20);
        // Tab now stops at the list between the name and the button. Enter in the name box still
        // goes straight to the button, as its SetupBox was given m_exit.
        setTabOrder(m_myName, m_game);
        setTabOrder(m_game, m_exit);
    }
    // A working copy, so an added entry does not alter the stored m_gameChoice.
    QStringList names = choice.names;
    if (!choice.current.isEmpty() && !names.contains(choice.current))
        names.append(choice.current);
    m_game->clear();
    m_game->addItems(names);
    // indexOf() gives -1 for an empty current choice, and max() turns that into 0, the first
    // entry. With names A and B and current C, C was appended above and index 2 is selected.
    m_game->setCurrentIndex(std::max(0, int(names.indexOf(choice.current))));
}

void PersonalizeDialog::exitFonts()
{
    // Once the values are stored, a further exit request must not store and write them again.
    if (m_done)
        return;
    // The box being edited runs its own check before the values are read.
    if (!m_exit->hasFocus())
        m_exit->setFocus(Qt::OtherFocusReason);
    if (!isActiveWindow()) {
        // No focus events reach an inactive window: check the boxes here. Only a box
        // left in the middle of an edit can hold a bad value, so only it says so.
        for (QLineEdit* box : {m_numChoices, m_hiNum, m_numLines, m_sy, m_myName})
            if (auto* setup = box->findChild<SetupBox*>(QString(), Qt::FindDirectChildrenOnly))
                setup->leave();
    }
    // By now the lost-focus checks have replaced out-of-range numbers, so the values fit 16 bits.
    // The padding is no obstacle: " 6" is read as 6.
    m_state.SetNumChoices = static_cast<qint16>(leadingNumber(m_numChoices->text()));
    m_state.SetHighNum = static_cast<qint16>(leadingNumber(m_hiNum->text()));
    m_state.SetNumLines = static_cast<qint16>(leadingNumber(m_numLines->text()));
    // Takes off the padding the lost-focus rule added, so " $" is saved as "$".
    m_state.SetCurSym = m_sy->text().trimmed();
    // A failed write stays silent: the values hold in memory until the program ends.
    writeSettings(m_state, QDir(m_platform.programDir()).filePath(QLatin1String(SettingsFileName)));
    // Runs only when a list exists, the caller supplied `keep` and the selection differs from the
    // current choice. A refusal is reported, but the dialog still closes and the five settings are
    // already written.
    if (m_game && m_gameChoice.keep && m_game->currentText() != m_gameChoice.current) {
        QString error;
        if (!m_gameChoice.keep(m_game->currentText(), &error))
            m_platform.message(QStringLiteral("The game for new databases was not kept: ") + error, QStringLiteral("Help"));
    }
    // Set before accept(), so a close event arriving while the dialog closes goes to the base
    // class instead of starting another exit.
    m_done = true;
    accept();
}

void PersonalizeDialog::reject()
{
    // The base reject() is not called, so Escape saves the values and the dialog ends as accepted;
    // there is no way to cancel the edits.
    exitFonts();
}

void PersonalizeDialog::closeEvent(QCloseEvent* event)
{
    // The first close request is refused and turned into a normal exit; exitFonts() then closes
    // the dialog through accept().
    if (!m_done) {
        event->ignore();
        exitFonts();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace nb
