#include "app/app_identity.h"
#include "app/app_navigator.h"
#include "app/command_line.h"
#include "app/file_argument.h"
#include "platform/qt_platform.h"
#include "app/backdrop.h"
#include "app/main_menu.h"
#include "shell/shared_state.h"

#include <QApplication>
#include <QDBusConnection>
#include <QIcon>
#include <QImageReader>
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
    for (const char* size : {"32", "64", "256"}) {
        // Read as PNG only: guessing the format loads every image plugin (and libjpeg).
        QImageReader reader(QStringLiteral(":/icons/numbrava-%1.png").arg(QLatin1String(size)), "png");
        reader.setAutoDetectImageFormat(false);
        // Kept as read (straight alpha): the window system takes the icon in that form.
        icon.addPixmap(QPixmap::fromImage(reader.read(), Qt::NoFormatConversion));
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
