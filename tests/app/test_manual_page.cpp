// The manual page describes every option the program takes.
#include "app/command_line.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

class TestManualPage : public QObject {
    Q_OBJECT
private slots:
    void everyOptionIsDescribed();
};

void TestManualPage::everyOptionIsDescribed()
{
    // Help output is captured in strings rather than printed, so the option names are taken from
    // what the program itself lists.
    QString help;
    QString errors;
    QTextStream out(&help);
    QTextStream err(&errors);
    QCOMPARE(nb::runCommandLine(QStringList{"numbrava", "--help"}, out, err).exitCode, std::optional<int>(0));
    out.flush();

    QStringList options;
    // The lookbehind refuses a dash or word character before the two dashes, so a longer run of
    // dashes or the inside of a word does not count. The capture leaves the dashes out: "--if"
    // gives "if".
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("(?<![\\w-])--([a-z][a-z0-9-]*)")).globalMatch(help);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (!options.contains(name))
            options.append(name);
    }
    // Without this guard a help text that yields no options would leave nothing to look for, and
    // the test would pass.
    QVERIFY2(options.contains("help") && options.contains("version"), qPrintable(help));

    QFile page(QStringLiteral(NB_MANUAL_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString troff = QString::fromUtf8(page.readAll());
    QStringList missing;
    for (const QString& name : options) {
        // troff writes a dash as \-, so --name stands as \-\-name.
        const QString escaped = QStringLiteral("\\-\\-") + QString(name).replace(QLatin1Char('-'), QLatin1String("\\-"));
        if (!troff.contains(escaped))
            missing.append(QStringLiteral("--") + name);
    }
    // Missing names are gathered first, so one failure lists them together.
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("packaging/numbrava.1 does not describe: ") + missing.join(", ")));
}

QTEST_GUILESS_MAIN(TestManualPage)
#include "test_manual_page.moc"
