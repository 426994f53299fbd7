/*
 * Sets the application's name, version and desktop file name in Qt; NUMBRAVA_VERSION must expand
 * to a string literal.
 */
#include "app/app_identity.h"

#include <QGuiApplication>

namespace nb {

void setApplicationIdentity()
{
    QGuiApplication::setApplicationName(QStringLiteral("numbrava"));
    QGuiApplication::setApplicationVersion(QStringLiteral(NUMBRAVA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.numbrava.Numbrava"));
}

} // namespace nb
