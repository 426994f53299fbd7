/*
 * Drives the main menu against a fake platform, navigator and file commands, so that clicks leave
 * records to compare where real ones would open screens, show messages or run dialogs. Each test
 * builds its own fakes and SharedState and then the menu on top of them. It presses buttons by
 * object name and checks the recorded calls, the labels and the shared state. Where a dialog would
 * wait for the user, a modalScript set before the click plays the user's part.
 */
#include "app/main_menu.h"
#include "games/own_games.h"
#include "platform/focus_frame.h"
#include "shell/personalize_dialog.h"
#include "shell/settings.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"
#include "support/started_state.h"
#include "support/layout_check.h"
#include "support/widget_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QtTest>

using namespace nb;
using nb::test::FakeFileCommands;
using nb::test::FakeNavigator;
using nb::test::child;
using nb::test::layoutFaults;
using nb::test::readingOrder;
using nb::test::click;
using nb::test::FakePlatform;
using nb::test::startedState;

namespace {

// A failed QVERIFY returns from this helper only. The failure is recorded, but the calling test
// carries on with its next line.
void activate(QWidget& w)
{
    QVERIFY(nb::test::showActive(w));
}

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT
private slots:
    void menuLayoutAndDefaults();
    void menuShowsNameFromSettings();
    void menuButtonsOpenScreens();
    void exitProgram_data();
    void exitProgram();
    void aboutAndHelp();
    void infoLabelCaption();

    void personalizeFromMenu();
    void personalizeKeepsTheGameForNewDatabases();
    void longFootLabelsShowTheirBeginning();
    void activationRepaintsNoMoreThanTheFocus();
};

void MainMenuTest::menuLayoutAndDefaults()
{
    FakePlatform platform;
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    // The menu is declared after everything passed to it, so it is destroyed first and its
    // collaborators outlive it.
    MainMenu menu(state, platform, nav, files);
    QCOMPARE(menu.windowTitle(), QStringLiteral("Numbrava Win95"));
    QCOMPARE(menu.size(), QSize(632, 424));

    struct Expect {
        const char* name;
        const char* caption;
    };
    // The captions are compared with their ampersands, so the shortcut letters are checked too.
    // All eleven differ: O, S, P, U, V, A, G, C, I, L and X. A new button needs a letter that is
    // still free.
    const Expect buttons[] = {
        {"LoadFile", "&Open a File from Disk"},    {"SaveFile", "&Save File to Disk"},
        {"PickForm", "&Pick-a-Winner"},            {"HowtoUse", "How to &Use the Program"},
        {"DBaseForm", "&View and Edit Database"},  {"AboutMe", "&About..."},
        {"ShowGraph1", "Show &Graphs"},            {"PrintDbase", "Print &Current Database"},
        {"InvTrack", "&Investment Tracker"},       {"PtrFnt", "Persona&lize Settings"},
        {"Exit1Butt", "E&xit Program"},
    };
    QStringList names;
    for (const Expect& e : buttons) {
        auto* b = child<QPushButton>(menu, e.name);
        QCOMPARE(b->text(), QLatin1String(e.caption));
        // In a dialog, an auto-default button that has the focus is pressed by Enter.
        QVERIFY(!b->autoDefault());
        names << QLatin1String(e.name);
    }
    // Two columns of buttons as users know them, and Exit alone below, in the middle.
    QCOMPARE(readingOrder(menu, names), (QStringList{"LoadFile | SaveFile", "PickForm | HowtoUse",
                                                     "DBaseForm | AboutMe", "ShowGraph1 | PrintDbase",
                                                     "InvTrack | PtrFnt", "Exit1Butt"}));
    const QRect exit = child<QPushButton>(menu, "Exit1Butt")->geometry();
    // With the width of 632 checked above, the button's centre must lie between 314 and 318. The
    // slack takes up integer rounding.
    QVERIFY(qAbs(exit.center().x() - menu.width() / 2) <= 2);
    QCOMPARE(layoutFaults(menu), QStringList());
    auto* title = child<QLabel>(menu, "Label2");
    QCOMPARE(title->text(), QStringLiteral("Numbrava Win95"));
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    QCOMPARE(title->palette().color(QPalette::Window), QColor(0, 0, 0));
    // The menu is never shown in this test, so isVisible() would be false for every child.
    // isVisibleTo asks whether the label would appear once the menu does.
    QVERIFY(!menu.nameLabel()->isVisibleTo(&menu));
    QVERIFY(!menu.infoLabel()->isVisibleTo(&menu));
    QCOMPARE(state.DbColCount, qint16(8));
}

void MainMenuTest::menuShowsNameFromSettings()
{
    FakePlatform platform;
    // The file must be written before the menu is built, as the name is expected on the label
    // straight after construction.
    QVERIFY(platform.writeSettingsFile("6,49,1,\"$\",\"Pat Quinn\"\r\n"));
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    QVERIFY(menu.nameLabel()->isVisibleTo(&menu));
    QCOMPARE(menu.nameLabel()->text(), QStringLiteral("Pat Quinn"));
    QCOMPARE(menu.nameLabel()->x(), ui::px(4650));
    QVERIFY(menu.nameLabel()->width() >= menu.nameLabel()->fontMetrics().horizontalAdvance(QStringLiteral("Pat Quinn")));

    // A file that fails after the name keeps the label hidden.
    FakePlatform other;
    // The second field is no number while the quoted name is well formed, so a readable name alone
    // isn't enough to show the label.
    QVERIFY(other.writeSettingsFile("6,x,1,\"$\",\"Pat\"\r\n"));
    SharedState state2;
    MainMenu menu2(state2, other, nav, files);
    QVERIFY(!menu2.nameLabel()->isVisibleTo(&menu2));
}

void MainMenuTest::menuButtonsOpenScreens()
{
    FakePlatform platform;
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);

    click(menu, "PickForm");
    QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "show:PickAWinner"}));
    // The navigator's record grows with each click. Clearing it lets the next comparison cover one
    // button alone.
    nav.calls.clear();

    click(menu, "DBaseForm");
    QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "show:Database"}));
    QVERIFY(platform.busyState); // the database screen's load restores the pointer
    nav.calls.clear();

    // Set to the other opener first, so that the check after the click proves the menu wrote the
    // value.
    state.GraphCaller = GraphOpener::Database;
    click(menu, "ShowGraph1");
    QCOMPARE(state.GraphCaller, GraphOpener::MainMenu);
    QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "show:Graphs"}));
    nav.calls.clear();

    click(menu, "InvTrack");
    click(menu, "LoadFile");
    click(menu, "SaveFile");
    // The file commands were built on the same navigator, so their calls land in the same list.
    // Only the Investment Tracker hides the menu; loading and saving leave it in place.
    QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "show:Investment", "load", "save"}));

    // Print with an empty database says so and prints nothing.
    click(menu, "PrintDbase");
    QCOMPARE(platform.messageTexts().last(), QStringLiteral("No Records in Database to print."));
}

void MainMenuTest::exitProgram_data()
{
    QTest::addColumn<int>("dirty");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("quits");
    // The question comes only when the database is both changed and not empty: five records with
    // no change, or a change with no records, quit at once.
    QTest::newRow("clean") << 0 << 5 << "" << int(Answer::No) << false << true;
    QTest::newRow("dirty but empty") << 1 << 0 << "" << int(Answer::No) << false << true;
    QTest::newRow("dirty, No") << 1 << 3 << "WEEK.LTO" << int(Answer::No) << true << true;
    // The question is whether to go back and save, so Yes keeps the program open and No quits.
    QTest::newRow("dirty, Yes goes back") << 1 << 3 << "" << int(Answer::Yes) << true << false;
}

void MainMenuTest::exitProgram()
{
    QFETCH(int, dirty);
    QFETCH(int, records);
    QFETCH(QString, fileName);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, quits);
    FakePlatform platform;
    // The answer is queued in every row, even where no question is expected. The count of messages
    // shows whether it was asked for.
    platform.answers.push_back(static_cast<Answer>(answer));
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    int quitCalls = 0;
    // The handler takes the place of really quitting, so the test goes on and can count the calls.
    menu.setQuitHandler([&] { ++quitCalls; });
    // These are set after the menu is built, so the exit must judge the state as it stands at the
    // click.
    state.DbDirty = static_cast<qint16>(dirty);
    state.RecCount = static_cast<qint16>(records);
    state.DbFileName = fileName;

    click(menu, "Exit1Butt");
    QCOMPARE(platform.messages.size(), asked ? 1 : 0);
    if (asked) {
        // With an empty file name, as in the Yes row, the text simply starts with " file in
        // memory".
        QCOMPARE(platform.messages[0].text,
                 fileName + QStringLiteral(" file in memory will be erased. Do you want to go back and Save File to Disk?."));
        QCOMPARE(platform.messages[0].title, QStringLiteral("Changed File in Memory"));
        QCOMPARE(platform.messages[0].buttons, Buttons::YesNo);
        QCOMPARE(platform.messages[0].icon, Icon::None);
    }
    QCOMPARE(quitCalls, quits ? 1 : 0);
    QCOMPARE(state.DbDirty, qint16(dirty)); // nothing changes either way
    QCOMPARE(state.RecCount, qint16(records));

    // The window manager's close acts as Exit Program.
    platform.answers.push_back(static_cast<Answer>(answer));
    menu.close();
    QCOMPARE(quitCalls, quits ? 2 : 0);
}

void MainMenuTest::aboutAndHelp()
{
    FakePlatform platform;
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    click(menu, "AboutMe");
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages[0].title, QStringLiteral(" Numbrava Win95"));
    QVERIFY(nav.calls.isEmpty()); // the menu stays as it was

    click(menu, "HowtoUse");
    click(menu, "HowtoUse");
    QCOMPARE(platform.helpShown.size(), 2); // each press opens the viewer again
    QVERIFY(platform.helpShown[0].endsWith(QStringLiteral("/Nbvuse.html")));
    QVERIFY(QFile::exists(platform.helpShown[0]));
    QCOMPARE(platform.helpSections[0], QString()); // the whole help, from its top

    // Pointing the data directory at a folder without the help file makes the next press fail. The
    // viewer count must stay at 2, and a message must name the file instead.
    platform.dataDir = platform.programDir(); // no help file there
    click(menu, "HowtoUse");
    QCOMPARE(platform.helpShown.size(), 2);
    QVERIFY(platform.messageTexts().last().contains(QStringLiteral("Nbvuse.html")));
}

void MainMenuTest::infoLabelCaption()
{
    FakePlatform platform;
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    menu.resize(menu.size());
    // The caption is expected back exactly as given, with its line break and its outer spaces, so
    // the label must not trim it.
    const QString caption = QStringLiteral(" File in Memory \r\n  Saturday Lotto  ");
    menu.setInfoCaption(caption);
    QVERIFY(menu.infoLabel()->isVisibleTo(&menu));
    QCOMPARE(menu.infoLabel()->text(), caption);
    QCOMPARE(menu.infoLabel()->x(), ui::px(4650));
    QVERIFY(menu.infoLabel()->geometry().bottom() < menu.height());
    // An empty caption hides the label again.
    menu.setInfoCaption(QString());
    QVERIFY(!menu.infoLabel()->isVisibleTo(&menu));
}

void MainMenuTest::personalizeFromMenu()
{
    FakePlatform platform;
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    // Runs in place of the dialog's modal loop, and what it returns counts as the dialog's result.
    // The cast relies on this button opening a PersonalizeDialog and nothing else.
    platform.modalScript = [](QDialog& d) {
        auto& dialog = static_cast<PersonalizeDialog&>(d);
        // Keyboard focus takes effect only in an active window, so the dialog is activated before
        // its name box is given the focus.
        activate(dialog);
        dialog.nameBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dialog.nameBox(), QStringLiteral("Lee"));
        QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
        return dialog.result();
    };
    click(menu, "PtrFnt");
    QCOMPARE(platform.modalRuns, 1);
    // The menu is hidden while the dialog is up and shown again afterwards, in that order.
    QCOMPARE(nav.summary(), (QStringList{"hide:MainMenu", "show:MainMenu"}));
    QCOMPARE(platform.settingsFileBytes(), QByteArray("6,49,1,\"$\",\"Lee\"\r\n"));
    QVERIFY(menu.nameLabel()->isVisibleTo(&menu));
    QCOMPARE(menu.nameLabel()->text(), QStringLiteral("Lee"));
}

// The menu's Personalize offers Classic, the presets and the player's own games, and keeps
// the choice where the database screen reads it for a new database.
void MainMenuTest::personalizeKeepsTheGameForNewDatabases()
{
    FakePlatform platform;
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    QStringList offered;
    platform.modalScript = [&offered](QDialog& d) {
        auto& dialog = static_cast<PersonalizeDialog&>(d);
        QComboBox* games = dialog.gameBox();
        // The names are collected in the order of the box, so a position in the list is also an
        // index in the box. That holds because the list starts empty and the script runs once.
        for (int i = 0; i < games->count(); ++i)
            offered << games->itemText(i);
        games->setCurrentIndex(int(offered.indexOf(QStringLiteral("EuroMillions"))));
        QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
        return dialog.result();
    };
    // Read before any choice is made, this shows Classic as the starting value, so the later
    // EuroMillions must come from the dialog.
    QCOMPARE(readChosenGame(platform.programStateFile()), QStringLiteral("Classic"));
    click(menu, "PtrFnt");
    QCOMPARE(offered.first(), QStringLiteral("Classic"));
    QVERIFY(offered.contains(QStringLiteral("Powerball")) && offered.contains(QStringLiteral("Lotto 6 aus 49")));
    QCOMPARE(readChosenGame(platform.programStateFile()), QStringLiteral("EuroMillions"));
    // The chosen game lives in the program state file only. The settings file keeps its five
    // fields, here with an empty name as none was typed.
    QCOMPARE(platform.settingsFileBytes(), QByteArray("6,49,1,\"$\",\"\"\r\n"));
}

void MainMenuTest::longFootLabelsShowTheirBeginning()
{
    // A text wider than the window keeps the label's left edge and is cut at the right
    // edge only, so its beginning shows.
    FakePlatform platform;
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    // Ten characters and 72 wide letters give a name far broader than the room right of the
    // label's left edge. refreshName then brings the changed state to the label.
    state.SetMyName = QStringLiteral("Alexandra ") + QString(72, QLatin1Char('W'));
    menu.refreshName();
    menu.setInfoCaption(QStringLiteral(" File in Memory \r\n  ") + QString(40, QLatin1Char('M')) + QStringLiteral("  "));
    for (QLabel* label : {menu.nameLabel(), menu.infoLabel()}) {
        QCOMPARE(label->x(), ui::px(4650));
        // QRect::right() is left plus width minus 1, so this is the last pixel column inside the
        // window.
        QCOMPARE(label->geometry().right(), menu.width() - 1);
        // Makes sure the text really is too wide for its label; otherwise the checks around it
        // would say nothing about cutting.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) > label->width());
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    // A short name still fits and stands centred in its label.
    state.SetMyName = QStringLiteral("Pat");
    menu.refreshName();
    // The long name filled the whole space up to the window's edge. Being narrower now shows that
    // the label shrinks again and doesn't keep its earlier width.
    QVERIFY(menu.nameLabel()->width() < menu.width() - ui::px(4650));
    QCOMPARE(menu.nameLabel()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void MainMenuTest::activationRepaintsNoMoreThanTheFocus()
{
    // Shown, the menu is painted whole once; the window manager's activations after that
    // repaint at most the control the focus goes to, never the whole window again, even
    // where the desktop's palette colours inactive windows apart.
    const QPalette desktop = QApplication::palette();
    QPalette themed = desktop;
    // Inactive windows get colours of their own, so anything drawn from the palette's inactive
    // group would have to repaint at each change of activation.
    themed.setColor(QPalette::Inactive, QPalette::Highlight, QColor(145, 141, 126));
    themed.setColor(QPalette::Inactive, QPalette::Window, QColor(200, 200, 200));
    QApplication::setPalette(themed);
    // The palette belongs to the whole application. The guard puts it back even when a check below
    // fails and returns early, so later tests don't inherit these colours.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    FakePlatform platform;
    FakeNavigator nav;
    FakeFileCommands files(nav);
    SharedState state;
    MainMenu menu(state, platform, nav, files);
    QWidget other;
    // Placed 20 pixels to the right of the menu, so that raising one window doesn't cover the
    // other and cause repaints that have nothing to do with activation.
    other.setGeometry(menu.geometry().translated(menu.width() + 20, 0));
    activate(menu);
    QRegion painted;
    // Adds up the regions of all paint events it sees. It overrides a virtual method and has no
    // signals or slots, so it needs no Q_OBJECT, which a local class couldn't have.
    class PaintRecorder : public QObject {
    public:
        explicit PaintRecorder(QRegion& region) : m_region(region) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                m_region += static_cast<QPaintEvent*>(event)->region();
            // Returning false lets the event go on to the menu, which still paints as usual.
            return false;
        }

    private:
        QRegion& m_region;
    } recorder(painted);
    // Lets the first full paint finish before the recorder is installed; counted in, it would
    // cover the whole window and fail the test.
    QApplication::processEvents();
    // The filter sits on the menu alone. It sees the menu's own paint events, not those delivered
    // to its child widgets.
    menu.installEventFilter(&recorder);
    for (int round = 0; round < 2; ++round) {
        // Each round takes the activation away and gives it back, so both directions are recorded
        // twice. Processing events afterwards delivers the paints still waiting.
        activate(other);
        activate(menu);
        QApplication::processEvents();
    }
    // The focused control and the focus frame around it.
    QWidget* focused = menu.focusWidget();
    QVERIFY(focused);
    const int m = ui::FocusFrame::Margin;
    // Takes the allowed area away from what was painted, and nothing may remain. The area is the
    // focused control grown by the margin on all four sides, so it is wider and higher by twice
    // the margin. A widget's geometry is in its parent's coordinates, which match the recorded
    // region for a direct child of the menu.
    const QRegion beyond = painted - QRegion(focused->geometry().adjusted(-m, -m, m, m));
    QVERIFY2(beyond.isEmpty(), qPrintable(QStringLiteral("repainted beyond the focus: %1 x %2 px")
                                              .arg(beyond.boundingRect().width())
                                              .arg(beyond.boundingRect().height())));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(MainMenuTest)
#include "test_main_menu.moc"
