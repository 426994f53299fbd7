#include "platform/window_hints.h"

#include <QColor>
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
    QWidget window;
    nb::ui::fillByWindowSystem(window, QColor(Qt::blue));
    QVERIFY(window.updatesEnabled());
}

QTEST_MAIN(TestWindowHints)
#include "test_window_hints.moc"
