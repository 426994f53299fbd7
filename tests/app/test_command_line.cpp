#include "app/command_line.h"

#include <QProcess>
#include <QTextStream>
#include <QtTest>

using namespace nb;

namespace {

struct Run {
    std::optional<int> code;
    QString out;
    QString err;
};

Run run(const QStringList& args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = RunCommandLine(QStringList{QStringLiteral("numbrava")} + args, out, err);
    return r;
}

// The real program, with no display of any kind to reach.
QProcess* startWithoutDisplay(const QStringList& args, QObject* parent)
{
    auto* p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QLatin1String(name));
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(NB_PROGRAM), args);
    return p;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void windowsStartAsUsual_data();
    void windowsStartAsUsual();
    void helpAndVersionNeedNoDisplay();
};

void CommandLineTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // a regular expression over standard output
    QTest::newRow("--help") << QStringList{"--help"} << "^Usage: numbrava \\[options\\] \\[FILE.lto \\| FILE.inv\\]\n";
    QTest::newRow("-h") << QStringList{"-h"} << "^Usage: numbrava ";
    QTest::newRow("help beside a file") << QStringList{"a.lto", "--help"} << "--version";
    QTest::newRow("--version") << QStringList{"--version"} << "^numbrava \\d+\\.\\d+\n$";
    QTest::newRow("-v") << QStringList{"-v"} << "^numbrava \\d+\\.\\d+\n$";
}

void CommandLineTest::helpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    const Run r = run(args);
    QCOMPARE(r.code, std::optional<int>(0));
    QVERIFY2(QRegularExpression(expected).match(r.out).hasMatch(), qPrintable(r.out));
    QCOMPARE(r.err, QString());
}

void CommandLineTest::windowsStartAsUsual_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("a draws file") << QStringList{"/d/Week.lto"};
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "-display", ":3", "x.inv"};
    // One-letter bundles would read -stylesheet as -s -t ... -h ...: no help here.
    QTest::newRow("Qt's -stylesheet") << QStringList{"-stylesheet", "a.qss"};
    QTest::newRow("unknown option") << QStringList{"--fast", "x.lto"};
}

void CommandLineTest::windowsStartAsUsual()
{
    QFETCH(QStringList, args);
    const Run r = run(args);
    QVERIFY(!r.code);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err, QString());
}

void CommandLineTest::helpAndVersionNeedNoDisplay()
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("--version")}) {
        QProcess* p = startWithoutDisplay({option}, this);
        QVERIFY2(p->waitForFinished(20000), qPrintable(option));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        const QString out = QString::fromUtf8(p->readAllStandardOutput());
        QVERIFY2(out.startsWith(option == QLatin1String("--help") ? QLatin1String("Usage: numbrava")
                                                                  : QLatin1String("numbrava ")),
                 qPrintable(out));
        QCOMPARE(QString::fromUtf8(p->readAllStandardError()), QString());
    }
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
