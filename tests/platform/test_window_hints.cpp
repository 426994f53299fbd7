#include "platform/window_hints.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <optional>

using nb::ui::trueColorPixel;

Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

class TestWindowHints : public QObject {
    Q_OBJECT
private slots:
    void pixelOfAColour_data();
    void pixelOfAColour();
    void paintedByQtWithoutAnXServer();
    void filledByTheXServer();
};

void TestWindowHints::pixelOfAColour_data()
{
    QTest::addColumn<QRgb>("rgb");
    QTest::addColumn<uint>("red");
    QTest::addColumn<uint>("green");
    QTest::addColumn<uint>("blue");
    QTest::addColumn<std::optional<std::uint32_t>>("pixel");

    using P = std::optional<std::uint32_t>;
    QTest::newRow("blue, 24 bits") << qRgb(0, 0, 255) << 0xff0000u << 0xff00u << 0xffu << P(0x0000ff);
    QTest::newRow("mixed, 24 bits") << qRgb(0x12, 0x34, 0x56) << 0xff0000u << 0xff00u << 0xffu << P(0x123456);
    QTest::newRow("mixed, blue first") << qRgb(0x12, 0x34, 0x56) << 0xffu << 0xff00u << 0xff0000u << P(0x563412);
    QTest::newRow("white, 30 bits") << qRgb(255, 255, 255) << 0x3ff00000u << 0xffc00u << 0x3ffu << P(0x3fffffff);
    QTest::newRow("red, 16 bits") << qRgb(255, 0, 0) << 0xf800u << 0x07e0u << 0x1fu << P(0xf800);
    QTest::newRow("grey, 16 bits rounds") << qRgb(128, 128, 128) << 0xf800u << 0x07e0u << 0x1fu << P(0x8410);
    QTest::newRow("no blue mask") << qRgb(0, 0, 255) << 0xff0000u << 0xff00u << 0u << P();
    QTest::newRow("mask in two runs") << qRgb(0, 0, 255) << 0xff0000u << 0xf0f0u << 0xfu << P();
}

void TestWindowHints::pixelOfAColour()
{
    QFETCH(QRgb, rgb);
    QFETCH(uint, red);
    QFETCH(uint, green);
    QFETCH(uint, blue);
    QFETCH(std::optional<std::uint32_t>, pixel);
    QCOMPARE(trueColorPixel(rgb, red, green, blue), pixel);
}

// Without an X server nothing fills the window for Qt, so Qt must go on painting it.
void TestWindowHints::paintedByQtWithoutAnXServer()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QSKIP("runs without an X server");
    QWidget window;
    nb::ui::fillByWindowSystem(window, QColor(Qt::blue));
    QVERIFY(window.updatesEnabled());
}

// Run under a real X server (scripts/test.sh does, with xvfb-run): the server paints the
// window in its colour and Qt does not.
void TestWindowHints::filledByTheXServer()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QWidget window;
    window.setGeometry(50, 50, 200, 120);
    // Qt's own fill would be white: a white pixel would mean the server did not paint.
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    nb::ui::fillByWindowSystem(window, QColor(0, 0, 255));
    QVERIFY(!window.updatesEnabled());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    QVERIFY(!shot.isNull());
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 0, 255));
}

QTEST_MAIN(TestWindowHints)
#include "test_window_hints.moc"
