#include "platform/window_hints.h"

#include <QColor>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

using nb::ui::trueColorPixel;

Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

namespace {

// What the window manager reads from a window, asked of the X server.
class WindowProperties {
public:
    WindowProperties() : m_c(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()) {}

    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    std::vector<uint32_t> values(const QWidget& w, xcb_atom_t property) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, xcb_window_t(w.winId()), property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr);
        std::vector<uint32_t> out;
        if (reply && reply->format == 32) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            out.assign(v, v + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return out;
    }

    bool skipsTaskbar(const QWidget& w) const
    {
        const std::vector<uint32_t> states = values(w, atom("_NET_WM_STATE"));
        return std::count(states.begin(), states.end(), atom("_NET_WM_STATE_SKIP_TASKBAR")) == 1;
    }

    uint32_t transientFor(const QWidget& w) const
    {
        const std::vector<uint32_t> v = values(w, XCB_ATOM_WM_TRANSIENT_FOR);
        return v.empty() ? 0 : v.front();
    }

    // What a window manager does to a window it unmaps: it forgets its states.
    void forgetStates(const QWidget& w) const
    {
        xcb_delete_property(m_c, xcb_window_t(w.winId()), atom("_NET_WM_STATE"));
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); // round trip
    }

private:
    xcb_connection_t* m_c;
};

} // namespace

class TestWindowHints : public QObject {
    Q_OBJECT
private slots:
    void pixelOfAColour_data();
    void pixelOfAColour();
    void paintedByQtWithoutAnXServer();
    void filledByTheXServer();
    void oneTaskbarEntry();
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

// Run under a real X server: the program's window is its one task-bar entry; a screen and
// a dialog skip the task bar, each time they are shown, and stand over the program.
void TestWindowHints::oneTaskbarEntry()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    const WindowProperties x;
    QWidget program;
    program.setGeometry(40, 40, 300, 200);
    nb::ui::makeSoleTaskbarEntry(program);
    program.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program));

    QWidget screen(&program, Qt::Window);
    screen.setGeometry(40, 40, 300, 200);
    nb::ui::giveFixedWindowHints(screen, nb::ui::WindowKind::Screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QDialog box(&screen); // any other window: a message box, a file dialog
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QVERIFY(!x.skipsTaskbar(program));
    QVERIFY(x.skipsTaskbar(screen));
    QVERIFY(x.skipsTaskbar(box));
    QTRY_COMPARE(x.transientFor(screen), uint32_t(program.winId()));
    QCOMPARE(x.transientFor(box), uint32_t(screen.winId()));
    // Moved, not resized; a border and a title, no buttons asked for.
    const std::vector<uint32_t> motif = x.values(screen, x.atom("_MOTIF_WM_HINTS"));
    QCOMPARE(motif.size(), std::size_t(5));
    QCOMPARE(motif[1], uint32_t(0x4));
    QCOMPARE(motif[2], uint32_t(0x2 | 0x8));

    screen.hide();
    box.hide();
    x.forgetStates(screen);
    x.forgetStates(box);
    screen.show();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(x.skipsTaskbar(screen));
    QVERIFY(x.skipsTaskbar(box));
    QVERIFY(!x.skipsTaskbar(program));
}

QTEST_MAIN(TestWindowHints)
#include "test_window_hints.moc"
