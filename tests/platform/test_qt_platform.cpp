#include "platform/qt_platform.h"
#include "platform/ui_kit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

using nb::Answer;
using nb::Buttons;
using nb::FileDialogKind;
using nb::FileKind;
using nb::QtPlatform;

class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fileDialogSetup_data();
    void fileDialogSetup();
    void messageBoxes_data();
    void messageBoxes();
    void lastFolderAcrossRuns();
    void samplesStayOutOfTheSharedSidebar_data();
    void samplesStayOutOfTheSharedSidebar();
    void fileDialogOverAModalWindow();

private:
    // Qt's file dialogs keep their side bar here: the user's own configuration stays
    // untouched by the tests.
    QTemporaryDir m_sharedConfig;
};

void TestQtPlatform::initTestCase()
{
    QVERIFY(m_sharedConfig.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_sharedConfig.path());
}

void TestQtPlatform::fileDialogSetup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("shownFilters");
    QTest::newRow("open draws") << int(FileDialogKind::Open)
                                << "Lottery Winning Numbers Database (*.lto)|*.lto|Published results (*.csv *.txt)|*.csv;*.txt"
                                << "WEEK.LTO"
                                << QStringList{"Lottery Winning Numbers Database (*.lto)", "Published results (*.csv *.txt)"};
    QTest::newRow("save ledger, no file in memory") << int(FileDialogKind::Save)
                                                    << "Investment Tracker Databases (*.inv)|*.inv" << ""
                                                    << QStringList{"Investment Tracker Databases (*.inv)"};
}

void TestQtPlatform::fileDialogSetup()
{
    QFETCH(int, kind);
    QFETCH(QString, filter);
    QFETCH(QString, preset);
    QTemporaryDir start, samples;
    QFileDialog dialog;
    QtPlatform::configureFileDialog(dialog, static_cast<FileDialogKind>(kind), filter, preset, start.path(),
                                    samples.path());
    // It starts in the folder it is given, with the samples' folder in its side bar.
    QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(start.path()).canonicalPath());
    QVERIFY(dialog.sidebarUrls().contains(QUrl::fromLocalFile(samples.path())));
    QVERIFY(dialog.sidebarUrls().size() > 1);
    QTEST(dialog.nameFilters(), "shownFilters");
    QCOMPARE(dialog.acceptMode(),
             kind == int(FileDialogKind::Open) ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A missing file's name comes back to the loader, which reports it; no overwrite question.
    QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
    QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog.defaultSuffix().isEmpty());
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameBox);
    QCOMPARE(nameBox->text(), preset);
}

void TestQtPlatform::messageBoxes_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("screenShown");
    QTest::addColumn<int>("enterAnswers");
    QTest::newRow("notice, no screen shown") << int(Buttons::Ok) << false << int(Answer::Ok);
    QTest::newRow("question over a screen") << int(Buttons::YesNo) << true << int(Answer::Yes);
    QTest::newRow("destructive question") << int(Buttons::YesNoDefaultNo) << true << int(Answer::No);
}

void TestQtPlatform::messageBoxes()
{
    // Every box stands centred on the program's area, also when the screen that raised it
    // was just hidden; Enter alone never answers Yes to a question whose Yes destroys data.
    QFETCH(int, buttons);
    QFETCH(bool, screenShown);
    QFETCH(int, enterAnswers);
    QWidget backdrop;
    backdrop.setGeometry(nb::ui::mainScreenGeometry());
    backdrop.show();
    QWidget screen; // a smaller window elsewhere, active while it is shown
    screen.setGeometry(500, 300, 200, 150);
    if (screenShown) {
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
    }
    QtPlatform platform;
    platform.setProgramArea(&backdrop);
    QCOMPARE(platform.programArea(), backdrop.frameGeometry());

    QRect shownAt;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownAt = box->frameGeometry();
        title = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Return);
    });
    const Answer answer =
        platform.message(QStringLiteral(" No Records to Save"), QStringLiteral("Help"), static_cast<Buttons>(buttons), nb::Icon::None);
    QCOMPARE(int(answer), enterAnswers);
    QCOMPARE(title, QStringLiteral("Help"));
    QVERIFY(!shownAt.isEmpty());
    QVERIFY2((shownAt.center() - backdrop.frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4").arg(shownAt.x()).arg(shownAt.y()).arg(shownAt.width()).arg(shownAt.height())));
}

void TestQtPlatform::lastFolderAcrossRuns()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString stateFile = QtPlatform::stateFilePath();
    QFile::remove(stateFile);
    QTemporaryDir lotto, money;
    {
        QtPlatform first;
        QCOMPARE(first.lastFolder(FileKind::Draws), QtPlatform::defaultFolder());
        first.rememberFolder(FileKind::Draws, lotto.path());
        first.rememberFolder(FileKind::Ledger, money.path());
        // Kept in the user's configuration folder, apart from Personal.Lot.
        QVERIFY(QFile::exists(stateFile));
        QVERIFY(stateFile.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    }
    QtPlatform next;
    QCOMPARE(next.lastFolder(FileKind::Draws), lotto.path());
    QCOMPARE(next.lastFolder(FileKind::Ledger), money.path());
    // A folder removed since: back to the documents folder (home when there is none).
    QVERIFY(money.remove());
    QCOMPARE(next.lastFolder(FileKind::Ledger), QtPlatform::defaultFolder());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(QtPlatform::defaultFolder(), QFileInfo(documents).isDir() ? documents : QDir::homePath());
    QFile::remove(stateFile);
}

void TestQtPlatform::samplesStayOutOfTheSharedSidebar_data()
{
    QTest::addColumn<bool>("userKeptSamples");
    QTest::newRow("side bar without the samples") << false;
    QTest::newRow("user's own place for the samples") << true;
}

// The side bar of Qt's file dialog is saved, as the dialog goes, into the configuration
// every Qt program shares. The samples' folder this copy adds is its own: another copy, or
// another program, must not find it there; places the user keeps there stay.
void TestQtPlatform::samplesStayOutOfTheSharedSidebar()
{
    QFETCH(bool, userKeptSamples);
    QTemporaryDir own, samples;
    const QString ownPlace = QUrl::fromLocalFile(own.path()).toString();
    const QString samplesPlace = QUrl::fromLocalFile(samples.path()).toString();
    QStringList places{QStringLiteral("file:"), ownPlace};
    if (userKeptSamples)
        places << samplesPlace;
    {
        QSettings shared(QSettings::UserScope, QStringLiteral("QtProject"));
        shared.clear();
        shared.setValue(QStringLiteral("FileDialog/shortcuts"), places);
        shared.setValue(QStringLiteral("FileDialog/qtVersion"), QStringLiteral(QT_VERSION_STR));
        shared.setValue(QStringLiteral("FileDialog/sidebarWidth"), 90);
    }
    {
        QFileDialog dialog;
        QVERIFY(dialog.sidebarUrls().contains(QUrl(ownPlace))); // read from the shared configuration
        QtPlatform::configureFileDialog(dialog, FileDialogKind::Open, QStringLiteral("Draws (*.lto)|*.lto"), QString(),
                                        own.path(), samples.path());
        QVERIFY(dialog.sidebarUrls().contains(QUrl(samplesPlace)));
        QtPlatform::restoreSharedSidebar(dialog);
    }
    const QSettings shared(QSettings::UserScope, QStringLiteral("QtProject"));
    const QStringList saved = shared.value(QStringLiteral("FileDialog/shortcuts")).toStringList();
    QVERIFY2(saved.contains(ownPlace), qPrintable(saved.join(QLatin1Char(' '))));
    QCOMPARE(saved.contains(samplesPlace), userKeptSamples);
}

// A file dialog asked from a modal window is that window's child: a window manager keeps
// a modal window above every other window of the program.
void TestQtPlatform::fileDialogOverAModalWindow()
{
    QDialog wheel;
    wheel.setWindowModality(Qt::ApplicationModal);
    wheel.show();
    QtPlatform platform;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        parent = dialog->parentWidget();
        dialog->reject();
    });
    QCOMPARE(platform.fileDialog(FileDialogKind::Save, QStringLiteral("Wheels (*.wheel)|*.wheel"), QString(),
                                 QDir::tempPath()),
             QString());
    QCOMPARE(parent, &wheel);
}

QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"
