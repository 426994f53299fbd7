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

#include <cstdio>
#include <thread>

int main(int argc, char* argv[])
{
    // Command-line actions run before any window, so they need no display.
    if (const std::optional<int> code = nb::runCommandLine(argc, argv))
        return *code;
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

    // Qt has taken its own options out of argv by now.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const nb::FileArgument file = nb::parseFileArgument(arguments);
    for (const QString& ignored : file.ignored)
        std::fprintf(stderr, "numbrava: ignoring argument '%s' (only one .lto or .inv file is taken)\n",
                     qPrintable(ignored));

    nb::SharedState state;
    nb::QtPlatform platform;
    nb::AppNavigator navigator(state, platform);
    navigator.start(icon);
    platform.setProgramArea(navigator.backdrop());
    if (file.kind != nb::FileArgument::Kind::None)
        QTimer::singleShot(0, [&] { nb::openFileArgument(file, state, platform, navigator, navigator.fileCommands()); });
    return QApplication::exec();
}
