#include "app/app_navigator.h"
#include "platform/qt_platform.h"
#include "shell/shared_state.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("numbrava"));
    QApplication::setApplicationDisplayName(QStringLiteral("Numbrava"));
    QApplication::setApplicationVersion(QStringLiteral(NUMBRAVA_VERSION));
    // The windows have no close button; the program ends through Exit Program only.
    QApplication::setQuitOnLastWindowClosed(false);

    nb::SharedState state;
    nb::QtPlatform platform;
    nb::AppNavigator navigator(state, platform);
    navigator.start();
    return QApplication::exec();
}
