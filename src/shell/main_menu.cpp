/*
 * Builds the main menu and carries out its buttons. Each button is tied to one LotoMenu method,
 * which switches screens through the Navigator, hands file work to FileCommands, or calls the
 * printing, help and settings code. The constructor also runs the program's start-up, and every
 * way out passes through exitProgram. Two foot labels, placed by one shared method, show an
 * information text and the user's name.
 */
#include "shell/main_menu.h"

#include "platform/platform.h"
#include "shell/about.h"
#include "shell/database_printout.h"
#include "shell/file_commands.h"
#include "shell/navigator.h"
#include "shell/personalize.h"
#include "shell/shared_state.h"
#include "shell/startup.h"
#include "shell/unsaved_draws.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace nb {

namespace {
constexpr char Caption[] = "Numbrava Win95";
} // namespace

LBlankForm::LBlankForm(QWidget* parent)
    : ui::ScreenWindow(QLatin1String(Caption), ui::mainScreenGeometry(), ui::colors::Blue, parent)
{
    setObjectName(QStringLiteral("LBlankForm"));
    // Without the Tool type this is an ordinary window; window managers commonly keep tool windows
    // off the task bar.
    setWindowFlag(Qt::Tool, false);
}

LotoMenu::LotoMenu(SharedState& state, Platform& platform, Navigator& nav, FileCommands& files, QWidget* parent)
    : ui::ScreenWindow(QLatin1String(Caption), ui::mainScreenGeometry(), ui::colors::Blue, parent),
      m_state(state), m_platform(platform), m_nav(nav), m_files(files)
{
    setObjectName(QStringLiteral("LotoMenu"));
    setFont(ui::sansFont(9.75));

    // Created before Label2, whose rectangle lies inside this one: later siblings stack above
    // earlier ones, so the title stays visible.
    ui::label(this, "Label1", QString(), ui::tw(210, 120, 8865, 825), ui::colors::Blue);
    QLabel* title = ui::label(this, "Label2", QLatin1String(Caption), ui::tw(300, 210, 8700, 675),
                              ui::colors::Black, true, Qt::AlignCenter, ui::serifFont(24));
    ui::setForeground(title, ui::colors::Red);

    // The letter after each & is the button's Alt accelerator. They all differ, and a new button
    // needs a free one, since Qt does not click a button whose accelerator is shared.
    addButton("LoadFile", QStringLiteral("&Open a File from Disk"), 800, 1400, 3000, &LotoMenu::loadFile);
    addButton("SaveFile", QStringLiteral("&Save File to Disk"), 5650, 1400, 3000, &LotoMenu::saveFile);
    addButton("PickForm", QStringLiteral("&Pick-a-Winner"), 800, 2100, 3000, &LotoMenu::pickForm);
    addButton("HowtoUse", QStringLiteral("How to &Use the Program"), 5650, 2100, 3000, &LotoMenu::howToUse);
    addButton("DBaseForm", QStringLiteral("&View and Edit Database"), 800, 2800, 3000, &LotoMenu::dbaseForm);
    QPushButton* about = addButton("AboutMe", QStringLiteral("&About..."), 5640, 2805, 3000, &LotoMenu::aboutMe);
    about->setGeometry(ui::tw(5640, 2805, 3000, 465));
    addButton("ShowGraph1", QStringLiteral("Show &Graphs"), 800, 3500, 3000, &LotoMenu::showGraph);
    addButton("PrintDbase", QStringLiteral("Print &Current Database"), 5650, 3500, 3000, &LotoMenu::printDbase);
    addButton("InvTrack", QStringLiteral("&Investment Tracker"), 800, 4200, 3000, &LotoMenu::invTrack);
    addButton("PtrFnt", QStringLiteral("Persona&lize Settings"), 5650, 4200, 3030, &LotoMenu::personalize);
    addButton("Exit1Butt", QStringLiteral("E&xit Program"), 3750, 4890, 1995, &LotoMenu::exitProgram);

    // Both foot labels start empty and hidden; placeFootLabel sizes and shows them once there is a
    // text.
    m_infoLabel = ui::label(this, "InfoLabel", QString(), ui::tw(4650, 5490, 150, 255), ui::colors::Cyan, true,
                            Qt::AlignCenter);
    m_myName = ui::label(this, "MyName", QString(), ui::tw(4650, 6000, 150, 255), ui::colors::Cyan, true,
                         Qt::AlignCenter);
    m_infoLabel->hide();
    m_myName->hide();

    // Must come after the labels are created, because refreshName writes into m_myName.
    const bool named = startUp(m_state, m_platform);
    if (named)
        refreshName();

    // A request to close the window takes the same way as the Exit button, so the check on the
    // draws is not passed by.
    setCloseRequestHandler([this] { exitProgram(); });
    m_quit = [] { QCoreApplication::exit(0); };
}

// Positions and sizes are in the units ui::tw converts; the height is 465 for every button.
// `handler` runs on each click.
QPushButton* LotoMenu::addButton(const char* name, const QString& caption, int left, int top, int width,
                                 void (LotoMenu::*handler)())
{
    QPushButton* b = ui::button(this, name, caption, ui::tw(left, top, width, 465));
    connect(b, &QPushButton::clicked, this, handler);
    return b;
}

// Shows `caption` in one of the two foot labels, or hides the label when the caption is empty.
void LotoMenu::placeFootLabel(QLabel* label, const QString& caption)
{
    if (caption.isEmpty()) {
        label->hide();
        return;
    }
    // The label keeps its left edge and grows to the right to fit its text.
    label->setText(caption);
    const QFontMetrics fm(label->font());
    // With no flags set, line breaks in the caption count, so a text of two lines is measured at
    // its full height.
    const QSize text = fm.size(0, caption);
    // Worked out afresh from fixed numbers and not from the label's present place, so a long
    // caption does not leave the label wide or shifted for the next one.
    const QRect home = ui::tw(4650, label == m_infoLabel ? 5490 : 6000, 150, 255);
    const int width = qMax(home.width(), text.width() + 6);
    const int height = qMax(home.height(), text.height() + 4);
    // With top 400 and height 34 in a window 430 high, the label moves up to 396.
    int top = home.top();
    if (top + height > this->height()) // two lines must stay inside the window
        top = this->height() - height;
    // The left edge is fixed, so a wide text can only be cut at the right; centred, it would lose
    // both ends.
    const int shown = qMin(width, this->width() - home.left());
    label->setGeometry(home.left(), top, shown, height);
    // A text too wide for the window shows its beginning, cut at the right edge.
    label->setAlignment(shown < width ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    label->show();
    label->raise();
}

void LotoMenu::setInfoCaption(const QString& caption)
{
    placeFootLabel(m_infoLabel, caption);
    // placeFootLabel has just raised the information label; the name goes back on top in case the
    // two overlap.
    if (m_myName->isVisible())
        m_myName->raise();
}

void LotoMenu::refreshName()
{
    // An empty name hides the label, so this also serves when the user clears it.
    placeFootLabel(m_myName, m_state.SetMyName);
}

void LotoMenu::exitProgram()
{
    // True means the user stays in the program: the menu is left as it is and m_quit is not
    // called.
    if (goBackToSaveDraws(m_state, m_platform))
        return;
    if (m_quit)
        m_quit();
}

void LotoMenu::pickForm()
{
    m_nav.hide(Screen::Menu);
    m_nav.show(Screen::Lottery);
}

void LotoMenu::dbaseForm()
{
    m_nav.hide(Screen::Menu);
    // Set before the screen is shown, so the busy state already holds while the screen opens.
    m_platform.setBusy(true);
    m_nav.show(Screen::Database);
}

void LotoMenu::showGraph()
{
    // Set before the screen is shown, so the value is in place for whatever runs as it opens.
    m_state.GraphCaller = 1;
    m_nav.hide(Screen::Menu);
    m_nav.show(Screen::Graphs);
}

void LotoMenu::invTrack()
{
    m_nav.hide(Screen::Menu);
    m_nav.show(Screen::Investment);
}

void LotoMenu::personalize()
{
    m_nav.hide(Screen::Menu);
    // Lives on the stack with the menu as its parent; it is destroyed when this method ends, and
    // Qt then takes it off the parent's list.
    ChangeFnt dialog(m_state, m_platform, this);
    m_platform.runModal(dialog);
    // After the dialog has closed and before the menu returns, so the menu comes back with the
    // name as it now stands.
    refreshName();
    m_nav.show(Screen::Menu);
}

void LotoMenu::loadFile()
{
    m_files.loadDrawsFile();
}

void LotoMenu::saveFile()
{
    m_files.saveDrawsFile();
}

void LotoMenu::printDbase()
{
    printDatabase(m_state, m_platform);
}

void LotoMenu::howToUse()
{
    // No section is given, so the help opens at its top.
    showProgramHelp(m_platform);
}

void LotoMenu::aboutMe()
{
    ShowAbout(m_platform);
}

} // namespace nb
