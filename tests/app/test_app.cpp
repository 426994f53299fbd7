#include "app/app_navigator.h"
#include "app/file_argument.h"
#include "shell/main_menu.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using namespace nb;
using nb::test::FakePlatform;

namespace {

void click(QWidget* window, const char* name)
{
    QVERIFY(window);
    auto* b = window->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
    // Unloaded screens go once the handler has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool visible(AppNavigator& nav, Screen s)
{
    QWidget* w = nav.screen(s);
    return w && w->isVisible();
}

} // namespace

class AppTest : public QObject {
    Q_OBJECT
private slots:
    void parseArguments_data();
    void parseArguments();
    void drawsFileArgument();
    void badDrawsFileArgument();
    void ledgerFileArgument();
    void screensOpenAndReturn();
    void graphReturnsToDatabase();
    void windowManagerCloseIsExit();
};

void AppTest::parseArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("ignored");
    QTest::newRow("none") << QStringList{} << int(FileArgument::Kind::None) << "" << QStringList{};
    QTest::newRow("draws") << QStringList{"/d/Week.lto"} << int(FileArgument::Kind::Draws) << "/d/Week.lto"
                           << QStringList{};
    QTest::newRow("ledger upper case") << QStringList{"MINE.INV"} << int(FileArgument::Kind::Ledger) << "MINE.INV"
                                       << QStringList{};
    QTest::newRow("other file") << QStringList{"notes.txt"} << int(FileArgument::Kind::None) << ""
                                << QStringList{"notes.txt"};
    QTest::newRow("two files: first taken") << QStringList{"a.inv", "b.lto"} << int(FileArgument::Kind::Ledger)
                                            << "a.inv" << QStringList{"b.lto"};
    QTest::newRow("option") << QStringList{"--fast", "x.lto"} << int(FileArgument::Kind::Draws) << "x.lto"
                            << QStringList{"--fast"};
}

void AppTest::parseArguments()
{
    QFETCH(QStringList, args);
    const FileArgument f = parseFileArgument(args);
    QTEST(int(f.kind), "kind");
    QTEST(f.path, "path");
    QTEST(f.ignored, "ignored");
}

void AppTest::drawsFileArgument()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    const QString sample = platform.dataFile(QStringLiteral("Sample.LTO"));
    QVERIFY(!sample.isEmpty());
    openFileArgument(parseFileArgument({sample}), state, platform, nav);
    QVERIFY(visible(nav, Screen::Database));
    QVERIFY(!nav.menu()->isVisible());
    QVERIFY(state.RecCount > 100);
    QCOMPARE(state.DbFileName, QStringLiteral("Sample.LTO"));
    QCOMPARE(state.AppMode, qint16(0));
    QVERIFY(state.FilePath.isEmpty());
    QVERIFY(platform.messages.isEmpty());
    QVERIFY(!platform.busyState);
}

void AppTest::badDrawsFileArgument()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    openFileArgument(parseFileArgument({QDir(platform.programDir()).filePath(QStringLiteral("gone.lto"))}), state,
                     platform, nav);
    QVERIFY(visible(nav, Screen::Database));
    QCOMPARE(platform.messageTexts(),
             QStringList{QStringLiteral("File not found or wrong format. Check Filename and/or Directory.")});
    QCOMPARE(platform.messages[0].title, QStringLiteral("Loading Error"));
    QCOMPARE(state.RecCount, qint16(0));
}

void AppTest::ledgerFileArgument()
{
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    const QString sample = platform.dataFile(QStringLiteral("Sample.INV"));
    QVERIFY(!sample.isEmpty());
    openFileArgument(parseFileArgument({sample}), state, platform, nav);
    QVERIFY(visible(nav, Screen::Investment));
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

    const struct {
        const char* menuButton;
        Screen screen;
        const char* exitButton;
    } routes[] = {
        {"PickForm", Screen::Lottery, "Exit1"},
        {"DBaseForm", Screen::Database, "ExitDbase"},
        {"ShowGraph1", Screen::Graphs, "ExitGrp"},
        {"InvTrack", Screen::Investment, "Exit1"},
    };
    for (const auto& r : routes) {
        click(nav.menu(), r.menuButton);
        QVERIFY2(visible(nav, r.screen), r.menuButton);
        QVERIFY(!nav.menu()->isVisible());
        QWidget* screen = nav.screen(r.screen);
        QPointer<QWidget> guard(screen);
        QPushButton* exit = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String("E&xit to Menu"))
                exit = b;
        }
        QVERIFY2(exit, r.exitButton);
        QTest::mouseClick(exit, Qt::LeftButton);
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
    QWidget* database = nav.screen(Screen::Database);
    click(database, "ShowGrp");
    QVERIFY(visible(nav, Screen::Graphs));
    QVERIFY(!database->isVisible());
    QCOMPARE(state.GraphCaller, qint16(2));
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
    QVERIFY(nav.screen(Screen::Lottery)->close() == false); // refused: the screen's exit runs
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!nav.isLoaded(Screen::Lottery));
    QVERIFY(nav.menu()->isVisible());
}

QTEST_MAIN(AppTest)
#include "test_app.moc"
