/*
 * Builds the blue, main-screen-sized program window and clears Qt::Tool, which would keep it off
 * the task bar.
 */
#include "app/backdrop.h"

namespace nb {

Backdrop::Backdrop(QWidget* parent)
    : ui::ScreenWindow(QLatin1String(ProgramCaption), ui::mainScreenGeometry(), ui::colors::Blue, parent,
                       Role::ProgramWindow)
{
    setObjectName(QStringLiteral("LBlankForm"));
    setWindowFlag(Qt::Tool, false);
}

} // namespace nb
