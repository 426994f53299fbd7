#include "platform/ui_kit.h"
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
#include <QPushButton>
#include <QtTest>

using namespace nb;
using nb::test::FakeFileCommands;
using nb::test::FakeNavigator;
using nb::test::child;
using nb::test::FakePlatform;
using nb::test::startedState;

namespace {

void activate(QWidget& w)
{
    QVERIFY(nb::test::showActive(w));
}

} // namespace

class ShellScreensTest : public QObject {
    Q_OBJECT
private slots:

    void personalizeLayout();
    void setupBoxProtocol();
    void setupBoxEnterAndLetters();
    void personalizeRoundTrip();
    void personalizeSymbolAndQuotes();
    void personalizeExitChecksBoxInInactiveWindow();
    void escapeLeavesSetupBoxes_data();
    void escapeLeavesSetupBoxes();
    void nameBoxKeepsTheName();
    void gameChoiceKeptApartFromTheSettings();
};

void ShellScreensTest::personalizeLayout()
{
    FakePlatform platform;
    SharedState state = startedState();
    PersonalizeDialog dialog(state, platform);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Personalize"));
    QCOMPARE(dialog.size(), ui::tw(2775, 1380, 3915, 4485).size());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));

    struct Label {
        const char* name;
        const char* caption;
    };
    const Label labels[] = {
        {"Label5", " Changes are saved to disk and remain in   effect at startup of the program."},
        {"Label3", " Total number of choices in the lottery"},
        {"Label4", " Numbers in the lottery range from 1 to"},
        {"Label6", " Number of entry forms being played"},
        {"Label7", " Currency symbol to use"},
        {"Label2", " Type in your name"},
        {"Label1", ""},
    };
    for (const Label& e : labels) {
        auto* l = child<QLabel>(dialog, e.name);
        QCOMPARE(l->text(), QLatin1String(e.caption));
        // Every label of the screen is cyan with a single border.
        QCOMPARE(l->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0xFF));
        QCOMPARE(l->frameShape(), QFrame::Box);
    }

    struct Box {
        const char* name;
        int maxLength;
        const char* text;
    };
    const Box boxes[] = {
        {"InNumChoices", 2, " 6"}, {"InHiNum", 2, "49"}, {"InNumLines", 2, " 1"}, {"InSy", 2, "$"}, {"InMyName", 82, ""},
    };
    for (const Box& e : boxes) {
        auto* b = child<QLineEdit>(dialog, e.name);
        QCOMPARE(b->maxLength(), e.maxLength);
        QCOMPARE(b->text(), QLatin1String(e.text));
        QCOMPARE(b->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x00));
    }
    QCOMPARE(dialog.symbolBox()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    auto* exit = child<QPushButton>(dialog, "ExitFonts");
    QCOMPARE(exit->text(), QStringLiteral("E&xit to Menu"));
    QCOMPARE(exit->font().pointSizeF(), 9.75);
    QVERIFY(exit->font().bold());

    // Each box beside its question, the name box on its label, Exit at the foot.
    QCOMPARE(test::readingOrder(dialog, {"Label5", "Label3", "InNumChoices", "Label4", "InHiNum", "Label6", "InNumLines",
                                         "Label7", "InSy", "InMyName", "ExitFonts"}),
             (QStringList{"Label5", "Label3 | InNumChoices", "Label4 | InHiNum", "Label6 | InNumLines", "Label7 | InSy",
                          "InMyName", "ExitFonts"}));
    QVERIFY(child<QLabel>(dialog, "Label2")->geometry().contains(child<QLineEdit>(dialog, "InMyName")->geometry()));
    QCOMPARE(test::layoutFaults(dialog), QStringList());
}

void ShellScreensTest::setupBoxProtocol()
{
    FakePlatform platform;
    SharedState state = startedState();
    PersonalizeDialog dialog(state, platform);
    activate(dialog);
    QLineEdit* choices = dialog.numChoicesBox();
    QLineEdit* high = dialog.hiNumBox();
    QCOMPARE(choices->text(), QStringLiteral(" 6"));
    QCOMPARE(high->text(), QStringLiteral("49"));

    // Click empties the box; leaving it empty repairs to the maximum with the message.
    QTest::mouseClick(choices, Qt::LeftButton);
    QCOMPARE(choices->text(), QString());
    QCOMPARE(state.EditFlag, qint16(1));
    high->setFocus(Qt::TabFocusReason);
    QCOMPARE(platform.messageTexts(), QStringList{QStringLiteral(" Must be from 1 to 10")});
    QCOMPARE(platform.messages[0].title, QStringLiteral("Help"));
    QCOMPARE(choices->text(), QStringLiteral("10"));
    QCOMPARE(state.EditFlag, qint16(0));

    // Reached by Tab, the first key replaces the value; "05" shows as " 5".
    choices->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(choices, QStringLiteral("05"));
    QCOMPARE(choices->text(), QStringLiteral("05"));
    high->setFocus(Qt::TabFocusReason);
    QCOMPARE(choices->text(), QStringLiteral(" 5"));
    QCOMPARE(platform.messages.size(), 1);

    // 0 is out of range.
    choices->setFocus(Qt::TabFocusReason);
    QTest::keyClick(choices, Qt::Key_0);
    high->setFocus(Qt::TabFocusReason);
    QCOMPARE(choices->text(), QStringLiteral("10"));
    QCOMPARE(platform.messages.size(), 2);

    // 61 in the 1..60 box.
    high->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(high, QStringLiteral("61"));
    choices->setFocus(Qt::TabFocusReason);
    QCOMPARE(platform.messageTexts().last(), QStringLiteral(" Must be from 1 to 60"));
    QCOMPARE(high->text(), QStringLiteral("60"));

    // An unedited box is left alone; Backspace is accepted.
    const int before = platform.messages.size();
    high->setFocus(Qt::TabFocusReason);
    choices->setFocus(Qt::TabFocusReason);
    QCOMPARE(high->text(), QStringLiteral("60"));
    QTest::keyClick(choices, Qt::Key_7);
    QTest::keyClick(choices, Qt::Key_Backspace);
    QTest::keyClick(choices, Qt::Key_3);
    high->setFocus(Qt::TabFocusReason);
    QCOMPARE(choices->text(), QStringLiteral(" 3"));
    QCOMPARE(platform.messages.size(), before);

    // Delete edits as usual: no beep, and as the first key it does not empty the box.
    const int beeps = platform.beeps;
    choices->setFocus(Qt::TabFocusReason);
    choices->setCursorPosition(0);
    // X11 gives the Delete key the text DEL (127).
    QTest::sendKeyEvent(QTest::Click, choices, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
    QCOMPARE(choices->text(), QStringLiteral("3"));
    QCOMPARE(platform.beeps, beeps);
    high->setFocus(Qt::TabFocusReason);

    // Pasted text is checked like typed text.
    choices->setFocus(Qt::TabFocusReason);
    choices->selectAll();
    choices->insert(QStringLiteral("x9")); // as a paste would
    choices->setModified(true);
    emit choices->textEdited(choices->text());
    high->setFocus(Qt::TabFocusReason);
    QCOMPARE(choices->text(), QStringLiteral("10"));
    QCOMPARE(platform.messageTexts().last(), QStringLiteral(" Must be from 1 to 10"));
}

void ShellScreensTest::setupBoxEnterAndLetters()
{
    FakePlatform platform;
    SharedState state = startedState();
    PersonalizeDialog dialog(state, platform);
    activate(dialog);
    bool accepted = false;
    connect(&dialog, &QDialog::accepted, [&] { accepted = true; });

    // A letter as the first key after Tab: refused with a beep, the box emptied anyway.
    dialog.numLinesBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.numLinesBox(), Qt::Key_A);
    QCOMPARE(platform.beeps, 1);
    QCOMPARE(dialog.numLinesBox()->text(), QString());
    QTest::keyClick(dialog.numLinesBox(), Qt::Key_4);

    // Enter moves on through the chain and never presses the exit button.
    QTest::keyClick(dialog.numLinesBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.symbolBox());
    QCOMPARE(dialog.numLinesBox()->text(), QStringLiteral(" 4"));
    QTest::keyClick(dialog.symbolBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.nameBox());
    QTest::keyClick(dialog.nameBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.exitButton());
    QVERIFY(!accepted);
    // Enter on the focused button presses it.
    QTest::keyClick(dialog.exitButton(), Qt::Key_Return);
    QVERIFY(accepted);
    QCOMPARE(state.SetNumLines, qint16(4));
}

void ShellScreensTest::personalizeRoundTrip()
{
    FakePlatform platform;
    // Settings only: the check below shows that Personalize leaves the database shape alone.
    SharedState state;
    state.SetNumChoices = 6;
    state.SetHighNum = 49;
    state.SetNumLines = 1;
    state.SetCurSym = QStringLiteral("$");
    {
        PersonalizeDialog dialog(state, platform);
        activate(dialog);
        dialog.numChoicesBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dialog.numChoicesBox(), QStringLiteral("5"));
        dialog.hiNumBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dialog.hiNumBox(), QStringLiteral("39"));
        dialog.nameBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dialog.nameBox(), QStringLiteral(" Sam  "));
        QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(state.SetNumChoices, qint16(5));
    QCOMPARE(state.SetHighNum, qint16(39));
    QCOMPARE(state.SetMyName, QStringLiteral(" Sam  ")); // trailing spaces kept
    QCOMPARE(platform.settingsFileBytes(), QByteArray("5,39,1,\"$\",\" Sam  \"\r\n"));
    // Draws in memory keep their own shape.
    QCOMPARE(state.DbColCount, qint16(0));

    PersonalizeDialog again(state, platform);
    QCOMPARE(again.numChoicesBox()->text(), QStringLiteral(" 5"));
    QCOMPARE(again.hiNumBox()->text(), QStringLiteral("39"));
    QCOMPARE(again.nameBox()->text(), QStringLiteral(" Sam  "));
}

void ShellScreensTest::personalizeSymbolAndQuotes()
{
    FakePlatform platform;
    SharedState state = startedState();
    PersonalizeDialog dialog(state, platform);
    activate(dialog);
    const auto typeChar = [](QWidget* box, const QString& c) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, c, Qt::NoModifier);
    };
    QTest::mouseClick(dialog.symbolBox(), Qt::LeftButton);
    QTest::keyClick(dialog.symbolBox(), '"');
    QCOMPARE(platform.beeps, 1);
    // The file holds Windows-1252: the euro sign is one of its characters, omega is not.
    typeChar(dialog.symbolBox(), QStringLiteral("\u03a9"));
    QCOMPARE(platform.beeps, 2);
    typeChar(dialog.symbolBox(), QStringLiteral("\u20ac"));
    dialog.nameBox()->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog.symbolBox()->text(), QStringLiteral(" \u20ac")); // right-justified while open
    QTest::keyClicks(dialog.nameBox(), QStringLiteral("a\"b"));
    typeChar(dialog.nameBox(), QStringLiteral("\U0001F600"));
    typeChar(dialog.nameBox(), QStringLiteral("\u2026"));
    QCOMPARE(dialog.nameBox()->text(), QStringLiteral("ab\u2026"));
    QCOMPARE(platform.beeps, 4);
    QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    QCOMPARE(state.SetCurSym, QStringLiteral("\u20ac")); // stored trimmed
    QCOMPARE(platform.settingsFileBytes(), QByteArray("6,49,1,\"\x80\",\"ab\x85\"\r\n"));
    SharedState next;
    QVERIFY(readSettings(next, platform.settingsPath()));
    QCOMPARE(next.SetCurSym, QStringLiteral("\u20ac"));
    QCOMPARE(next.SetMyName, QStringLiteral("ab\u2026"));

    // An emptied symbol is written empty and comes back as "$" at the next start.
    PersonalizeDialog second(state, platform);
    activate(second);
    QTest::mouseClick(second.symbolBox(), Qt::LeftButton);
    second.nameBox()->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(second.exitButton(), Qt::LeftButton);
    QCOMPARE(platform.settingsFileBytes(), QByteArray("6,49,1,\"\",\"ab\x85\"\r\n"));
}

void ShellScreensTest::personalizeExitChecksBoxInInactiveWindow()
{
    // A window that is not the active one gets no focus events, so leaving a box for the
    // exit button runs no lost-focus check by itself; the exit must run it.
    FakePlatform platform;
    SharedState state = startedState();
    PersonalizeDialog dialog(state, platform);
    dialog.show();
    QVERIFY(QApplication::activeWindow() != &dialog);
    dialog.numChoicesBox()->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(dialog.numChoicesBox(), Qt::LeftButton);
    QCOMPARE(dialog.numChoicesBox()->text(), QString());
    QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    QCOMPARE(platform.messageTexts(), QStringList{QStringLiteral(" Must be from 1 to 10")});
    QCOMPARE(state.SetNumChoices, qint16(10));
    QCOMPARE(platform.settingsFileBytes(), QByteArray("10,49,1,\"$\",\"\"\r\n"));
}

void ShellScreensTest::escapeLeavesSetupBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::newRow("numbers per draw") << "InNumChoices" << " 6";
    QTest::newRow("highest number") << "InHiNum" << "49";
    QTest::newRow("entry forms") << "InNumLines" << " 1";
    QTest::newRow("currency symbol") << "InSy" << "$";
}

void ShellScreensTest::escapeLeavesSetupBoxes()
{
    // Escape types nothing: the box reached by Tab keeps its value (no emptying, no
    // repair to the maximum), and Escape still closes the screen.
    QFETCH(QString, box);
    QFETCH(QString, shown);
    FakePlatform platform;
    SharedState state = startedState();
    state.SetMyName = QStringLiteral("Pat");
    PersonalizeDialog dialog(state, platform);
    activate(dialog);
    auto* edit = child<QLineEdit>(dialog, box.toLatin1().constData());
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(platform.beeps, 0);
    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(platform.settingsFileBytes(), QByteArray("6,49,1,\"$\",\"Pat\"\r\n"));
}

void ShellScreensTest::nameBoxKeepsTheName()
{
    // The name box has no emptying: reached by Enter or Tab, the first key adds to the name.
    FakePlatform platform;
    SharedState state = startedState();
    state.SetMyName = QStringLiteral("Pat");
    PersonalizeDialog dialog(state, platform);
    activate(dialog);
    dialog.symbolBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.symbolBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.nameBox());
    QTest::keyClicks(dialog.nameBox(), QStringLiteral(" Q"));
    QCOMPARE(dialog.nameBox()->text(), QStringLiteral("Pat Q"));

    QTest::keyClick(dialog.nameBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.exitButton());
    QTest::keyClick(dialog.exitButton(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), dialog.nameBox());
    QTest::keyClick(dialog.nameBox(), Qt::Key_R);
    QCOMPARE(dialog.nameBox()->text(), QStringLiteral("Pat Qr"));
    QTest::keyClick(dialog.nameBox(), Qt::Key_Return);
    QCOMPARE(state.SetMyName, QStringLiteral("Pat Qr"));
}

// The game for new databases stands under the boxes, which stay the Classic game's; a new
// choice is handed to the keeper on exit, an unchanged one is not, a failed keep says why,
// and Personal.Lot is written as it always was.
void ShellScreensTest::gameChoiceKeptApartFromTheSettings()
{
    FakePlatform platform;
    SharedState state = startedState();
    QStringList kept;
    bool keepFails = false;
    GameChoiceList choice{{QStringLiteral("Classic"), QStringLiteral("Powerball"), QStringLiteral("UK Lotto")},
                          QStringLiteral("7/35+1/20"),
                          [&](const QString& game, QString* error) {
                              kept << game;
                              if (keepFails)
                                  *error = QStringLiteral("the folder is read-only");
                              return !keepFails;
                          }};
    {
        PersonalizeDialog dialog(state, platform);
        dialog.setGameChoice(choice);
        activate(dialog);
        QComboBox* games = dialog.gameBox();
        QVERIFY(games);
        // A kept shape that is no listed game is still offered, and shown as chosen.
        QCOMPARE(games->count(), 4);
        QCOMPARE(games->currentText(), QStringLiteral("7/35+1/20"));
        QCOMPARE(nb::test::layoutFaults(dialog), QStringList());
        games->setCurrentIndex(1);
        QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    }
    QCOMPARE(kept, QStringList{"Powerball"});
    QCOMPARE(state.SetNumChoices, qint16(6));
    QCOMPARE(platform.settingsFileBytes(), QByteArray("6,49,1,\"$\",\"\"\r\n"));

    {
        choice.current = QStringLiteral("Powerball");
        PersonalizeDialog dialog(state, platform);
        dialog.setGameChoice(choice);
        QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    }
    QCOMPARE(kept.size(), 1);

    keepFails = true;
    PersonalizeDialog dialog(state, platform);
    dialog.setGameChoice(choice);
    dialog.gameBox()->setCurrentIndex(0);
    QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    QCOMPARE(kept.last(), QStringLiteral("Classic"));
    QCOMPARE(platform.messageTexts().last(),
             QStringLiteral("The game for new databases was not kept: the folder is read-only"));
}

QTEST_MAIN(ShellScreensTest)
#include "test_shell_screens.moc"
