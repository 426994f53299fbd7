#include "platform/qt_platform.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using nb::QtPlatform;

// Message boxes on a screen scaled by one and a half (QT_SCALE_FACTOR=1.5).
class TestScaledMessage : public QObject {
    Q_OBJECT
private slots:
    void lastLineOfUnderscoresIsDrawn();
};

// The About box ends with a rule of underscores, which are drawn below the font's descent.
// A window manager rounds the box to whole pixels of the screen (Openbox takes one logical
// pixel off here): run under one (scripts/with-window-manager.sh) to see the fault.
// A window manager starting on a loaded machine can take seconds to map the first window.
constexpr int ExposureTimeoutMs = 30000;

void TestScaledMessage::lastLineOfUnderscoresIsDrawn()
{
    QCOMPARE(qApp->devicePixelRatio(), 1.5);
    QWidget area;
    area.setGeometry(100, 100, 400, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area, ExposureTimeoutMs));
    QtPlatform platform;
    platform.setProgramArea(&area);
    QImage shot;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box, ExposureTimeoutMs));
        QTest::qWait(100); // the window system's own word on the box's size
        auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text);
        shot = text->grab().toImage();
        box->accept();
    });
    platform.message(QString(13, QLatin1Char(' ')) + QStringLiteral("Numbrava Win95 v1.48\r\n") + QString(7, QLatin1Char(' '))
                         + QString(35, QLatin1Char('_')),
                     QStringLiteral(" Numbrava Win95"), nb::Buttons::Ok, nb::Icon::Information);
    QVERIFY(!shot.isNull());
    // The longest run of dark pixels in a row of the label's lower half: the rule.
    int longest = 0;
    for (int y = shot.height() / 2; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = qGray(shot.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = qMax(longest, run);
        }
    }
    QVERIFY2(longest > shot.width() / 2,
             qPrintable(QStringLiteral("longest dark run %1 of %2 px").arg(longest).arg(shot.width())));
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestScaledMessage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_scaled_message.moc"
