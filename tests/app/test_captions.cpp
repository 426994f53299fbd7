/*
 * Measures captions against the space their controls give them, once with nothing loaded and once
 * with sample data. The test walks through the windows by way of the menu and passes each one to
 * misfits(), adding the findings to one list, so a single run reports every caption that is too
 * large. The sample draws must be in the shared state before the windows that show them are
 * opened.
 */
#include "app/app_navigator.h"
#include "draws/draws_file.h"
#include "draws/record_number_dialog.h"
#include "ledger/insert_line_dialog.h"
#include "app/main_menu.h"
#include "shell/personalize_dialog.h"
#include "shell/shared_state.h"
#include "support/fake_platform.h"
#include "support/widget_helpers.h"
#include "platform/ui_kit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QtTest>

using namespace nb;
using nb::test::FakePlatform;
using nb::test::click;

namespace {

// What a caption shows: one & marks the accelerator, && is a literal &.
QString shownCaption(const QString& caption)
{
    // "E&xit to Menu" becomes "Exit to Menu" and "A && B" becomes "A & B". An & at the very end
    // has nothing to mark and is kept.
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

// The controls of `window` whose caption does not fit them, as "name: caption".
QStringList misfits(QWidget& window)
{
    QStringList out;
    auto report = [&](QWidget* w, const QString& text) {
        out << w->objectName() + QStringLiteral(": ") + text;
    };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        // The shown text is measured, since the accelerator mark takes up no room on screen.
        const QString text = shownCaption(b->text());
        if (text.isEmpty())
            continue;
        const QFontMetrics fm(b->font());
        int needed = fm.horizontalAdvance(text);
        if (qobject_cast<QPushButton*>(b)) {
            needed += 8; // the button's frame and a little air
        } else if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) {
            const bool radio = qobject_cast<QRadioButton*>(b);
            // A radio button or check box also needs room for its indicator and the gap beside it,
            // as the current style draws them. With an indicator of 13 and a gap of 6, a caption
            // 80 wide needs 99.
            needed += b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                              nullptr, b)
                      + b->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                      : QStyle::PM_CheckBoxLabelSpacing,
                                                nullptr, b);
        } else {
            continue; // the grids' corner buttons carry no caption
        }
        if (needed > b->width() || fm.height() > b->height())
            report(b, b->text());
    }
    for (QLabel* l : window.findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        // The frame and margins of a label are not available to its text, so only the contents
        // rectangle counts.
        const QRect room = l->contentsRect();
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        // With the wrap flag, text is broken at the width of the room and grows in height. A
        // single long word still sticks out sideways, so both dimensions are checked.
        const QRect needed = QFontMetrics(l->font()).boundingRect(room, flags, l->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            report(l, l->text());
    }
    return out;
}

} // namespace

// Every caption of every window fits its control in the program's fonts, with the
// captions the windows change to as they are used.
class CaptionTest : public QObject {
    Q_OBJECT
private slots:
    void everyCaptionFits_data();
    void everyCaptionFits();
};

void CaptionTest::everyCaptionFits_data()
{
    // The column name has to match the variable that QFETCH declares in the test, which Qt Test
    // calls once for each row.
    QTest::addColumn<bool>("samples");
    QTest::newRow("nothing in memory") << false;
    QTest::newRow("sample draws and ledger in memory") << true;
}

void CaptionTest::everyCaptionFits()
{
    QFETCH(bool, samples);
    FakePlatform platform;
    SharedState state;
    AppNavigator nav(state, platform);
    nav.start();
    QStringList bad;
    auto check = [&](const QString& window, QWidget& w) {
        for (const QString& m : misfits(w))
            bad << window + QStringLiteral(" / ") + m;
    };
    if (samples) {
        QVERIFY(loadDrawsFile(state, platform, platform.dataFile(QStringLiteral("Sample.LTO"))));
        state.SetMyName = QStringLiteral("Pat Quinn-Lowell");
        // The draws are loaded straight into the state and not through a screen, so the menu,
        // which start() has already built, has to be given its new texts by hand.
        nav.setMenuInfo(QStringLiteral(" File in Memory \r\n  ") + state.DbTitle + QStringLiteral("  "));
        nav.refreshMenuName();
    }
    check(QStringLiteral("menu"), *nav.menu());

    PersonalizeDialog personalize(state, platform);
    check(QStringLiteral("Personalize"), personalize);

    click(nav.menu(), "DBaseForm");
    QWidget* database = nav.screen(Screen::Database);
    QVERIFY(database);
    check(QStringLiteral("database"), *database);
    RecordNumberDialog recordNumber(state, platform);
    check(QStringLiteral("record number"), recordNumber);
    // Each screen is left by its own exit button, so that the menu is there for the next click.
    click(database, "ExitDbase");

    click(nav.menu(), "PickForm");
    check(QStringLiteral("Pick-a-Winner"), *nav.screen(Screen::PickAWinner));
    click(nav.screen(Screen::PickAWinner), "Exit1");

    click(nav.menu(), "ShowGraph1");
    QWidget* graph = nav.screen(Screen::Graphs);
    QVERIFY(graph);
    check(QStringLiteral("graph"), *graph);
    // These two buttons change the view and the captions with it, so the same window is measured
    // again.
    click(graph, "ChngView");
    click(graph, "TwoDBut");
    check(QStringLiteral("graph, sorted and three-dimensional"), *graph);
    click(graph, "ExitGrp");

    click(nav.menu(), "InvTrack");
    if (samples)
        nav.fileCommands().openLedgerFile(platform.dataFile(QStringLiteral("Sample.INV")));
    // Fetched after the ledger is opened, so that the widget measured is the one then in use.
    QWidget* tracker = nav.screen(Screen::Investment);
    QVERIFY(tracker);
    check(QStringLiteral("tracker"), *tracker);
    // Set before the dialog is built on this state, so that a three-digit line number has to fit.
    state.InvDlgLine = 111;
    InsertLineDialog insertLine(state, platform);
    check(QStringLiteral("insert line"), insertLine);

    // One line for each misfit, in the form "window / control: caption".
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CaptionTest)
#include "test_captions.moc"
