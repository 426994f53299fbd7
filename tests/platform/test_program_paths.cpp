/*
 * Checks two path decisions: which folder the program keeps its files in, and where a data file is
 * found. Both functions get their facts as arguments, a filled-in struct or a callback that says
 * whether a file exists, so the made-up paths below are never looked up on disk.
 */
#include "platform/program_paths.h"

#include <QSet>
#include <QTest>

using nb::ProgramFolderFacts;

class TestProgramPaths : public QObject {
    Q_OBJECT
private slots:
    void programDir_data();
    void programDir();
    void dataFile_data();
    void dataFile();
};

void TestProgramPaths::programDir_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("besideProgram");
    QTest::newRow("build tree or portable copy") << false << true << true;
    QTest::newRow("portable copy on a read-only medium") << false << false << false;
    // Being installed outweighs write access: even a writable bin folder is passed over for the
    // user's data folder.
    QTest::newRow("installed, run by someone who may write to bin") << true << true << false;
    QTest::newRow("installed, bin read-only") << true << false << false;
}

void TestProgramPaths::programDir()
{
    QFETCH(bool, installed);
    QFETCH(bool, writable);
    QFETCH(bool, besideProgram);
    ProgramFolderFacts facts;
    facts.exeDir = QStringLiteral("/opt/numbrava/bin");
    facts.installed = installed;
    facts.writable = writable;
    const QString userData = QStringLiteral("/home/u/.local/share/numbrava");
    QCOMPARE(nb::chooseProgramDir(facts, userData), besideProgram ? facts.exeDir : userData);
}

void TestProgramPaths::dataFile_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    const QString beside = QStringLiteral("/p/bin/Sample.LTO");
    // The result is compared as text, so the ".." has to stay in the path as it is.
    const QString shared = QStringLiteral("/p/bin/../share/numbrava/Sample.LTO");
    QTest::newRow("beside the program") << QStringList{beside} << beside;
    QTest::newRow("installed data folder") << QStringList{shared} << shared;
    // The shared copy is listed first, yet the one beside the program is expected: the search
    // order decides, not the order here.
    QTest::newRow("both: the program's own copy wins") << QStringList{shared, beside} << beside;
    QTest::newRow("neither") << QStringList{} << QString();
    QTest::newRow("another file only") << QStringList{QStringLiteral("/p/bin/Sample.INV")} << QString();
}

void TestProgramPaths::dataFile()
{
    QFETCH(QStringList, present);
    // This set plays the file system: a path exists exactly when the row lists it.
    const QSet<QString> files(present.begin(), present.end());
    QTEST(nb::findDataFile(QStringLiteral("/p/bin"), QStringLiteral("Sample.LTO"),
                           [&](const QString& path) { return files.contains(path); }),
          "expected");
}

// No application object is created, since these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(TestProgramPaths)
#include "test_program_paths.moc"
