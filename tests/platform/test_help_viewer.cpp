/*
 * Exercises the help window with the shipped help page and with small pages and pictures written
 * to temporary folders. Tests that show a window send it keys or resize it, then retry their
 * checks while events run, because closing, focus and scrolling may finish later. Each viewer is
 * made with new and held in a QPointer, which turns null once the window is deleted; that is how
 * closing is observed. Picture choice and section lookup are tested through direct calls, without
 * a help window.
 */
#include "platform/help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using nb::HelpBrowser;
using nb::HelpViewer;

namespace {

// QVERIFY leaves the function it stands in with a plain return, so a helper that uses it has to
// return void.
void writePicture(const QString& path, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::red);
    // With no format given, QImage takes it from the file name's suffix.
    QVERIFY(image.save(path));
}

void writeFile(const QString& path, const QByteArray& data)
{
    // The file is closed, and its data flushed, when f goes out of scope, so a caller can load it
    // as soon as this returns.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test: it supplies the rows for the slot with the rest of its name, so the two must be
// renamed together.
class TestHelpViewer : public QObject {
    Q_OBJECT
private slots:
    void pictureForPixelRatio_data();
    void pictureForPixelRatio();
    void shippedPicturesComeAtTwice();
    void samplesFolderNamedWhereTheSamplesAre();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
    void findText();
    void opensAtTheSection_data();
    void opensAtTheSection();
    void sectionOfTheWindowAskedFrom();
    void focusGoesBackWhereHelpWasAskedFrom();
};

void TestHelpViewer::pictureForPixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("sharpCopy"); // pic@2x.png beside pic.png
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("imageRatio");
    QTest::newRow("normal screen") << 1.0 << true << 10 << 1.0;
    QTest::newRow("HiDPI screen") << 2.0 << true << 20 << 2.0;
    // A fractional ratio rounds up to the sharp copy: 20 pixels at an image ratio of 2 still take
    // 10 units in the text.
    QTest::newRow("1.5 takes the sharp copy") << 1.5 << true << 20 << 2.0;
    QTest::newRow("HiDPI, no sharp copy") << 2.0 << false << 10 << 1.0;
}

void TestHelpViewer::pictureForPixelRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, sharpCopy);
    QFETCH(int, side);
    QFETCH(qreal, imageRatio);
    QTemporaryDir dir;
    // The two files differ in side, 10 against 20, so the size of the loaded image tells which one
    // was chosen.
    writePicture(dir.filePath("pic.png"), 10);
    if (sharpCopy)
        writePicture(dir.filePath("pic@2x.png"), 20);
    const QImage image = HelpBrowser::picture(dir.filePath("pic.png"), ratio);
    QCOMPARE(image.size(), QSize(side, side));
    QCOMPARE(image.devicePixelRatio(), imageRatio);
    // Laid out at the same size either way.
    QCOMPARE(image.deviceIndependentSize(), QSizeF(10, 10));
}

// Collects the picture names from the help page itself, so a picture added to the page is checked
// without a change here.
void TestHelpViewer::shippedPicturesComeAtTwice()
{
    const QDir data(QStringLiteral(NB_SOURCE_DATA));
    QFile help(data.filePath("Nbvuse.html"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(help.readAll());
    QStringList pictures;
    // The pattern finds a picture only when src is the first attribute of its img tag.
    QRegularExpressionMatchIterator it = QRegularExpression(R"re(<img\s+src="([^"]+)")re").globalMatch(html);
    while (it.hasNext())
        pictures.append(it.next().captured(1));
    // With no names the loop below would check nothing and the test would still pass.
    QVERIFY(!pictures.isEmpty());
    for (const QString& name : pictures) {
        const QImage normal(data.filePath(name));
        QVERIFY2(!normal.isNull(), qPrintable(name));
        const QString sharpName = QString(name).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        const QImage sharp(data.filePath(sharpName));
        QVERIFY2(!sharp.isNull(), qPrintable(sharpName));
        QCOMPARE(sharp.size(), normal.size() * 2);
    }
}

void TestHelpViewer::samplesFolderNamedWhereTheSamplesAre()
{
    QFile help(QStringLiteral(NB_SOURCE_DATA "/Nbvuse.html"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(help.readAll());
    int paragraphs = 0;
    // The lazy match stops at the nearest closing tag, keeping paragraphs apart, and the dot has
    // to match line breaks because a paragraph may span several lines.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("<p>(.*?)</p>"), QRegularExpression::DotMatchesEverythingOption).globalMatch(html);
    while (it.hasNext()) {
        const QString p = it.next().captured(1);
        if (!p.contains(QLatin1String("Sample.LTO")) && !p.contains(QLatin1String("Sample.INV")))
            continue;
        ++paragraphs;
        QVERIFY2(p.contains(QLatin1String("share/numbrava")) && p.contains(QLatin1String("side bar")), qPrintable(p));
    }
    // Guards against passing on a page where the sample files are no longer mentioned in plain
    // paragraphs.
    QVERIFY(paragraphs >= 2);
}

void TestHelpViewer::keysCloseTheWindow_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
}

void TestHelpViewer::keysCloseTheWindow()
{
    QFETCH(QKeyCombination, key);
    QPointer<HelpViewer> viewer = new HelpViewer(QStringLiteral(NB_SOURCE_DATA "/Nbvuse.html"));
    QVERIFY(viewer->loaded());
    viewer->show();
    // Shortcuts reach only the active window, so the key must not be sent before this.
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QVERIFY(viewer->browser()->toPlainText().contains("Pick-a-Winner"));
    QTest::keyClick(viewer->browser(), key.key(), key.keyboardModifiers());
    QTRY_VERIFY(viewer.isNull()); // closed and gone
}

void TestHelpViewer::findText()
{
    QTemporaryDir dir;
    // "beta" starts at character 6 and again at 23, counting the paragraph break as one character;
    // the steps below move between these two places.
    writeFile(dir.filePath("h.html"), "<html><body><p>alpha beta gamma</p><p>delta beta</p></body></html>");
    QPointer<HelpViewer> viewer = new HelpViewer(dir.filePath("h.html"));
    viewer->show();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QVERIFY(!viewer->findBarVisible());

    QTest::keyClick(viewer->browser(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(viewer->findBarVisible());
    QVERIFY(viewer->findBox()->hasFocus());
    QTest::keyClicks(viewer->findBox(), "beta");
    // The match is already selected here, before Return is pressed: typing alone searches.
    QTextCursor c = viewer->browser()->textCursor();
    QCOMPARE(c.selectedText(), QStringLiteral("beta"));
    const int first = c.selectionStart();
    QTest::keyClick(viewer->findBox(), Qt::Key_Return);
    const int second = viewer->browser()->textCursor().selectionStart();
    QVERIFY(second > first);
    // Past the last match it wraps round to the first.
    QTest::keyClick(viewer->findBox(), Qt::Key_F3);
    QCOMPARE(viewer->browser()->textCursor().selectionStart(), first);
    // Backwards from the first match wraps round to the last, which here is the second.
    QTest::keyClick(viewer->findBox(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(viewer->browser()->textCursor().selectionStart(), second);

    QTest::keyClicks(viewer->findBox(), "x"); // "betax" is nowhere
    QVERIFY(!viewer->findNext());
    QVERIFY(viewer->findChildren<QLabel*>().size() > 0);
    // The message is looked for by its text among all the labels, so the test does not depend on
    // which label shows it.
    bool told = false;
    for (QLabel* l : viewer->findChildren<QLabel*>())
        told = told || l->text() == QLatin1String("Not found");
    QVERIFY(told);

    // The first Escape closes the find bar, the second the window.
    QTest::keyClick(viewer->findBox(), Qt::Key_Escape);
    QVERIFY(!viewer.isNull());
    QVERIFY(!viewer->findBarVisible());
    QTest::keyClick(viewer->browser(), Qt::Key_Escape);
    QTRY_VERIFY(viewer.isNull());
}

void TestHelpViewer::opensAtTheSection_data()
{
    QTest::addColumn<QString>("section");
    // A null section stands for help opened without one, which starts at the page's own heading.
    QTest::newRow("top") << QString();
    QTest::newRow("middle") << QStringLiteral("two");
    QTest::newRow("last") << QStringLiteral("three");
}

// The section's heading stands at the top of the window, also after the window manager
// gives the window another width (the text wraps anew).
void TestHelpViewer::opensAtTheSection()
{
    QFETCH(QString, section);
    QTemporaryDir dir;
    QByteArray html = "<html><body><h1>Help</h1>";
    for (const char* id : {"one", "two", "three"}) {
        html += QByteArray("<h2 id=\"") + id + "\">Section " + id + "</h2>";
        // Forty paragraphs after each heading make the page far taller than the window. The last
        // section needs them too: without text below it, its heading could not scroll up to the
        // top.
        for (int i = 0; i < 40; ++i)
            html += "<p>Words enough to wrap at a narrow width, and then some more words.</p>";
    }
    writeFile(dir.filePath("h.html"), html + "</body></html>");
    QPointer<HelpViewer> viewer = new HelpViewer(dir.filePath("h.html"), section);
    viewer->resize(500, 300);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // Reads the paragraph under a point just inside the top left corner, which tells what the
    // reader sees there whatever the scroll bar's value.
    auto topText = [&] {
        QTextCursor at = viewer->browser()->cursorForPosition(QPoint(10, 10));
        return at.block().text();
    };
    const QString expected = section.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Section ") + section;
    QTRY_COMPARE(topText(), expected);
    // At 300 pixels the paragraphs take more lines and push the headings further down, so keeping
    // the old scroll position would show other text.
    viewer->resize(300, 300);
    QTRY_COMPARE(topText(), expected);
    // Nothing closes this window, so it is deleted by hand.
    delete viewer;
}

// The lookup starts at the given widget and goes up through its parents to the nearest section:
// the field finds none on its dialog and gets "database" from the screen, while own answers
// "import" before the screen is reached.
void TestHelpViewer::sectionOfTheWindowAskedFrom()
{
    QWidget screen;
    nb::setHelpSection(screen, QStringLiteral("database"));
    auto* box = new QLineEdit(&screen);
    QWidget dialog(&screen, Qt::Dialog); // a dialog of the screen, without a section of its own
    auto* field = new QLineEdit(&dialog);
    // Parents are declared before their children, so the children on the stack are destroyed first
    // and no parent tries to delete them.
    QWidget own(&dialog, Qt::Dialog);
    nb::setHelpSection(own, QStringLiteral("import"));
    QWidget plain;
    QCOMPARE(nb::helpSection(box), QStringLiteral("database"));
    QCOMPARE(nb::helpSection(field), QStringLiteral("database"));
    QCOMPARE(nb::helpSection(&own), QStringLiteral("import"));
    QCOMPARE(nb::helpSection(&plain), QString());
    QCOMPARE(nb::helpSection(nullptr), QString());
}

void TestHelpViewer::focusGoesBackWhereHelpWasAskedFrom()
{
    QWidget asking;
    asking.setGeometry(50, 50, 300, 200);
    auto* first = new QLineEdit(&asking);
    auto* second = new QLineEdit(&asking);
    second->move(0, 40);
    asking.show();
    asking.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&asking));
    // The second field is chosen so that focus merely landing on the first one would not pass.
    second->setFocus();
    QPointer<HelpViewer> viewer = new HelpViewer(QStringLiteral(NB_SOURCE_DATA "/Nbvuse.html"));
    viewer->returnFocusTo(&asking);
    viewer->show();
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer->browser(), Qt::Key_Escape);
    QTRY_VERIFY(viewer.isNull());
    QTRY_VERIFY(asking.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), second);
    QVERIFY(first);
}

QTEST_MAIN(TestHelpViewer)
#include "test_help_viewer.moc"
