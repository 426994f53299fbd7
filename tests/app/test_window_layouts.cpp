/*
 * Walks through the program's windows as a user would, on a fake platform, and gathers layout
 * faults and shared accelerators in one list that must be empty at the end. The walk runs once
 * with nothing loaded and once with sample data, because longer texts and filled lists can spoil a
 * layout that is sound when empty. Order matters: a screen is opened by its menu button before it
 * is fetched from the navigator and measured, and some are measured again after further clicks. A
 * second test plants known faults in a bare window to show that the measuring code finds them.
 */
#include "analysis/check_numbers_window.h"
#include "analysis/statistics_window.h"
#include "app/app_navigator.h"
#include "draws/draws_file.h"
#include "draws/import_dialog.h"
#include "draws/record_number_dialog.h"
#include "ledger/insert_line_dialog.h"
#include "app/main_menu.h"
#include "shell/personalize_dialog.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"
#include "support/layout_check.h"
#include "support/widget_helpers.h"

#include <QAbstractButton>
#include <QFile>
#include <QKeySequence>
#include <QMap>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace nb;
using nb::test::FakePlatform;
using nb::test::click;

namespace {

// The accelerator letters of `window` that two of its controls share, as "letter: names".
// Alt with such a letter only moves the focus between them instead of pressing one.
QStringList sharedAccelerators(QWidget& window)
{
    // Keyed by the accelerator as text, such as "Alt+S" for a caption "&Save". The map keeps its
    // keys sorted, so the report comes out in a stable order.
    QMap<QString, QStringList> owners;
    auto add = [&](QWidget* w, const QString& caption) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        // A caption without an accelerator gives an empty sequence. isHidden() is asked rather
        // than !isVisible(), because children of a window that was never shown are not visible
        // either and would all be skipped.
        if (!key.isEmpty() && !w->isHidden())
            owners[key.toString()] << w->objectName();
    };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        add(b, b->text());
    // A label's accelerator works by passing the focus to its buddy, so a label without one cannot
    // compete for a letter.
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy())
            add(l, l->text());
    QStringList out;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it->size() > 1)
            out << it.key() + QStringLiteral(": ") + it->join(QStringLiteral(", "));
    return out;
}

} // namespace

// What a user sees of every window, in the states it passes through as it is used: every
// control inside its window, no two overlapping, every caption whole in the program's
// fonts; no two controls of a window share an accelerator.
class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowIsSound_data();
    void everyWindowIsSound();
    void faultsAreSeen();
};

void WindowLayoutTest::everyWindowIsSound_data()
{
    QTest::addColumn<bool>("samples");
    QTest::newRow("nothing in memory") << false;
    QTest::newRow("sample draws and ledger in memory") << true;
}

void WindowLayoutTest::everyWindowIsSound()
{
    QFETCH(bool, samples);
    FakePlatform platform;
    // Locals are destroyed in reverse order, so the navigator goes before the state and the
    // platform it was given.
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    // Faults are collected instead of failing at once, so one run reports those of all the windows
    // visited.
    QStringList bad;
    auto check = [&](const QString& window, QWidget& w) {
        for (const QString& m : nb::test::layoutFaults(w) + sharedAccelerators(w))
            bad << window + QStringLiteral(" / ") + m;
    };
    // A window laid out by a layout is measured as it shows.
    auto checkShown = [&](const QString& window, QWidget& w) {
        w.show();
        // A window that does not appear in time is noted as a fault, and the walk goes on to the
        // next one.
        if (!QTest::qWaitForWindowExposed(&w))
            bad << window + QStringLiteral(" / not shown");
        check(window, w);
        w.hide();
    };
    if (samples) {
        // Loading comes first because the menu text below is made from the title in the state.
        QVERIFY(loadDrawsFile(state, platform, platform.dataFile(QStringLiteral("Sample.LTO"))));
        state.SetMyName = QStringLiteral("Pat Quinn-Lowell");
        nav.setMenuInfo(QStringLiteral(" File in Memory \r\n  ") + state.DbTitle + QStringLiteral("  "));
        // The name was changed directly in the state after the menu had started, so the menu is
        // told to show it before it is measured.
        nav.menu()->refreshName();
    }
    check(QStringLiteral("menu"), *nav.menu());

    PersonalizeDialog personalize(state, platform);
    check(QStringLiteral("Personalize"), personalize);

    click(nav.menu(), "DBaseForm");
    QWidget* database = nav.screen(Screen::Database);
    QVERIFY(database);
    check(QStringLiteral("database"), *database);
    // Built while the database screen is still open, as in use; the screen is left by its own
    // button afterwards.
    RecordNumberDialog recordNumber(state, platform);
    check(QStringLiteral("record number"), recordNumber);
    click(database, "ExitDbase");

    const QString results = QStringLiteral(NB_TEST_DATA "/results/comma_iso_header.csv");
    QFile resultsFile(results);
    QVERIFY(resultsFile.open(QIODevice::ReadOnly));
    ImportDialog import(state, platform.dates(), results, resultsFile.readAll(), false);
    checkShown(QStringLiteral("import"), import);

    click(nav.menu(), "PickForm");
    QWidget* pick = nav.screen(Screen::PickAWinner);
    QVERIFY(pick);
    check(QStringLiteral("Pick-a-Winner"), *pick);
    // The same screen is measured a second time because the click fills it with number sets.
    click(pick, "CalcRandNo");
    check(QStringLiteral("Pick-a-Winner with sets"), *pick);
    click(pick, "Exit1");

    CheckNumbersWindow checkNumbers(state, platform, {{3, 11, 19, 27, 38, 45}});
    checkShown(QStringLiteral("check numbers"), checkNumbers);
    StatisticsWindow statistics(state, platform);
    checkShown(QStringLiteral("statistics"), statistics);

    click(nav.menu(), "ShowGraph1");
    QWidget* graph = nav.screen(Screen::Graphs);
    QVERIFY(graph);
    check(QStringLiteral("graph"), *graph);
    // Both clicks change the view before the second measurement, so the graph screen is checked in
    // two states.
    click(graph, "ChngView");
    click(graph, "TwoDBut");
    check(QStringLiteral("graph, sorted and three-dimensional"), *graph);
    click(graph, "ExitGrp");

    click(nav.menu(), "InvTrack");
    // The ledger is opened after the click on the tracker's button, and only in the run with
    // samples; the other run measures the tracker empty.
    if (samples)
        nav.fileCommands().openLedgerFile(platform.dataFile(QStringLiteral("Sample.INV")));
    QWidget* tracker = nav.screen(Screen::Investment);
    QVERIFY(tracker);
    check(QStringLiteral("tracker"), *tracker);
    // Set before the dialog is built from the same state, and three digits long so that the line
    // number takes some room.
    state.InvDlgLine = 111;
    InsertLineDialog insertLine(state, platform);
    check(QStringLiteral("insert line"), insertLine);

    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
}

// The check sees each kind of fault a user would: a control beyond the window's edge,
// one over another, a caption its button cuts, and the same inside a frame.
void WindowLayoutTest::faultsAreSeen()
{
    // The window owns the controls created below and deletes them when it goes out of scope. It is
    // never shown, so the check has to work from geometry alone.
    QWidget window;
    window.resize(200, 100);
    auto place = [&](QWidget* w, const char* name, const QRect& r) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(r);
    };
    place(new QPushButton(QStringLiteral("OK"), &window), "fits", QRect(10, 10, 60, 25));
    // One sound button must give no fault, or the list compared at the end would prove little.
    QVERIFY(nb::test::layoutFaults(window).isEmpty());

    // Three faults follow. The first button ends at 170 + 60 = 230 in a window 200 wide, the
    // second starts at 40 while "fits" reaches to 69, and the third has 50 pixels for a long
    // caption.
    place(new QPushButton(QStringLiteral("Out"), &window), "edge", QRect(170, 10, 60, 25));
    place(new QPushButton(QStringLiteral("Over"), &window), "over", QRect(40, 20, 60, 25));
    place(new QPushButton(QStringLiteral("A caption far too long to fit"), &window), "cut", QRect(10, 60, 50, 25));
    auto* frame = new QGroupBox(QStringLiteral("F"), &window);
    place(frame, "frame", QRect(110, 50, 50, 40));
    // The position is relative to the frame: 30 + 40 = 70 exceeds the frame's width of 50,
    // although the field would still lie inside the window.
    place(new QLineEdit(frame), "inFrame", QRect(30, 10, 40, 20));
    // Shared border lines, hidden controls and the background strip are no faults.
    place(new QPushButton(QStringLiteral("B"), &window), "border", QRect(69, 10, 30, 25));
    place(new QLabel(&window), "strip", QRect(0, 0, 200, 100));
    auto* hidden = new QPushButton(QStringLiteral("Hidden"), &window);
    place(hidden, "hidden", QRect(0, 0, 200, 100));
    hidden->hide();

    const QStringList faults = nb::test::layoutFaults(window);
    // The whole list is compared, order included, so a false alarm from the strip or the hidden
    // button fails the test as surely as a missed fault.
    QCOMPARE(faults, (QStringList{
                         QStringLiteral("edge sticks out of QWidget"),
                         QStringLiteral("inFrame sticks out of frame"),
                         QStringLiteral("fits overlaps over"),
                         QStringLiteral("over overlaps border"),
                         QStringLiteral("caption cut: cut: A caption far too long to fit"),
                     }));
}

// This main makes a full QApplication, which widgets need; the tests without windows use the
// guiless form.
QTEST_MAIN(WindowLayoutTest)
#include "test_window_layouts.moc"
