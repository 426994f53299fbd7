/*
 * Puts the program's About text and its help file before the user through the Platform, which does
 * the showing in both cases.
 */
#include "shell/about.h"

#include "platform/platform.h"

namespace nb {

QString aboutText()
{
    return QString(13, QLatin1Char(' ')) + QStringLiteral("Numbrava Win95 v1.48") + QStringLiteral("\r\n")
           + QString(7, QLatin1Char(' ')) + QString(35, QLatin1Char('_'));
}

void showProgramHelp(Platform& platform, const QString& section)
{
    const QString path = platform.dataFile(QLatin1String(HelpFileName));
    // An empty path short-circuits the test, so the viewer is not asked to open it; both failures
    // end in the same message.
    if (path.isEmpty() || !platform.showHelp(path, section))
        platform.message(QStringLiteral("The help file ") + QLatin1String(HelpFileName)
                             + QStringLiteral(" could not be found beside the program."),
                         QStringLiteral("Help"));
}

void showAbout(Platform& platform)
{
    platform.message(aboutText(), QStringLiteral(" Numbrava Win95"), Buttons::Ok, Icon::Information);
}

} // namespace nb
