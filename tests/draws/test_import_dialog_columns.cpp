/*
 * Tests the preview dialog for importing a results file, from the column roles it shows to the
 * draws that end up in the database. A dialog is built from a SharedState and the bytes of a file;
 * its column and role boxes change one column at a time, and plan() gives the draws as the roles
 * then stand. The game box decides whether a bonus can be kept. Tests drive such a dialog directly
 * or call importResultsFile, where the platform's modalScript acts as the user. Widgets are looked
 * up by name, so a renamed widget breaks these tests.
 */
#include "draws/database_screen.h"
#include "draws/import_dialog.h"
#include "games/game_database.h"
#include "games/game_presets.h"
#include "support/fake_platform.h"
#include "support/game_fixture.h"
#include "support/results_fixture.h"
#include "support/screen_fixture.h"
#include "support/started_state.h"
#include "support/widget_helpers.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace nb;
using namespace nb::test;

namespace {

// The table must have a header item for this column, as the result is used without a null test.
// The text is two lines, the file's heading and then the role in square brackets.
QString heading(QDialog& d, int column)
{
    return child<QTableWidget>(d, "rows")->horizontalHeaderItem(column)->text();
}

} // namespace

class ImportDialogColumnsTest : public QObject {
    Q_OBJECT
private slots:
    void everyColumnShowsItsRole();
    void rolesChangedFromTheKeyboard();
    void aRoleRefusedIsToldAndUndone();
    void aHeadingChoosesItsColumn();
    void controlsHaveNames();
    void theGamesTheDrawsFitAreOffered();
    void anEmptyGameDatabaseTakesTheDraws();
    void aGameDatabaseWithDrawsKeepsItsGame();
    void theScreenImportsIntoAGameDatabase();
    void replacingWithAGameStartsItsDatabase();
    void datesReadYearFirst();
    void aLongRecognisedLineWraps();
};

void ImportDialogColumnsTest::everyColumnShowsItsRole()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("comma_iso_header.csv")), false);
    auto* column = child<QComboBox>(d, "column");
    QCOMPARE(column->count(), 9);
    // Entries count from 0 and the columns they show from 1, so entry 6 is column 7. That is Ball
    // 6, because the date takes column 1. The bonus is left out since the database is a classic
    // one.
    QCOMPARE(column->itemText(0), QStringLiteral("1 (Date): date"));
    QCOMPARE(column->itemText(6), QStringLiteral("7 (Ball 6): main number 6"));
    QCOMPARE(column->itemText(7), QStringLiteral("8 (Bonus Ball): left out"));
    QCOMPARE(heading(d, 1), QStringLiteral("Ball 1\n[main number 1]"));
    QCOMPARE(heading(d, 8), QStringLiteral("Jackpot\n[left out]"));
    // The button brings back the file's own roles, so it is disabled until a role has been
    // changed.
    QVERIFY(!child<QPushButton>(d, "recognised")->isEnabled());

    // One column holding the draw's numbers.
    ImportDialog list(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("one_column_long_dates.csv")),
                      false);
    // section() cuts off the column number and heading, up to the first colon and blank. With all
    // the numbers in one column, the role carries no ordinal.
    QCOMPARE(child<QComboBox>(list, "column")->itemText(1).section(QStringLiteral(": "), 1), QStringLiteral("main numbers"));
}

void ImportDialogColumnsTest::rolesChangedFromTheKeyboard()
{
    // An extra ball no heading names is taken as a seventh number; the user leaves it out.
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("unnamed_extra_ball.csv")), false);
    d.show();
    // Alt shortcuts and hasFocus() need an active window, so the dialog must be shown and waited
    // for before any key is sent.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* column = child<QComboBox>(d, "column");
    auto* role = child<QComboBox>(d, "role");
    QCOMPARE(d.plan().numbers, 7);
    QCOMPARE(column->itemText(7), QStringLiteral("8 (X): main number 7"));

    QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier);
    QVERIFY(column->hasFocus());
    // End goes to the last entry, index 7, which is column 8. The role box must follow and show
    // that column's role.
    QTest::keyClick(column, Qt::Key_End);
    QCOMPARE(role->currentText(), QStringLiteral("main number"));
    QTest::keyClick(&d, Qt::Key_T, Qt::AltModifier);
    QVERIFY(role->hasFocus());
    QTest::keyClick(role, Qt::Key_End); // left out
    QCOMPARE(d.plan().numbers, 6);
    QCOMPARE(child<QSpinBox>(d, "numbers")->value(), 6);
    // A changed role also changes the entries of the column box. Its selection must survive that,
    // or the next change would land on another column.
    QCOMPARE(column->currentIndex(), 7);
    QCOMPARE(column->itemText(7), QStringLiteral("8 (X): left out"));
    QCOMPARE(heading(d, 7), QStringLiteral("X\n[left out]"));
    QVERIFY2(child<QLabel>(d, "counts")->text().startsWith(QStringLiteral("Draws to add: 5 ")),
             qPrintable(child<QLabel>(d, "counts")->text()));
    QVERIFY(child<QPushButton>(d, "recognised")->isEnabled());

    // OK imports with the roles chosen.
    QTest::keyClick(role, Qt::Key_Return);
    // Return was pressed in the role box and must still have reached the dialog. The plan can be
    // read after the dialog has closed because d lives until the end of the test.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.plan().table.rows.first().numbers, (QList<int>{3, 11, 19, 27, 38, 45}));
}

void ImportDialogColumnsTest::aRoleRefusedIsToldAndUndone()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("comma_iso_header.csv")), false);
    auto* column = child<QComboBox>(d, "column");
    auto* role = child<QComboBox>(d, "role");
    // The date left out: refused, and told, with the roles still shown as given.
    column->setCurrentIndex(0);
    // QComboBox sends activated when a user picks an entry, not on setCurrentIndex, so the test
    // sends it by hand to act as a real choice. The column box is merely set, and the role change
    // still reaches the column chosen there.
    role->setCurrentIndex(role->findText(QStringLiteral("left out")));
    emit role->activated(role->currentIndex());
    QCOMPARE(child<QLabel>(d, "message")->text(), QStringLiteral("The columns given name no date column."));
    QVERIFY(!child<QPushButton>(d, "ok")->isEnabled());
    QCOMPARE(column->itemText(0), QStringLiteral("1 (Date): left out"));

    // Another column as the date moves it there.
    column->setCurrentIndex(8);
    role->setCurrentIndex(role->findText(QStringLiteral("date")));
    emit role->activated(role->currentIndex());
    // "$1,000,000" is no date: every row goes.
    QVERIFY(child<QLabel>(d, "counts")->text().startsWith(QStringLiteral("Draws to add: 0 ")));
    QCOMPARE(column->itemText(8), QStringLiteral("9 (Jackpot): date"));
    // Giving the date to column 1 takes it away from column 9, which falls back to left out. The
    // four draws then return and OK is enabled again.
    column->setCurrentIndex(0);
    role->setCurrentIndex(role->findText(QStringLiteral("date")));
    emit role->activated(role->currentIndex());
    QCOMPARE(column->itemText(8), QStringLiteral("9 (Jackpot): left out"));
    QVERIFY(child<QPushButton>(d, "ok")->isEnabled());
    QCOMPARE(d.plan().table.rows.size(), 4);

    // As recognised takes the file's own roles again.
    column->setCurrentIndex(2);
    role->setCurrentIndex(role->findText(QStringLiteral("left out")));
    emit role->activated(role->currentIndex());
    QCOMPARE(d.plan().numbers, 5);
    child<QPushButton>(d, "recognised")->click();
    QCOMPARE(d.plan().numbers, 6);
    QCOMPARE(column->itemText(2), QStringLiteral("3 (Ball 2): main number 2"));
    QVERIFY(!child<QPushButton>(d, "recognised")->isEnabled());
}

void ImportDialogColumnsTest::aHeadingChoosesItsColumn()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("comma_iso_header.csv")), false);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QHeaderView* header = child<QTableWidget>(d, "rows")->horizontalHeader();
    // A header view gets its mouse events through its viewport, so the click goes there, 4 pixels
    // inside the left edge of the section. Sections count from 0, so section 3 is column 4.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 4, 4));
    QCOMPARE(child<QComboBox>(d, "column")->currentIndex(), 3);
    QVERIFY(child<QComboBox>(d, "role")->hasFocus());
    QCOMPARE(child<QComboBox>(d, "role")->currentText(), QStringLiteral("main number"));
}

void ImportDialogColumnsTest::controlsHaveNames()
{
    // What a screen reader reads for each control of the preview.
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("comma_iso_header.csv")), false);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The tree a screen reader walks, as tools/check_accessible_names.py does on the screens.
    QStringList unnamed;
    QStringList seen;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
        static const QList<QAccessible::Role> named = {QAccessible::ComboBox, QAccessible::PushButton,
                                                        QAccessible::SpinBox, QAccessible::Table,
                                                        QAccessible::EditableText};
        if (named.contains(a->role())) {
            seen << (a->object() ? a->object()->objectName() : QString());
            if (a->text(QAccessible::Name).isEmpty())
                unnamed << (a->object() ? a->object()->objectName() : QString::number(int(a->role())));
        }
        // The table itself must have a name, but the walk does not go down into its cells.
        for (int i = 0; i < a->childCount(); ++i)
            if (QAccessibleInterface* c = a->child(i); c && a->role() != QAccessible::Table)
                walk(c);
    };
    walk(QAccessible::queryAccessibleInterface(&d));
    // An empty list of unnamed controls would prove nothing if the walk had met no controls, so
    // two known ones must have been seen.
    QVERIFY2(seen.contains(QStringLiteral("column")) && seen.contains(QStringLiteral("role")), qPrintable(seen.join(',')));
    QCOMPARE(unnamed.join(QLatin1Char(',')), QString());
}

void ImportDialogColumnsTest::theGamesTheDrawsFitAreOffered()
{
    // Six numbers up to 59 and a bonus: two presets fit exactly and one with room above;
    // an empty classic database offers itself first, then them, the exact ones first.
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("ball_set_before_numbers.csv")), false);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* game = child<QComboBox>(d, "game");
    QCOMPARE(comboItems(game), (QStringList{"Classic database", "NY Lotto (6/59+1s)", "UK Lotto (6/59+1s)",
                                       "SuperEnalotto (6/90+1s)"}));
    // No game means the classic database. It keeps no bonus, so the role box does not offer that
    // role, and findText gives -1 for a missing entry.
    QVERIFY(!d.game());
    QCOMPARE(child<QComboBox>(d, "role")->findText(QStringLiteral("bonus number")), -1);

    QTest::keyClick(&d, Qt::Key_G, Qt::AltModifier);
    QVERIFY(game->hasFocus());
    // Two steps down from the classic entry pass NY Lotto and stop at UK Lotto. Real key presses
    // send activated themselves, so nothing is emitted by hand here.
    QTest::keyClick(game, Qt::Key_Down);
    QTest::keyClick(game, Qt::Key_Down);
    QCOMPARE(d.game()->name, QStringLiteral("UK Lotto"));
    QVERIFY(!child<QSpinBox>(d, "numbers")->isEnabled());
    QVERIFY(child<QComboBox>(d, "role")->findText(QStringLiteral("bonus number")) >= 0);
    QCOMPARE(child<QComboBox>(d, "column")->itemText(8), QStringLiteral("9 (Bonus Ball): bonus number 1"));
    QVERIFY2(child<QLabel>(d, "format")->text().endsWith(QStringLiteral(
                 "Numbers: columns 3 (Ball 1), 4 (Ball 2), 5 (Ball 3), 6 (Ball 4), 7 (Ball 5), 8 (Ball 6)\n"
                 "Bonus numbers: columns 9 (Bonus Ball)\n"
                 "Other balls left out: none")),
             qPrintable(child<QLabel>(d, "format")->text()));
    QVERIFY2(child<QLabel>(d, "counts")->text().startsWith(QStringLiteral("Draws to add: 6 ")),
             qPrintable(child<QLabel>(d, "counts")->text() + child<QLabel>(d, "message")->text()));

    // Back to the classic database: the bonus is left out again.
    QTest::keyClick(game, Qt::Key_Home);
    QVERIFY(!d.game());
    QCOMPARE(child<QComboBox>(d, "column")->itemText(8), QStringLiteral("9 (Bonus Ball): left out"));
}

void ImportDialogColumnsTest::anEmptyGameDatabaseTakesTheDraws()
{
    // The screen's game is UK Lotto, with no draws yet: OK makes them its draws.
    SharedState s = startedState();
    s.GameDb = std::make_shared<GameDraws>(GameDraws{*findPreset(QStringLiteral("UK Lotto")), {}, {}, {}});
    FakePlatform p;
    QStringList offered;
    // importResultsFile runs the dialog itself, and this script stands in for the user. The
    // entries are copied out to offered so that they can be checked after the dialog is done.
    p.modalScript = [&](QDialog& d) {
        offered = comboItems(child<QComboBox>(d, "game"));
        child<QPushButton>(d, "ok")->click();
        return d.result();
    };
    const QString path = QStringLiteral(NB_TEST_DATA "/results/ball_set_before_numbers.csv");
    QVERIFY(importResultsFile(s, p, path, false, nullptr));
    // The classic entry is missing because the state already holds a game database. As that has no
    // draws yet, other games that fit are still offered.
    QCOMPARE(offered, (QStringList{"NY Lotto (6/59+1s)", "UK Lotto (6/59+1s)", "SuperEnalotto (6/90+1s)"}));
    QVERIFY(isGameDatabase(s));
    QCOMPARE(s.GameDb->game.name, QStringLiteral("UK Lotto"));
    QCOMPARE(int(s.GameDb->draws.size()), 6);
    // The newest draw stands last. main has room for larger draws than this one, so just its first
    // six places are compared.
    const GameDraw& newest = s.GameDb->draws.back();
    QCOMPARE(newest.date, QDate(2024, 12, 21));
    QCOMPARE(QList<int>(newest.main.cbegin(), newest.main.cbegin() + 6), (QList<int>{5, 12, 33, 41, 50, 59}));
    QCOMPARE(int(newest.bonus[0]), 7);
    // A game database without draws takes its title from the file. One that has draws keeps its
    // own, as the next test shows.
    QCOMPARE(s.DbTitle, QStringLiteral("ball_set_before_numbers.csv"));
    QCOMPARE(s.DbDirty, qint16(1));
    QCOMPARE(s.RecCount, qint16(0)); // the classic table stays empty
}

void ImportDialogColumnsTest::aGameDatabaseWithDrawsKeepsItsGame()
{
    SharedState s = startedState();
    takeGameDatabase(s, gameWith(QStringLiteral("6/59+1s"), {{{1, 2, 3, 4, 5, 6}, {7}}}, QStringLiteral("My lotto")),
                     QStringLiteral("mine.draws"));
    FakePlatform p;
    // Another game's file is refused whole, and the game cannot be changed.
    {
        // A EuroMillions draw is 5/50+2/12, which cannot go into a 6/59+1s database. The block
        // ends this dialog before the import below changes s.
        ImportDialog d(s, p.dates(), QStringLiteral("euro.csv"), resultsFixture(QStringLiteral("euromillions_lucky_stars.csv")),
                       false);
        QCOMPARE(comboItems(child<QComboBox>(d, "game")), QStringList{"My lotto (6/59+1s)"});
        QVERIFY(!child<QComboBox>(d, "game")->isEnabled());
        QVERIFY(!d.plan().importable());
        QVERIFY2(child<QLabel>(d, "message")->text().contains(QStringLiteral("6/59+1s")),
                 qPrintable(child<QLabel>(d, "message")->text()));
    }
    // Its own game's draws join it; its title and file name stay.
    p.modalScript = [](QDialog& d) {
        child<QPushButton>(d, "ok")->click();
        return d.result();
    };
    s.DbTitle = QStringLiteral("Kept title");
    QVERIFY(importResultsFile(s, p, QStringLiteral(NB_TEST_DATA "/results/ball_set_before_numbers.csv"), false, nullptr));
    QCOMPARE(int(s.GameDb->draws.size()), 7);
    QCOMPARE(s.GameDb->game.name, QStringLiteral("My lotto"));
    QCOMPARE(s.DbTitle, QStringLiteral("Kept title"));
    QCOMPARE(s.DbFileName, QStringLiteral("mine.draws"));
    QCOMPARE(s.DbDirty, qint16(1));
}

void ImportDialogColumnsTest::theScreenImportsIntoAGameDatabase()
{
    SharedState s = startedState();
    takeGameDatabase(s, gameWith(QStringLiteral("6/59+1s"), {{{1, 2, 3, 4, 5, 6}, {7}}}, QStringLiteral("My lotto")),
                     QStringLiteral("mine.draws"));
    // The fixture takes the state over. From here on sc.state is the one to look at, as s has been
    // moved from.
    ScreenFixture<DatabaseScreen> sc(std::move(s));
    sc.open();
    sc.platform.filePaths = {QStringLiteral(NB_TEST_DATA "/results/ball_set_before_numbers.csv")};
    sc.platform.modalScript = [](QDialog& d) {
        child<QPushButton>(d, "ok")->click();
        return d.result();
    };
    // Messages from opening the screen are dropped, so the check below covers the import alone.
    sc.platform.messages.clear();
    sc.button("ImportResults")->click();
    QCOMPARE(sc.platform.messageTexts(), QStringList());
    QCOMPARE(int(sc.state.GameDb->draws.size()), 7);
    // The screen shows the draws.
    QAbstractItemModel* draws = sc.child<QTableView>("GameDraws")->model();
    QCOMPARE(draws->rowCount(), 7);
    QVERIFY(sc.child<QTableView>("GameDraws")->isVisible());
}

void ImportDialogColumnsTest::replacingWithAGameStartsItsDatabase()
{
    // The menu's open replaces a classic database that holds draws: the file's game may
    // be chosen, and its draws make a new database of that game, named after the file.
    SharedState s = startedState();
    s.DbTitle = QStringLiteral("Old draws");
    s.DbFileName = QStringLiteral("old.lto");
    // A count above 0 is what makes this a database with draws; no row is put into the table.
    s.RecCount = 1;
    FakePlatform p;
    p.modalScript = [](QDialog& d) {
        auto* game = child<QComboBox>(d, "game");
        game->setCurrentIndex(game->findText(QStringLiteral("UK Lotto (6/59+1s)")));
        emit game->activated(game->currentIndex());
        child<QPushButton>(d, "ok")->click();
        return d.result();
    };
    // The fourth argument, true, asks for the open database to be replaced. The calls in the tests
    // above pass false and add to it.
    QVERIFY(importResultsFile(s, p, QStringLiteral(NB_TEST_DATA "/results/ball_set_before_numbers.csv"), true, nullptr));
    QVERIFY(isGameDatabase(s));
    QCOMPARE(s.GameDb->game.name, QStringLiteral("UK Lotto"));
    QCOMPARE(int(s.GameDb->draws.size()), 6);
    QCOMPARE(s.RecCount, qint16(0));
    QCOMPARE(s.DbTitle, QStringLiteral("ball_set_before_numbers.csv"));
    // The old name must go, or the new game's draws would seem to belong to old.lto.
    QCOMPARE(s.DbFileName, QString());
    // The draws are three and four days apart.
    QVERIFY2(s.AutoDateAdd == 3 || s.AutoDateAdd == 4, qPrintable(QString::number(s.AutoDateAdd)));
    // With two draws a week the gaps are 3 and 4 days, which make up 7 whichever comes first.
    QCOMPARE(s.AutoDateAdd + s.AutoDateDays, 7);
}

void ImportDialogColumnsTest::datesReadYearFirst()
{
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("draws.csv"), resultsFixture(QStringLiteral("two_figure_year_first.csv")), false);
    // The figures 24, 12, 16 give 24 December 2016 when read day first and 16 December 2024 when
    // read year first. Both are real dates, so the order box is enabled for the user to decide.
    QCOMPARE(d.plan().table.rows.first().date, QDate(2016, 12, 24));
    auto* order = child<QComboBox>(d, "order");
    QVERIFY(order->isEnabled());
    order->setCurrentIndex(order->findText(QStringLiteral("year/month/day")));
    emit order->activated(order->currentIndex());
    QCOMPARE(d.plan().table.rows.first().date, QDate(2024, 12, 16));
    QCOMPARE(order->currentText(), QStringLiteral("year/month/day"));
}

void ImportDialogColumnsTest::aLongRecognisedLineWraps()
{
    // Twenty headed number columns make a line of "Recognised:" wider than the window.
    const SharedState s = startedState();
    FakePlatform p;
    ImportDialog d(s, p.dates(), QStringLiteral("keno.csv"), resultsFixture(QStringLiteral("wide_keno.csv")), false);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* format = child<QLabel>(d, "format");
    QVERIFY(format->text().contains(QStringLiteral("21 (N20)")));
    // The width is checked as well as the label's right edge, because a label that did not wrap
    // could widen the window and still end inside it.
    QCOMPARE(d.width(), 760);
    QVERIFY(format->geometry().right() < d.width());
}

QTEST_MAIN(ImportDialogColumnsTest)
#include "test_import_dialog_columns.moc"
