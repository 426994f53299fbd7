#include "platform/qt_platform.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

using nb::FileDialogKind;
using nb::QtPlatform;

class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void fileDialogSetup_data();
    void fileDialogSetup();
};

void TestQtPlatform::fileDialogSetup_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("shownFilter");
    QTest::newRow("open draws") << int(FileDialogKind::Open) << "Lottery Winning Numbers Database (*.lto)|*.lto"
                                << "WEEK.LTO" << "Lottery Winning Numbers Database (*.lto)";
    QTest::newRow("save ledger, no file in memory") << int(FileDialogKind::Save)
                                                    << "Investment Tracker Databases (*.inv)|*.inv" << ""
                                                    << "Investment Tracker Databases (*.inv)";
}

void TestQtPlatform::fileDialogSetup()
{
    QFETCH(int, kind);
    QFETCH(QString, filter);
    QFETCH(QString, preset);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QtPlatform::configureFileDialog(dialog, static_cast<FileDialogKind>(kind), filter, preset);
    QTEST(dialog.nameFilters().value(0), "shownFilter");
    QCOMPARE(dialog.nameFilters().size(), 1);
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

QTEST_MAIN(TestQtPlatform)
#include "test_qt_platform.moc"
