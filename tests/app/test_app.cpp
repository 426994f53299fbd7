/*
 * Exercises the windows end to end through Qt Test, clicking controls by object name and checking
 * the shared state, window visibility and recorded messages. The window tests build a
 * FakePlatform, a SharedState and an AppNavigator over both, and call start() before anything
 * else. What a click will need, such as a message answer, a chosen file path or a script for a
 * modal dialog, is set on the fake beforehand, because the click runs to its end before returning.
 * Screens are unloaded through deferred deletion, so tests that check for a screen's disappearance
 * first deliver the pending DeferredDelete events themselves.
 */
#include "app/app_identity.h"
#include "app/app_navigator.h"
#include "app/file_argument.h"
#include "app/icon_pixels.h"
#include "draws/record_number_dialog.h"
#include "ledger/insert_line_dialog.h"
#include "app/backdrop.h"
#include "app/main_menu.h"
#include "shell/personalize_dialog.h"
#include "shell/shared_state.h"
#include "platform/bar_graph.h"
#include "support/fake_platform.h"
#include "support/widget_helpers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTextEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace nb;
using nb::test::FakePlatform;
using nb::test::child;
using nb::test::click;

namespace {

// A screen the navigator has no widget for counts as not visible, so callers can ask about it
// without a null check of their own.
bool visible(AppNavigator& nav, Screen s)
{
    QWidget* w = nav.screen(s);
    return w && w->isVisible();
}

// A widget without an accessibility interface and one whose name is blank both end up as an empty
// string here, so unnamedControls() reports the two cases alike.
QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Boxes, grids, buttons, options, text panes and the graph under `root` that a screen
// reader would announce without a name.
QStringList unnamedControls(QWidget* root)
{
    QStringList unnamed;
    // findChildren() searches recursively, so controls nested in frames and group boxes are
    // covered, but the root itself is not in the list.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // The parts of a grid or a text pane (its corner button, its scroll bars) belong to it.
        bool part = false;
        // The walk starts at the parent, so a table or text pane is not taken for a part of
        // itself, while its scroll bars and corner button find it above them and are skipped. It
        // stops before the root, which is never examined as a container.
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
            part = part || qobject_cast<QAbstractScrollArea*>(p);
        if (part)
            continue;
        // Only kinds a user operates or reads from are required to have a name; a plain QLabel or
        // a frame is left out and never reported.
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)
                             || qobject_cast<QTextEdit*>(w) || qobject_cast<BarGraph*>(w)
                             || (qobject_cast<QTableView*>(w) && !qobject_cast<QHeaderView*>(w));
        // Trimming makes a name of nothing but spaces count as missing. The entry reads
        // "window.control", which is why windows passed in need an object name for a useful
        // report.
        if (control && accessibleName(w).trimmed().isEmpty())
            unnamed.append(root->objectName() + QLatin1Char('.') + w->objectName());
    }
    return unnamed;
}

} // namespace

// Qt Test runs these slots in the order they are declared, in one process with one QApplication.
// Anything set application-wide, such as the window icon or the current folder, therefore carries
// over into later tests unless the test puts it back.
class AppTest : public QObject {
    Q_OBJECT
private slots:
    void titlesGetNoSuffix();
    void drawsFileArgument();
    void badDrawsFileArgument();
    void relativeFileArgument();
    void ledgerFileArgument();
    void menuOpensResultsTable();
    void screensOpenAndReturn();
    void graphReturnsToDatabase();
    void windowManagerCloseIsExit();
    void minimisingAnyWindowMinimisesTheProgram();
    void backdropSendsTheScreenBack();
    void everyWindowHasTheIcon();
    void windowIconsAreThePackagedOnes();
    void f1OpensHelpOnEveryWindow();
    void everyControlHasAnAccessibleName();
    void aUserSession();
};

void AppTest::titlesGetNoSuffix()
{
    // Once a display name is set, Qt appends " — " and it to every window and box title.
    setApplicationIdentity();
    // Qt returns the application name from applicationDisplayName() when no display name was set,
    // so equality here shows that no separate one has been given.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    // The X11 window class, which the desktop entry names as StartupWMClass.
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("numbrava"));
}

void AppTest::backdropSendsTheScreenBack()
{
    // Brought forward (Alt+Tab, a click on it), the backdrop hands over to the screen in use.
    SharedState state;
    // State and platform are declared before the navigator that is built on them, so they are
    // destroyed after it. The other tests keep the same order.
    FakePlatform platform;
    AppNavigator nav(state, platform);
    nav.start();
    // The menu is already up after start() and is tested as it stands; the second round must hide
    // it and show the other screen first, so that the backdrop has a different window to hand over
    // to.
    for (Screen s : {Screen::MainMenu, Screen::Investment}) {
        if (s != Screen::MainMenu) {
            nav.hide(Screen::MainMenu);
            nav.show(s);
        }
        QWidget* screen = nav.screen(s);
        QVERIFY(screen && screen->isVisible());
        nav.backdrop()->activateWindow();
        // Window activation arrives through the event loop, so the comparison is retried while
        // events are processed instead of being made once.
        QTRY_COMPARE(QApplication::activeWindow(), screen);
    }
}

void AppTest::everyWindowHasTheIcon()
{
    // The start-up windows take the icon before the application does; every window
    // after them takes the application's.
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it must be filled before it is turned into an
    // icon.
    image.fill(Qt::red);
    const QIcon icon(QPixmap::fromImage(image));
    SharedState state;
    FakePlatform platform;
    AppNavigator nav(state, platform);
    nav.start(icon);
    // Copies of a QIcon share one cache key, so equal keys show that this very icon was passed on
    // and not merely one that looks the same.
    QCOMPARE(QApplication::windowIcon().cacheKey(), icon.cacheKey());
    nav.show(Screen::Investment);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce what it iterates over.
    for (QWidget* w : {static_cast<QWidget*>(nav.backdrop()), static_cast<QWidget*>(nav.screen(Screen::MainMenu)),
                       static_cast<QWidget*>(nav.screen(Screen::Investment))}) {
        // A widget has a window handle only once its native window exists. Checking it first keeps
        // the next line from dereferencing null.
        QVERIFY(w && w->windowHandle());
        QCOMPARE(w->windowHandle()->icon().cacheKey(), icon.cacheKey());
    }
    // The application's icon outlives the navigator, so it is cleared for the tests that follow.
    QApplication::setWindowIcon(QIcon());
}

void AppTest::windowIconsAreThePackagedOnes()
{
    // The pixels compiled in are the packaged PNGs as read, straight alpha, row by row.
    const auto icons = programIconPixels();
    QCOMPARE(icons.size(), std::size_t(3));
    // The order matters as well as the values: entry i of the compiled icons is compared with size
    // i here, and the size also picks the PNG, as in numbrava-32.png.
    const int sizes[] = {32, 64, 256};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        QCOMPARE(icons[i].size, sizes[i]);
        const QString png = QStringLiteral(NB_ICONS_DIR "/numbrava-%1.png").arg(sizes[i]);
        // The loaded PNG may come in another pixel format, so it is brought to the one used for
        // the compiled pixels before comparing. A file that cannot be read gives a null image of
        // size 0 by 0, which the next check catches.
        const QImage packaged = QImage(png).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(packaged.size(), QSize(sizes[i], sizes[i]));
        // This constructor wraps the pixel array without copying it, so the array must outlive the
        // image. Without a stride argument each row must be 32-bit aligned, which holds for 4-byte
        // pixels: the smallest icon has rows of 32 * 4 = 128 bytes.
        const QImage compiled(reinterpret_cast<const uchar*>(icons[i].argb), icons[i].size, icons[i].size,
                              QImage::Format_ARGB32);
        QCOMPARE(compiled, packaged);
        // Not all one colour: a shape with see-through edges.
        QVERIFY(qAlpha(compiled.pixel(0, 0)) < 255);
        QVERIFY(qAlpha(compiled.pixel(sizes[i] / 2, sizes[i] / 2)) > 0);
    }
}

void AppTest::drawsFileArgument()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    const QString sample = platform.dataFile(QStringLiteral("Sample.LTO"));
    // Checked before use so that a missing sample fails here and not as a confusing load error
    // further on.
    QVERIFY(!sample.isEmpty());
    openFileArgument({FileArgument::Kind::Draws, sample}, state, platform, nav, nav.fileCommands());
    QVERIFY(visible(nav, Screen::Database));
    QVERIFY(!nav.menu()->isVisible());
    // A lower bound is enough to tell a real load from an empty database without tying the test to
    // the exact size of the sample.
    QVERIFY(state.RecCount > 100);
    QCOMPARE(state.DbFileName, QStringLiteral("Sample.LTO"));
    QCOMPARE(state.AppMode, qint16(0));
    QVERIFY(state.FilePath.isEmpty());
    QVERIFY(platform.messages.isEmpty());
    // The busy state must have been switched off again once loading is over.
    QVERIFY(!platform.busyState);
}

void AppTest::badDrawsFileArgument()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    // Nothing creates gone.lto in the program folder, so the load has to fail.
    openFileArgument({FileArgument::Kind::Draws, QDir(platform.programDir()).filePath(QStringLiteral("gone.lto"))},
                     state, platform, nav, nav.fileCommands());
    // A failed load still leads to the database screen, with exactly one message and no records in
    // memory.
    QVERIFY(visible(nav, Screen::Database));
    QCOMPARE(platform.messageTexts(),
             QStringList{QStringLiteral("File not found or wrong format. Check Filename and/or Directory.")});
    QCOMPARE(platform.messages[0].title, QStringLiteral("Loading Error"));
    QCOMPARE(state.RecCount, qint16(0));
}

void AppTest::relativeFileArgument()
{
    // "numbrava Sample.LTO" in the folder that holds it.
    QTemporaryDir start;
    QVERIFY(QFile::copy(QStringLiteral(NB_SOURCE_DATA "/Sample.LTO"), start.filePath(QStringLiteral("Sample.LTO"))));
    // The current folder belongs to the whole process, so the old one is kept to be restored
    // below.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The argument goes through the real command-line parsing, which has to turn the bare file
    // name into something that can still be opened later. Its output streams write into the two
    // strings above.
    const FileArgument file = runCommandLine({QStringLiteral("numbrava"), QStringLiteral("Sample.LTO")}, outStream,
                                             errStream).file;
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    // Start-up finds its files by path and leaves the current folder alone.
    QCOMPARE(QDir::currentPath(), QDir(start.path()).canonicalPath());
    openFileArgument(file, state, platform, nav, nav.fileCommands());
    // Restored ahead of the checks below, since a failing check returns from the function at once
    // and would leave later tests in a folder that is about to be deleted.
    QDir::setCurrent(before);
    QVERIFY(platform.messages.isEmpty());
    QVERIFY(state.RecCount > 100);
    QCOMPARE(state.DbFileName, QStringLiteral("Sample.LTO"));
    // Its Save starts beside it.
    QCOMPARE(platform.lastFolder(FileKind::Draws), QDir(start.path()).absolutePath());
    // Each file kind remembers its own folder: opening draws moved the one for draws and left the
    // one for ledgers at its default.
    QCOMPARE(platform.lastFolder(FileKind::Ledger), platform.documentsDir());
}

// "Open a File from Disk" given a results table: the same question about unsaved draws,
// then the preview, and OK replaces the database with the file's draws.
void AppTest::menuOpensResultsTable()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    // A database is loaded first so that the import has something to replace.
    openFileArgument({FileArgument::Kind::Draws, platform.dataFile(QStringLiteral("Sample.LTO"))}, state, platform,
                     nav, nav.fileCommands());
    click(nav.screen(Screen::Database), "ExitDbase");
    // Set by hand, since a freshly loaded file would give no reason to ask about unsaved draws.
    state.DbDirty = 1;
    platform.answers = {Answer::No};
    platform.filePaths = {QStringLiteral(NB_TEST_DATA "/results/one_column_long_dates.csv")};
    // The script runs in place of the user while the preview is open. It presses the real OK
    // button and hands back the result the dialog set for itself, so the button's own checks are
    // part of the test.
    platform.modalScript = [](QDialog& d) {
        child<QPushButton>(d, "ok")->click();
        return d.result();
    };
    click(nav.menu(), "LoadFile");
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages[0].title, QStringLiteral("Changed File in Memory"));
    QCOMPARE(platform.modalRuns, 1);
    QVERIFY(visible(nav, Screen::Database));
    QCOMPARE(state.RecCount, qint16(3));
    QCOMPARE(state.DbColCount, qint16(7));
    QCOMPARE(state.DbHighNum, qint16(45));
    // The database gets no draws file name from a results table; only the title takes the table's
    // name. The draws also count as changed, because they exist in no draws file yet.
    QCOMPARE(state.DbFileName, QString());
    QCOMPARE(state.DbTitle, QStringLiteral("one_column_long_dates.csv"));
    QCOMPARE(state.DbDirty, qint16(1));
    QVERIFY(nav.screen(Screen::Database));
    auto* title = child<QLineEdit>(*nav.screen(Screen::Database), "InFileName");
    QCOMPARE(title->text(), QStringLiteral("one_column_long_dates.csv"));

    // Cancel in the preview: the database stays as it was.
    click(nav.screen(Screen::Database), "ExitDbase");
    platform.answers = {Answer::No};
    platform.filePaths = {QStringLiteral(NB_TEST_DATA "/results/comma_iso_header.csv")};
    // An empty script presses nothing, so the preview ends without being accepted. The run is
    // still counted, which is how the next check knows that the preview was opened.
    platform.modalScript = {};
    click(nav.menu(), "LoadFile");
    QCOMPARE(platform.modalRuns, 2);
    // Still the three draws and the title from the first import, although the user had answered No
    // to the question and so agreed to lose them.
    QCOMPARE(state.RecCount, qint16(3));
    QCOMPARE(state.DbTitle, QStringLiteral("one_column_long_dates.csv"));
    QVERIFY(visible(nav, Screen::Database));
}

void AppTest::ledgerFileArgument()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    const QString sample = platform.dataFile(QStringLiteral("Sample.INV"));
    QVERIFY(!sample.isEmpty());
    openFileArgument({FileArgument::Kind::Ledger, sample}, state, platform, nav, nav.fileCommands());
    QVERIFY(visible(nav, Screen::Investment));
    // The ledger goes to its own screen and its own fields of the shared state, separate from the
    // record count and file name used for draws.
    QVERIFY(state.LedgerRowCount > 0);
    QCOMPARE(state.LedgerFileName, QStringLiteral("Sample.INV"));
    QVERIFY(platform.messages.isEmpty());
}

void AppTest::screensOpenAndReturn()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    QVERIFY(nav.menu()->isVisible());

    // The exitButton column serves only as the text of a failure message; the button itself is
    // looked up by its caption below.
    const struct {
        const char* menuButton;
        Screen screen;
        const char* exitButton;
    } routes[] = {
        {"PickForm", Screen::PickAWinner, "Exit1"},
        {"DBaseForm", Screen::Database, "ExitDbase"},
        {"ShowGraph1", Screen::Graphs, "ExitGrp"},
        {"InvTrack", Screen::Investment, "Exit1"},
    };
    for (const auto& r : routes) {
        click(nav.menu(), r.menuButton);
        QVERIFY2(visible(nav, r.screen), r.menuButton);
        QVERIFY(!nav.menu()->isVisible());
        QWidget* screen = nav.screen(r.screen);
        // QPointer turns null when the widget is destroyed, which tells a deleted screen from one
        // that was merely hidden.
        QPointer<QWidget> guard(screen);
        QPushButton* exit = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>()) {
            // The comparison is with the raw caption, including the & that marks the accelerator
            // key.
            if (b->text() == QLatin1String("E&xit to Menu"))
                exit = b;
        }
        QVERIFY2(exit, r.exitButton);
        QTest::mouseClick(exit, Qt::LeftButton);
        // deleteLater() only posts an event, and a test function does not return to the event loop
        // in between. Without this call the screen would still exist when the guard is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(nav.menu()->isVisible(), r.menuButton);
        QVERIFY(!nav.isLoaded(r.screen));
        QVERIFY(guard.isNull()); // unloaded, so the next opening loads it afresh
    }
    QVERIFY(!platform.busyState);
}

void AppTest::graphReturnsToDatabase()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    click(nav.menu(), "DBaseForm");
    // The pointer is kept to find out later whether the same widget comes back.
    QWidget* database = nav.screen(Screen::Database);
    click(database, "ShowGrp");
    QVERIFY(visible(nav, Screen::Graphs));
    QVERIFY(!database->isVisible());
    // The graph screen relies on this to return to the database; opened from the menu, the same
    // exit button leads to the menu.
    QCOMPARE(state.GraphCaller, GraphOpener::Database);
    click(nav.screen(Screen::Graphs), "ExitGrp");
    QCOMPARE(nav.screen(Screen::Database), database); // only hidden, not reloaded
    QVERIFY(database->isVisible());
    QVERIFY(!nav.isLoaded(Screen::Graphs));
    QVERIFY(!nav.menu()->isVisible());
}

void AppTest::windowManagerCloseIsExit()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    click(nav.menu(), "PickForm");
    // close() returns false when the close event is ignored. The window does go away, but by way
    // of the screen's own exit, which also brings the menu back.
    QVERIFY(nav.screen(Screen::PickAWinner)->close() == false); // refused: the screen's exit runs
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!nav.isLoaded(Screen::PickAWinner));
    QVERIFY(nav.menu()->isVisible());
}

// The backdrop is the program's one task-bar entry: whatever window is minimised, the
// program goes down to that entry, and restoring it brings back what went down.
void AppTest::minimisingAnyWindowMinimisesTheProgram()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    Backdrop* backdrop = nav.backdrop();
    click(nav.menu(), "DBaseForm");
    QWidget* database = nav.screen(Screen::Database);
    QVERIFY(database->isVisible());

    // The screen, not the backdrop, is minimised here, and the backdrop has to follow.
    database->showMinimized();
    QVERIFY(backdrop->isMinimized());
    backdrop->showNormal(); // the task-bar entry
    QVERIFY(!database->isMinimized());
    QVERIFY(database->isVisible());

    // A modal dialog of the screen, minimised while it runs, comes back with it.
    bool programDown = false;
    // The script stores what it sees in these flags, because QVERIFY leaves a function with a
    // plain return, which does not compile in a lambda that returns an int.
    bool dialogBack = false;
    platform.modalScript = [&](QDialog& dialog) {
        // The script shows the dialog itself, so that there is a visible window to minimise.
        dialog.show();
        dialog.showMinimized();
        programDown = backdrop->isMinimized();
        // Restored while the script still runs, so the dialog is brought back before its modal run
        // has ended.
        backdrop->showNormal();
        dialogBack = !dialog.isMinimized() && !database->isMinimized();
        return 0;
    };
    click(database, "Statistics");
    QCOMPARE(platform.modalRuns, 1);
    QVERIFY(programDown);
    QVERIFY(dialogBack);
}

void AppTest::f1OpensHelpOnEveryWindow()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    // The help file's sections: F1 opens the one of the window it is pressed in.
    QFile helpFile(platform.dataFile(QStringLiteral("Nbvuse.html")));
    // The help text is searched for the section names, so a window that points at a section absent
    // from the file fails the test.
    QVERIFY(helpFile.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(helpFile.readAll());
    // F1 goes to whichever control has the focus: a box, a grid, a button.
    auto pressF1 = [&](QWidget* window, const char* section) {
        const qsizetype before = platform.helpShown.size();
        // A window without a focus widget receives the key itself.
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_F1);
        // A failing check inside this lambda leaves only the lambda. The test is marked as failed
        // but goes on to the next window.
        QVERIFY2(platform.helpShown.size() == before + 1, section);
        QVERIFY2(platform.helpShown.last().endsWith(QLatin1String("Nbvuse.html")), section);
        QCOMPARE(platform.helpSections.last(), QLatin1String(section));
        // The leading space makes sure a whole id attribute is matched, as in id="menu", and not
        // the tail of a longer attribute name.
        QVERIFY2(help.contains(QStringLiteral(" id=\"%1\"").arg(QLatin1String(section))), section);
    };

    pressF1(nav.menu(), "menu");
    const struct {
        const char* menuButton;
        Screen screen;
        const char* section;
    } routes[] = {
        {"PickForm", Screen::PickAWinner, "pick"},
        {"DBaseForm", Screen::Database, "database"},
        {"ShowGraph1", Screen::Graphs, "graphs"},
        {"InvTrack", Screen::Investment, "ledger"},
    };
    for (const auto& r : routes) {
        click(nav.menu(), r.menuButton);
        QWidget* screen = nav.screen(r.screen);
        pressF1(screen, r.section);
        // Also from a button that is not the focus widget's first choice.
        QPushButton* button = screen->findChildren<QPushButton*>().constLast();
        button->setFocus();
        pressF1(screen, r.section);
        // The dialogs can be tested only while they run, so the key is pressed from within the
        // modal script and the click returns after that.
        if (r.screen == Screen::Database) {
            // The analysis windows it opens have a section of their own.
            platform.modalScript = [&](QDialog& dialog) {
                pressF1(&dialog, "analysis");
                return 0;
            };
            click(screen, "Statistics");
            // Cleared so that no later dialog runs a script that expects this section.
            platform.modalScript = nullptr;
        }
        if (r.screen == Screen::PickAWinner) {
            platform.modalScript = [&](QDialog& dialog) {
                pressF1(&dialog, "wheel");
                return 0;
            };
            click(screen, "WheelButton");
            platform.modalScript = nullptr;
        }
        QWidget* exit = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String("E&xit to Menu"))
                exit = b;
        }
        // The screen is left before the next round, since each round starts from a button on the
        // menu.
        QTest::mouseClick(exit, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The modal Personalize screen, while it is open.
    platform.modalScript = [&](QDialog& dialog) {
        pressF1(&dialog, "settings");
        return 0;
    };
    click(nav.menu(), "PtrFnt");
    QCOMPARE(platform.modalRuns, 3); // Wheel, Statistics, then Personalize
    // One press on the menu, two on each of the four screens, then one each in the wheel,
    // statistics and personalize dialogs: 1 + 8 + 3 = 12. The same 12 must still stand after the
    // keys pressed below.
    QCOMPARE(platform.helpShown.size(), 1 + 4 * 2 + 1 + 1 + 1);

    // Shift+F1 and other keys open nothing.
    QTest::keyClick(nav.menu(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(nav.menu(), Qt::Key_F2);
    QCOMPARE(platform.helpShown.size(), 12);
}

void AppTest::everyControlHasAnAccessibleName()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    QStringList unnamed = unnamedControls(nav.menu());
    QHash<QString, QString> names; // "Screen.Control" -> name, for the checks below
    // For every window this both collects the nameless controls and files all names under
    // "window.control", so that the exact wording can be compared once the windows are gone.
    auto record = [&](QWidget* root) {
        unnamed += unnamedControls(root);
        for (QWidget* w : root->findChildren<QWidget*>())
            names.insert(root->objectName() + QLatin1Char('.') + w->objectName(), accessibleName(w));
    };
    for (Screen s : {Screen::PickAWinner, Screen::Database, Screen::Graphs, Screen::Investment}) {
        nav.show(s);
        record(nav.screen(s));
        // Each screen is unloaded and really deleted before the next one is shown, so the names
        // have to be copied out first.
        nav.unload(s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PersonalizeDialog personalize(state, platform);
    // Built directly and not through the navigator, the dialogs are given their object names here,
    // as the keys in the table below begin with them.
    personalize.setObjectName(QStringLiteral("ChangeFnt"));
    record(&personalize);
    RecordNumberDialog recordNumber(state, platform);
    recordNumber.setObjectName(QStringLiteral("InRecNum"));
    record(&recordNumber);
    InsertLineDialog lineNumber(state, platform);
    lineNumber.setObjectName(QStringLiteral("InInvNum"));
    record(&lineNumber);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));

    // A sample of exact names. Controls numbered from zero are announced counting from one, so
    // InNum0 is "Number 1" and InNum9 is "Number 10".
    const QList<std::pair<const char*, const char*>> expected = {
        {"LDbase.InDate", "Date"},
        {"LDbase.InNum0", "Number 1"},
        {"LDbase.InNum9", "Number 10"},
        {"LDbase.Grid1", "Draws"},
        {"LDbase.Grid2", "Distribution 1 to 20"},
        {"LDbase.Grid4", "Distribution 41 to 60"},
        {"LDbase.NumCol", "Total number of choices in the lottery"},
        {"LDbase.InFileName", "Title"},
        {"Lottery.Grid1", "Picks"},
        {"Lottery.InNumRows", "Number of entry forms being played"},
        {"Lottery.Option2", "Top third of numbers in database"},
        {"LInvTrack.Grid6", "Ledger"},
        {"ChangeFnt.InSy", "Currency symbol to use"},
        {"ChangeFnt.InMyName", "Type in your name"},
    };
    // A control that does not exist yields an empty string from value(), so a misspelt or removed
    // control fails the comparison.
    for (const auto& [control, name] : expected)
        QCOMPARE(names.value(QLatin1String(control)), QLatin1String(name));
}

// A user's afternoon: two draws keyed in, saved, read back, picked from and graphed.
void AppTest::aUserSession()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();

    click(nav.menu(), "DBaseForm");
    QWidget* db = nav.screen(Screen::Database);
    // Typing and focus changes need an active window.
    QVERIFY(nb::test::showActive(*db));
    auto* title = nb::test::child<QLineEdit>(*db, "InFileName");
    QTest::mouseClick(title, Qt::LeftButton);
    // Selecting everything first makes the typed title replace whatever the box already holds.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Weekly Draw"));
    const QStringList draws[] = {{"3", "11", "19", "27", "38", "45"}, {"5", "12", "23", "34", "41", "49"}};
    for (const QStringList& draw : draws) {
        auto* first = nb::test::child<QLineEdit>(*db, "InNum0");
        first->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < draw.size(); ++i) {
            // The temporary byte array lives until the end of the full expression, so the pointer
            // taken from it stays valid during the lookup.
            auto* box = nb::test::child<QLineEdit>(*db, QByteArray("InNum" + QByteArray::number(i)).constData());
            QTest::keyClicks(box, draw[i]);
            QTest::keyClick(box, Qt::Key_Return);
        }
        // Adds the six numbers just typed as one draw; the loop then starts again at the first box
        // for the next.
        click(*db, "Calc");
    }
    QCOMPARE(state.RecCount, qint16(2));
    QCOMPARE(state.DbDirty, qint16(1));
    QCOMPARE(state.DbTitle, QStringLiteral("Weekly Draw"));
    QVERIFY(platform.messages.isEmpty());

    click(db, "ExitDbase");
    QVERIFY(nav.menu()->isVisible());
    QCOMPARE(nav.menu()->infoLabel()->text(), QStringLiteral(" File in Memory \r\n  Weekly Draw  "));

    // Exit asks first while the draws are unsaved; Yes goes back to the menu.
    int quits = 0;
    // The handler only counts, so an exit that went through would show up as a count and not end
    // the test run.
    nav.menu()->setQuitHandler([&] { ++quits; });
    platform.answers.push_back(Answer::Yes);
    click(nav.menu(), "Exit1Butt");
    QCOMPARE(quits, 0);
    QCOMPARE(platform.messages.last().title, QStringLiteral("Changed File in Memory"));

    const QString path = QDir(platform.programDir()).filePath(QStringLiteral("WEEKLY.LTO"));
    // Queued ahead of the click as the answer to the file chooser.
    platform.filePaths.push_back(path);
    click(nav.menu(), "SaveFile");
    QCOMPARE(state.DbDirty, qint16(0));
    QCOMPARE(state.DbFileName, QStringLiteral("WEEKLY.LTO"));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The first line holds 2 records, 8 columns, which is the six numbers plus two, and 49 as the
    // highest number, followed by the title.
    QVERIFY(bytes.startsWith("2,8,49,\"Weekly Draw\","));
    // Three line ends: the header and one for each draw.
    QCOMPARE(bytes.count("\r\n"), 3);
    // A record has room for ten numbers, so a draw of six is filled up with four zeros.
    QVERIFY(bytes.contains(",3,11,19,27,38,45,0,0,0,0\r\n"));

    platform.filePaths.push_back(path);
    // The save above cleared the dirty flag, so loading asks nothing and no answer has to be
    // queued.
    click(nav.menu(), "LoadFile");
    QVERIFY(visible(nav, Screen::Database));
    QCOMPARE(state.RecCount, qint16(2));
    // 49 occurs only in the second draw, so its count is 1.
    QCOMPARE(state.NumCounts(1, 49), qint16(1));
    QCOMPARE(platform.fileRequests.last().presetName, QStringLiteral("WEEKLY.LTO"));
    click(nav.screen(Screen::Database), "ExitDbase");

    click(nav.menu(), "PickForm");
    QWidget* pick = nav.screen(Screen::PickAWinner);
    nb::test::child<QRadioButton>(*pick, "Option2")->click();
    click(pick, "CalcRandNo");
    // Twelve numbers drawn: the top third reaches numbers never drawn, so the screen goes
    // back to the full range, which then picks.
    QCOMPARE(platform.messageTexts().last(), QStringLiteral(" Not enough top data"));
    QVERIFY(nb::test::child<QRadioButton>(*pick, "Option1")->isChecked());
    click(pick, "CalcRandNo");
    // Still just two messages in the whole session, the unsaved-draws question and the one about
    // top data, so the second pick succeeded silently.
    QCOMPARE(platform.messages.size(), 2);
    for (int set = 1; set <= state.SetNumLines; ++set) {
        // The picked numbers sit at 1 to PickNumChoices - 1. Strictly ascending order rules out
        // repeats, and together with the bounds on the first and last number it keeps all of them
        // within 1 to 49. Were PickNumChoices 7, k would run from 1 to 5 and compare up to entry
        // 6.
        for (int k = 1; k < state.PickNumChoices - 1; ++k)
            QVERIFY(state.PickSets(k, set) < state.PickSets(k + 1, set));
        QVERIFY(state.PickSets(1, set) >= 1);
        QVERIFY(state.PickSets(state.PickNumChoices - 1, set) <= 49);
    }
    QVERIFY(!platform.busyState);
    click(pick, "Exit1");

    click(nav.menu(), "ShowGraph1");
    auto* graph = nav.screen(Screen::Graphs)->findChild<BarGraph*>();
    QVERIFY(graph);
    QCOMPARE(graph->graphTitle(), QStringLiteral("Normal distribution of numbers in 2 Draws"));
    click(nav.screen(Screen::Graphs), "ExitGrp");
    QVERIFY(nav.menu()->isVisible());
}

// Creates the QApplication the widgets need. The .moc file is included because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AppTest)
#include "test_app.moc"
