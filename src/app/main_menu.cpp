/*
 * Builds the main menu window and carries out its buttons. A button that leads to another screen
 * hides the menu through the navigator before showing that screen, while the file, print, help and
 * about buttons hand over to shared functions. The constructor creates the labels before it runs
 * start-up, since the name that start-up may find is shown in one of them. The two foot labels
 * share one placement routine that sizes them to their text, and both the exit button and a close
 * request end in the same exit method.
 */
#include "app/main_menu.h"

#include "app/backdrop.h"

#include "games/game_presets.h"
#include "games/own_games.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "shell/about.h"
#include "draws/database_printout.h"
#include "shell/printout.h"
#include "shell/file_commands.h"
#include "shell/navigator.h"
#include "shell/personalize_dialog.h"
#include "shell/shared_state.h"
#include "shell/startup.h"
#include "draws/unsaved_draws.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace nb {

namespace {

// Classic, the presets and the player's own games, as the database screen offers them;
// the choice is kept where that screen reads it for a new database.
GameChoiceList gameChoiceList(const QString& stateFile)
{
    GameChoiceList list;
    list.names.append(QLatin1String(ClassicGameChoice));
    for (const Game& game : presetGames())
        list.names.append(game.name);
    for (const Game& game : readOwnGames(stateFile).games)
        list.names.append(game.name);
    list.current = readChosenGame(stateFile);
    // The path is captured by value, because the list and this function outlive the call and a
    // captured reference could dangle.
    list.keep = [stateFile](const QString& choice, QString* error) { return writeChosenGame(stateFile, choice, error); };
    return list;
}

} // namespace

MainMenu::MainMenu(SharedState& state, Platform& platform, Navigator& nav, FileCommands& files, QWidget* parent)
    : ui::ScreenWindow(QLatin1String(ProgramCaption), ui::mainScreenGeometry(), ui::colors::Blue, parent),
      m_state(state), m_platform(platform), m_nav(nav), m_files(files)
{
    setObjectName(QStringLiteral("LotoMenu"));
    setHelpSection(*this, QStringLiteral("menu"));
    setFont(ui::sansFont(9.75));
    // Nothing on the menu shows the active window's colours: one palette for both states
    // spares it a whole second paint when the window manager activates it.
    QPalette pal = palette();
    // Copies each active brush over its inactive counterpart, role by role. It works on the
    // window's current palette, so a later palette change would have to repeat it.
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        pal.setBrush(QPalette::Inactive, QPalette::ColorRole(role), pal.brush(QPalette::Active, QPalette::ColorRole(role)));
    setPalette(pal);

    ui::label(this, "Label1", QString(), ui::tw(210, 120, 8865, 825), ui::colors::Blue);
    QLabel* title = ui::label(this, "Label2", QLatin1String(ProgramCaption), ui::tw(300, 210, 8700, 675),
                              ui::colors::Black, true, Qt::AlignCenter, ui::serifFont(24));
    ui::setForeground(title, ui::colors::Red);

    addButton("LoadFile", QStringLiteral("&Open a File from Disk"), 800, 1400, 3000, &MainMenu::loadFile);
    addButton("SaveFile", QStringLiteral("&Save File to Disk"), 5650, 1400, 3000, &MainMenu::saveFile);
    addButton("PickForm", QStringLiteral("&Pick-a-Winner"), 800, 2100, 3000, &MainMenu::pickForm);
    addButton("HowtoUse", QStringLiteral("How to &Use the Program"), 5650, 2100, 3000, &MainMenu::howToUse);
    addButton("DBaseForm", QStringLiteral("&View and Edit Database"), 800, 2800, 3000, &MainMenu::dbaseForm);
    QPushButton* about = addButton("AboutMe", QStringLiteral("&About..."), 5640, 2805, 3000, &MainMenu::aboutMe);
    about->setGeometry(ui::tw(5640, 2805, 3000, 465));
    addButton("ShowGraph1", QStringLiteral("Show &Graphs"), 800, 3500, 3000, &MainMenu::showGraph);
    addButton("PrintDbase", QStringLiteral("Print &Current Database"), 5650, 3500, 3000, &MainMenu::printDbase);
    addButton("InvTrack", QStringLiteral("&Investment Tracker"), 800, 4200, 3000, &MainMenu::invTrack);
    addButton("PtrFnt", QStringLiteral("Persona&lize Settings"), 5650, 4200, 3030, &MainMenu::personalize);
    addButton("Exit1Butt", QStringLiteral("E&xit Program"), 3750, 4890, 1995, &MainMenu::exitProgram);

    m_infoLabel = ui::label(this, "InfoLabel", QString(), ui::tw(4650, 5490, 150, 255), ui::colors::Cyan, true,
                            Qt::AlignCenter);
    m_myName = ui::label(this, "MyName", QString(), ui::tw(4650, 6000, 150, 255), ui::colors::Cyan, true,
                         Qt::AlignCenter);
    // Both labels start hidden and appear once they are given a caption that is not empty.
    m_infoLabel->hide();
    m_myName->hide();

    // Start-up fills the shared state, so the name can be read only after it; a false result
    // leaves the name label hidden.
    const bool named = startUp(m_state, m_platform);
    if (named)
        refreshName();

    setCloseRequestHandler([this] { exitProgram(); });
    // The default way out. setQuitHandler replaces it after construction, so it must be set before
    // exitProgram runs to take effect.
    m_quit = [] { QCoreApplication::exit(0); };
}

// Gives every menu button the same height and connects its click to a member function, so handlers
// must take no arguments and return nothing.
QPushButton* MainMenu::addButton(const char* name, const QString& caption, int left, int top, int width,
                                 void (MainMenu::*handler)())
{
    QPushButton* b = ui::button(this, name, caption, ui::tw(left, top, width, 465));
    connect(b, &QPushButton::clicked, this, handler);
    return b;
}

// Works from the label's fixed home position, not its present geometry, so a long caption followed
// by a short one shrinks it again.
void MainMenu::placeFootLabel(QLabel* label, const QString& caption)
{
    if (caption.isEmpty()) {
        label->hide();
        return;
    }
    // The label keeps its left edge and grows to the right to fit its text.
    label->setText(caption);
    // Measured with the label's own font. Size flags of 0 let line breaks in the caption count, so
    // a text of two lines gets the height of two.
    const QFontMetrics fm(label->font());
    const QSize text = fm.size(0, caption);
    const QRect home = ui::tw(4650, label == m_infoLabel ? 5490 : 6000, 150, 255);
    const int width = qMax(home.width(), text.width() + 6);
    const int height = qMax(home.height(), text.height() + 4);
    int top = home.top();
    if (top + height > this->height()) // two lines must stay inside the window
        top = this->height() - height;
    // Cuts the width at the window's right edge. With the left edge at 310 in a window 600 wide, a
    // text of 400 wants 406 pixels but gets 290, and is then aligned left so that its beginning
    // shows.
    const int shown = qMin(width, this->width() - home.left());
    label->setGeometry(home.left(), top, shown, height);
    // A text too wide for the window shows its beginning, cut at the right edge.
    label->setAlignment(shown < width ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    label->show();
    label->raise();
}

void MainMenu::setInfoCaption(const QString& caption)
{
    placeFootLabel(m_infoLabel, caption);
    // Placing the info label raised it above its siblings, so a visible name is raised again to
    // stay on top where the two overlap.
    if (m_myName->isVisible())
        m_myName->raise();
}

void MainMenu::refreshName()
{
    placeFootLabel(m_myName, m_state.SetMyName);
}

void MainMenu::exitProgram()
{
    // A true result means the user goes back to save the draws, so the program stays open and the
    // quit handler is not called.
    if (goBackToSaveDraws(m_state, m_platform))
        return;
    // Calling an empty std::function throws, and setQuitHandler accepts an empty one; exit then
    // does nothing.
    if (m_quit)
        m_quit();
}

void MainMenu::pickForm()
{
    m_nav.hide(Screen::MainMenu);
    m_nav.show(Screen::PickAWinner);
}

void MainMenu::dbaseForm()
{
    m_nav.hide(Screen::MainMenu);
    // Busy is switched on before the screen is shown, so it covers the time the screen takes to
    // appear; this method does not switch it off.
    m_platform.setBusy(true);
    m_nav.show(Screen::Database);
}

void MainMenu::showGraph()
{
    // Set before the screen is shown, so its opener is already in the shared state by then.
    m_state.GraphCaller = GraphOpener::MainMenu;
    m_nav.hide(Screen::MainMenu);
    m_nav.show(Screen::Graphs);
}

void MainMenu::invTrack()
{
    m_nav.hide(Screen::MainMenu);
    m_nav.show(Screen::Investment);
}

void MainMenu::personalize()
{
    m_nav.hide(Screen::MainMenu);
    PersonalizeDialog dialog(m_state, m_platform, this);
    dialog.setGameChoice(gameChoiceList(m_platform.programStateFile()));
    // The dialog lives on the stack, so this call has to last until the dialog is finished. The
    // name is refreshed afterwards whatever the outcome, and the menu comes back.
    m_platform.runModal(dialog);
    refreshName();
    m_nav.show(Screen::MainMenu);
}

void MainMenu::loadFile()
{
    m_files.loadDrawsFile();
}

void MainMenu::saveFile()
{
    m_files.saveDrawsFile();
}

void MainMenu::printDbase()
{
    printDatabase(m_state, m_platform);
}

void MainMenu::howToUse()
{
    showProgramHelp(m_platform);
}

void MainMenu::aboutMe()
{
    showAbout(m_platform);
}

} // namespace nb
