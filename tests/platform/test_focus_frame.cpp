/*
 * Checks the band drawn around whichever control has the keyboard focus in a window. Each test
 * shows a small Screen, moves the focus, and compares the frame's target, geometry and visibility,
 * or the pixels of a grabbed picture. Focus counts only in an active window, so every test waits
 * for activation first.
 */
#include "platform/focus_frame.h"
#include "platform/ui_kit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using nb::ui::FocusFrame;

namespace {

// A blue screen with a yellow box and a button, as the program's screens are built.
struct Screen {
    nb::ui::ScreenWindow window{QStringLiteral("Test"), QRect(100, 100, 300, 200), nb::ui::colors::Blue};
    QLineEdit* box = nb::ui::inputBox(&window, "Box", QRect(40, 40, 60, 20));
    QPushButton* button = nb::ui::button(&window, "Button", QStringLiteral("&Go"), QRect(40, 120, 80, 25));
    // Searches the window's children on each call and gives null if there is no frame; the window
    // is what brings the frame, since nothing here creates one.
    FocusFrame* frame() const { return window.findChild<FocusFrame*>(); }
};

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class TestFocusFrame : public QObject {
    Q_OBJECT
private slots:
    void framesTheFocusedControl();
    void followsTheFocusAndHides();
    void keptOutOfPictures();
};

void TestFocusFrame::framesTheFocusedControl()
{
    Screen s;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.box->setFocus();
    QVERIFY(s.frame());
    QCOMPARE(s.frame()->target(), s.box);
    QVERIFY(s.frame()->isVisible());
    // Four pixels are added on every side: a box at (40, 40) sized 60 by 20 has a frame at (36,
    // 36) sized 68 by 28.
    QCOMPARE(s.frame()->geometry(), s.box->geometry().adjusted(-4, -4, 4, 4));

    const QImage image = s.window.grab().toImage();
    const QRect b = s.box->geometry();
    const int midY = b.center().y();
    // Outside in: blue screen, white band, black band, then the box untouched.
    QCOMPARE(pixel(image, b.left() - 5, midY), nb::ui::colors::Blue);
    QCOMPARE(pixel(image, b.left() - 4, midY), QColor(Qt::white));
    QCOMPARE(pixel(image, b.left() - 3, midY), QColor(Qt::white));
    QCOMPARE(pixel(image, b.left() - 2, midY), QColor(Qt::black));
    QCOMPARE(pixel(image, b.left() - 1, midY), QColor(Qt::black));
    // bottom() is the last row inside the box, so +1 and +2 are the black band and +3 and +4 the
    // white one.
    QCOMPARE(pixel(image, b.center().x(), b.bottom() + 2), QColor(Qt::black));
    QCOMPARE(pixel(image, b.center().x(), b.bottom() + 4), QColor(Qt::white));
    QCOMPARE(pixel(image, b.right() - 3, midY), nb::ui::colors::Yellow);
    // Clicks go through the frame to whatever lies under it.
    QVERIFY(s.frame()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestFocusFrame::followsTheFocusAndHides()
{
    Screen s;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.box->setFocus();
    // Tab order follows creation, so the button comes after the box.
    QTest::keyClick(s.box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s.button);
    QCOMPARE(s.frame()->target(), s.button);
    QCOMPARE(s.frame()->geometry(), s.button->geometry().adjusted(-4, -4, 4, 4));

    s.button->move(150, 120); // a control that moves takes its frame along
    QCOMPARE(s.frame()->geometry(), s.button->geometry().adjusted(-4, -4, 4, 4));
    s.button->hide(); // the focus moves on, and so does the frame
    QVERIFY(s.frame()->target() != s.button);

    // Focus in another window: this window's frame goes.
    s.box->setFocus();
    QVERIFY(s.frame()->isVisible());
    // A second window with its own frame; each frame answers for its own window only.
    Screen other;
    other.window.show();
    other.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other.window));
    other.box->setFocus();
    QCOMPARE(other.frame()->target(), other.box);
    QVERIFY(!s.frame()->isVisible());
}

void TestFocusFrame::keptOutOfPictures()
{
    Screen s;
    s.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.box->setFocus();
    const QRect b = s.box->geometry();
    {
        // The frame is hidden for the life of this object, so the picture shows the plain screen
        // where the black band would be. When the block ends the frame returns.
        const FocusFrame::HiddenIn hidden(s.window);
        const QImage image = s.window.grab().toImage();
        QCOMPARE(pixel(image, b.left() - 2, b.center().y()), nb::ui::colors::Blue);
    }
    QVERIFY(s.frame()->isVisible());
}

QTEST_MAIN(TestFocusFrame)
#include "test_focus_frame.moc"
