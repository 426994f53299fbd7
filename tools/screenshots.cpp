// Saves a picture of each window, built on the fake platform, for the help file and for
// looking at the screens. Usage: numbrava_screenshots OUTPUT_DIR
#include "shell/main_menu.h"
#include "shell/personalize.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

using namespace nb;

namespace {

void save(QWidget& w, const QString& dir, const QString& name)
{
    w.show();
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    test::FakePlatform platform;
    test::FakeNavigator nav;
    SharedState state;
    LotoMenu menu(state, platform, nav);
    state.SetMyName = QStringLiteral("Alex Morgan");
    menu.refreshName();
    menu.setInfoCaption(QStringLiteral(" File in Memory \r\n  Sample 6/49 Lotto  "));
    save(menu, out, QStringLiteral("menu"));

    ChangeFnt personalize(state, platform);
    save(personalize, out, QStringLiteral("personalize"));
    return 0;
}
