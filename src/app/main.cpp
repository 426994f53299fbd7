#include "app/app_identity.h"
#include "app/app_navigator.h"
#include "app/command_line.h"
#include "app/file_argument.h"
#include "app/icon_pixels.h"
#include "platform/qt_platform.h"
#include "app/backdrop.h"
#include "app/main_menu.h"
#include "shell/shared_state.h"

#include <QApplication>
#include <QDBusConnection>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char* argv[])
{
    // The command line is read before any window, so its actions and faults need no display.
    const nb::CommandLineRequest request = nb::runCommandLine(argc, argv);
    if (request.exitCode)
        return *request.exitCode;
    // The first control that asks for a font makes Qt read the font configuration (more
    // than 10 ms). Read now, it passes while QApplication connects to the display; it is
    // done before the first window is made, so Qt never reads it a second time alongside.
    std::jthread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    // The accessibility bridge connects to the session bus at the first window's first
    // control and waits for it; where no bus runs yet, that is a dbus-launch of 40 ms or
    // more. Connecting now lets the wait pass while the icons are read and the backdrop is
    // built.
    std::jthread busConnection;
    const QString platformName = QGuiApplication::platformName();
    if (platformName == QLatin1String("xcb") || platformName.startsWith(QLatin1String("wayland")))
        busConnection = std::jthread([] { (void)QDBusConnection::sessionBus(); });
    nb::setApplicationIdentity();
    QIcon icon;
    for (const nb::IconPixels& pixels : nb::programIconPixels()) {
        // Straight alpha, as the window system takes the icon; the pixmap copies the pixels.
        const QImage image(reinterpret_cast<const uchar*>(pixels.argb), pixels.size, pixels.size,
                           QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    // The windows have no close button; the program ends through Exit Program only.
    QApplication::setQuitOnLastWindowClosed(false);

    fontConfiguration.join();

    nb::SharedState state;
    nb::QtPlatform platform;
    nb::AppNavigator navigator(state, platform);
    navigator.start(icon);
    platform.setProgramArea(navigator.backdrop());
    if (request.file.kind != nb::FileArgument::Kind::None)
        QTimer::singleShot(0, [&] {
            nb::openFileArgument(request.file, state, platform, navigator, navigator.fileCommands());
        });
    return QApplication::exec();
}
