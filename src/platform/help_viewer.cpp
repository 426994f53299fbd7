#include "platform/help_viewer.h"

#include <QFileInfo>
#include <QUrl>

namespace nb {

HelpViewer::HelpViewer(const QString& helpFilePath, QWidget* parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Numbrava Help"));
    setOpenExternalLinks(false);
    const QFileInfo info(helpFilePath);
    if (info.isFile() && info.isReadable()) {
        setSearchPaths({info.absolutePath()});
        setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        m_loaded = true;
    }
}

} // namespace nb
