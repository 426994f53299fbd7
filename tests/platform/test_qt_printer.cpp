#include "platform/qt_printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using nb::QtPrinterDevice;

namespace {

QStringList pdfsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// The text of a PDF, or a null string when pdftotext is not installed.
QString pdfText(const QString& path)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return QString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestQtPrinter : public QObject {
    Q_OBJECT
private slots:
    void textHeight();
    void linesGoToAPdf();
    void windowPrintsAsOnePage();
    void unwritableFolderIsToldOnce();
    void dialogSettingsServeOnePrintout_data();
    void dialogSettingsServeOnePrintout();
    void cancelledDialog();
};

void TestQtPrinter::textHeight()
{
    QTemporaryDir dir;
    QtPrinterDevice printer([](const QString&) {});
    printer.setPdfFolder(dir.path());
    const int one = printer.textHeight("abc");
    // A fixed-pitch font of a usual size: between 6 and 30 points.
    QVERIFY2(one >= 120 && one <= 600, qPrintable(QString::number(one)));
    QCOMPARE(printer.textHeight("abc\r\ndef"), 2 * one);
    QVERIFY(pdfsIn(dir.path()).isEmpty()); // measuring prints nothing
}

void TestQtPrinter::linesGoToAPdf()
{
    QTemporaryDir dir;
    QStringList notices;
    QtPrinterDevice printer([&](const QString& n) { notices.append(n); });
    printer.setPdfFolder(dir.path());

    printer.printLine(1, "Numbrava database printout");
    printer.print(1, "Rec");
    printer.print(8, "Date");
    printer.endLine();
    // More lines than one page holds: they continue on the next page.
    for (int i = 1; i <= 150; ++i)
        printer.printLine(3, QStringLiteral("Line %1").arg(i, 3, 10, QLatin1Char('0')));
    printer.newPage();
    printer.printLine(1, "Last page");
    printer.newPage();
    printer.endDoc();

    const QStringList files = pdfsIn(dir.path());
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().startsWith("Numbrava printout "));
    const QString path = dir.filePath(files.first());
    QVERIFY(QFile(path).size() > 1000);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first(), QStringLiteral("The printout was saved as %1 because no printer is installed.")
                                  .arg(QDir::toNativeSeparators(path)));

    const QString text = pdfText(path);
    if (text.isNull())
        QSKIP("pdftotext is not installed; the file's size was checked");
    QVERIFY(text.contains("Numbrava database printout"));
    QVERIFY(text.contains(QRegularExpression("Rec {4}Date")));
    QVERIFY(text.contains("Line 001"));
    QVERIFY(text.contains("Line 150"));
    // Pages are separated by form feeds: the long run needs at least two pages, the last
    // newPage before endDoc adds none.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QVERIFY(pages.last().contains("Last page"));
    QVERIFY(!pages.first().contains("Line 150"));
}

void TestQtPrinter::windowPrintsAsOnePage()
{
    QTemporaryDir dir;
    QStringList notices;
    QtPrinterDevice printer([&](const QString& n) { notices.append(n); });
    printer.setPdfFolder(dir.path());

    QLabel window("Graph of the distribution");
    window.resize(632, 424);
    printer.printWindow(window);
    printer.printWindow(window); // a second file, never over the first

    const QStringList files = pdfsIn(dir.path());
    QCOMPARE(files.size(), 2);
    QCOMPARE(notices.size(), 2);
    for (const QString& f : files)
        QVERIFY(QFile(dir.filePath(f)).size() > 1000);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo is not installed; the files' sizes were checked");
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {dir.filePath(files.first())});
    QVERIFY(p.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));

    // The window is drawn at the printer's resolution across the page's width, not as a
    // screen picture blown up.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        QSKIP("pdfimages is not installed; the page count was checked");
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), dir.filePath(files.first())});
    QVERIFY(p.waitForFinished(30000));
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY(rows.size() > 2);
    const QStringList image = rows.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY2(image.size() > 13 && image.at(2) == QLatin1String("image"), qPrintable(rows.at(2)));
    const int width = image.at(3).toInt();
    const int ppi = image.at(12).toInt();
    QVERIFY2(ppi >= 300, qPrintable(rows.at(2)));
    QVERIFY2(width >= 7 * ppi, qPrintable(rows.at(2))); // 7 of the sheet's 8.27 or 8.5 inches
}

void TestQtPrinter::unwritableFolderIsToldOnce()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath("file");
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList notices;
    QtPrinterDevice printer([&](const QString& n) { notices.append(n); });
    printer.setPdfFolder(blocker + "/sub"); // a folder that cannot exist
    printer.printLine(1, "one");
    printer.printLine(1, "two");
    printer.endDoc();
    QCOMPARE(notices.size(), 1);
    QVERIFY(notices.first().contains("Nothing was printed."));

    // The device works again once the folder is usable.
    printer.setPdfFolder(dir.path());
    printer.printLine(1, "three");
    printer.endDoc();
    QCOMPARE(notices.size(), 2);
    QCOMPARE(pdfsIn(dir.path()).size(), 1);
}

void TestQtPrinter::dialogSettingsServeOnePrintout_data()
{
    QTest::addColumn<int>("from"); // the dialog's page range; 0 for all pages
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("printed"); // the pages that reach the file
    QTest::newRow("all pages") << 0 << 0 << QStringList{"first", "second", "third"};
    QTest::newRow("page 2") << 2 << 2 << QStringList{"second"};
    QTest::newRow("pages 2 to 3") << 2 << 3 << QStringList{"second", "third"};
    QTest::newRow("to the end") << 3 << 9999 << QStringList{"third"};
    QTest::newRow("past the end") << 5 << 6 << QStringList{};
}

void TestQtPrinter::dialogSettingsServeOnePrintout()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, printed);
    QTemporaryDir dir;
    const QString chosenFile = dir.filePath("chosen/out.pdf");
    QVERIFY(QDir().mkpath(dir.filePath("chosen")));
    QStringList notices;
    QtPrinterDevice printer([&](const QString& n) { notices.append(n); });
    printer.setPdfFolder(dir.path());
    int dialogs = 0;
    printer.setPrintDialog([&](QPrinter& p) {
        ++dialogs;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(chosenFile);
        if (from > 0) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(from, to);
        }
        return true;
    });

    QVERIFY(printer.choosePrinter(nullptr));
    QCOMPARE(dialogs, 1);
    for (const char* page : {"first", "second", "third"}) {
        printer.printLine(1, QStringLiteral("The %1 page").arg(QLatin1String(page)));
        printer.newPage();
    }
    printer.endDoc();
    // The user chose where it went: no notice, nothing in the PDF folder.
    QVERIFY(pdfsIn(dir.path()).isEmpty());
    if (printed.isEmpty()) {
        QCOMPARE(notices, QStringList{"The printout has no page in the chosen range. Nothing was printed."});
    } else {
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join('|')));
        QVERIFY(QFile(chosenFile).size() > 1000);
        const QString text = pdfText(chosenFile);
        if (!text.isNull()) {
            QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
            for (QString& page : pages)
                page = page.simplified();
            QStringList expected;
            for (const QString& p : printed)
                expected.append(QStringLiteral("The %1 page").arg(p));
            QCOMPARE(pages, expected);
        }
    }

    // The settings served that printout only; the next goes to the usual place.
    QFile::remove(chosenFile);
    notices.clear();
    printer.printLine(1, "later");
    printer.endDoc();
    QCOMPARE(pdfsIn(dir.path()).size(), 1);
    QVERIFY(!QFile::exists(chosenFile));
    QCOMPARE(notices.size(), 1);
}

void TestQtPrinter::cancelledDialog()
{
    QTemporaryDir dir;
    QtPrinterDevice printer([](const QString&) {});
    // No dialog where no printer is installed (a PDF folder stands for that here).
    printer.setPdfFolder(dir.path());
    QVERIFY(printer.choosePrinter(nullptr));

    printer.setPrintDialog([](QPrinter& p) {
        p.setOutputFileName(QStringLiteral("/nonexistent/never.pdf"));
        return false;
    });
    QVERIFY(!printer.choosePrinter(nullptr));
    // A cancelled dialog's settings are not kept for a later printout.
    printer.printLine(1, "after cancel");
    printer.endDoc();
    QCOMPARE(pdfsIn(dir.path()).size(), 1);
}

QTEST_MAIN(TestQtPrinter)
#include "test_qt_printer.moc"
