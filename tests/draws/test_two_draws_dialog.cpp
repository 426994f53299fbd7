// The import preview of a file with several draws a day: the choice of draw and what it leaves out.
#include "draws/import_dialog.h"
#include "support/fake_platform.h"
#include "support/results_fixture.h"
#include "support/started_state.h"
#include "support/widget_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest>

using namespace nb;
using namespace nb::test;

// The tests work the real dialog through child widgets looked up by name, so a widget renamed in
// the dialog must be renamed here too.
class TwoDrawsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void theDrawIsChosenFromTheKeyboard();
    void everyDrawIsForAGameDatabase();
    void groupsShowTheirColumns();
    void oneDrawADayShowsNoChoice();
};

void TwoDrawsDialogTest::theDrawIsChosenFromTheKeyboard()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("take5.csv"), resultsFixture(QStringLiteral("two_draws_day_column.csv")),
                   false);
    d.show();
    // Focus and the Alt key need an active window; a window that is merely shown is not enough for
    // the key presses below.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* draw = child<QComboBox>(d, "drawOfDay");
    QVERIFY(draw->isVisible());
    QCOMPARE(comboItems(draw), (QStringList{"Midday", "Evening (main)", "all (game databases only)"}));
    QCOMPARE(draw->currentText(), QStringLiteral("Evening (main)"));
    // A classic database holds one draw a date.
    QVERIFY(!qobject_cast<QStandardItemModel*>(draw->model())->item(2)->isEnabled());
    QCOMPARE(draw->accessibleName(), QStringLiteral("Draw of the day"));
    QCOMPARE(d.plan().added, 6);
    QVERIFY2(child<QLabel>(d, "counts")->text().endsWith("Rows of other draws of the day left out: 6 (Midday)."),
             qPrintable(child<QLabel>(d, "counts")->text()));
    QCOMPARE(child<QTableWidget>(d, "rows")->horizontalHeaderItem(1)->text(),
             QStringLiteral("Draw\n[draw of the day]"));

    // Alt+W goes to the dialog, not to the box, so this also checks that the shortcut moves the
    // focus there.
    QTest::keyClick(&d, Qt::Key_W, Qt::AltModifier);
    QVERIFY(draw->hasFocus());
    QTest::keyClick(draw, Qt::Key_Up);
    QCOMPARE(draw->currentText(), QStringLiteral("Midday"));
    // There are 6 midday draws as well: with no game chosen, the one with a 44 is within range and
    // is taken.
    QCOMPARE(d.plan().added, 6);
    QCOMPARE(d.plan().merged.first().numbers, (QList<int>{8, 16, 29, 31, 36}));
    QVERIFY(child<QLabel>(d, "counts")->text().endsWith("Rows of other draws of the day left out: 6 (Evening)."));
    // The disabled choice is passed over.
    QTest::keyClick(draw, Qt::Key_Down);
    // The first press goes from Midday to Evening. The second finds only the disabled entry below
    // and must leave the choice as it is.
    QTest::keyClick(draw, Qt::Key_Down);
    QCOMPARE(draw->currentText(), QStringLiteral("Evening (main)"));
    QCOMPARE(d.plan().merged.first().numbers, (QList<int>{1, 2, 18, 22, 25}));
}

void TwoDrawsDialogTest::everyDrawIsForAGameDatabase()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("take5.csv"), resultsFixture(QStringLiteral("two_draws_lists.csv")), false);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* game = child<QComboBox>(d, "game");
    auto* draw = child<QComboBox>(d, "drawOfDay");
    const int take5 = game->findText(QStringLiteral("NY Take 5 (5/39)"));
    // Index 0 is the classic database and -1 means not found, so a game must stand above 0.
    QVERIFY2(take5 > 0, qPrintable(comboItems(game).join(QLatin1Char('|'))));
    game->setCurrentIndex(take5);
    // Setting the index in code does not send activated, which Qt keeps for a choice by the user,
    // so the test sends it itself.
    emit game->activated(take5);
    QCOMPARE(d.game()->name, QStringLiteral("NY Take 5"));
    QCOMPARE(draw->itemText(2), QStringLiteral("all, as draws of the same date"));
    QTest::keyClick(&d, Qt::Key_W, Qt::AltModifier);
    // End goes to the last entry that can be picked. That is now the choice of every draw, since a
    // game database may hold several on a date.
    QTest::keyClick(draw, Qt::Key_End);
    QCOMPARE(d.gamePlan().added, 14);
    QCOMPARE(d.gamePlan().merged.draws.size(), size_t(14));
    // Both groups are read, and "Recognised:" names each one's column.
    const QString format = child<QLabel>(d, "format")->text();
    QVERIFY2(format.contains(QStringLiteral("Numbers of the midday draw: column 3 (Midday Winning Numbers), 5 in each\n"
                                            "Numbers of the evening draw: column 2 (Evening Winning Numbers), 5 in each\n")),
             qPrintable(format));
    // With both draws read nothing is left out, so the counts must not mention other draws.
    QVERIFY(!child<QLabel>(d, "counts")->text().contains(QStringLiteral("draws of the day")));

    // Back to a classic database, which holds one draw a date: the main draw again.
    game->setCurrentIndex(0);
    emit game->activated(0);
    QVERIFY(!d.game());
    // The choice of every draw is not open to a classic database, so the box must return to the
    // main draw by itself and the plan to one draw for each of 7 dates.
    QCOMPARE(draw->currentText(), QStringLiteral("evening (main)"));
    QCOMPARE(d.plan().added, 7);
}

void TwoDrawsDialogTest::groupsShowTheirColumns()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("loto.csv"), resultsFixture(QStringLiteral("two_draws_groups.csv")), false);
    auto* rows = child<QTableWidget>(d, "rows");
    // Table columns count from 0, so index 7 is the eighth column of the file, the first of the
    // second draw.
    QCOMPARE(rows->horizontalHeaderItem(7)->text(), QStringLiteral("boule_1_second_tirage\n[second draw (left out)]"));
    QCOMPARE(child<QComboBox>(d, "column")->itemText(7),
             QStringLiteral("8 (boule_1_second_tirage): second draw (left out)"));
    // The dialog is never shown in this test: the plan and the labels are ready once it is
    // constructed.
    QCOMPARE(d.plan().added, 8);
    QCOMPARE(d.plan().numbers, 6);
    QVERIFY(child<QLabel>(d, "format")
                ->text()
                .endsWith("Draws of the day: first draw, second draw (each row holds them all)"));
}

void TwoDrawsDialogTest::oneDrawADayShowsNoChoice()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("comma_iso_header.csv")), false);
    d.show();
    // The dialog must be on screen before the next check, as a child of a hidden window is never
    // visible and the check would pass for nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(!child<QComboBox>(d, "drawOfDay")->isVisible());
    QVERIFY(!child<QLabel>(d, "counts")->text().contains("draws of the day"));
}

// Widgets need a QApplication, which this main creates and a guiless one would not.
QTEST_MAIN(TwoDrawsDialogTest)
#include "test_two_draws_dialog.moc"
