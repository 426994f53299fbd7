#include "platform/print_device.h"

#include <QStringList>

namespace nb {

bool PrintDevice::ensureJob()
{
    if (!m_jobOpen) {
        // One attempt per job: a printer that will not start is not asked again for
        // every line (each attempt may tell the user).
        if (m_jobFailed || !beginJob()) {
            m_jobFailed = true;
            return false;
        }
        m_jobOpen = true;
        m_pageStarted = false;
        m_pendingBreak = false;
    }
    if (m_pendingBreak) {
        // The page break is rendered only when something follows it, so ending the job
        // straight after newPage() adds no blank page.
        renderPageBreak();
        m_pendingBreak = false;
    }
    return true;
}

void PrintDevice::print(int column, const QString& text)
{
    if (column < 1)
        column = 1;
    const QStringList parts = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            emitLine();
            column = 1;
        }
        const int start = column - 1;
        if (m_lineOpen && m_line.size() > start)
            emitLine();
        if (m_line.size() < start)
            m_line += QString(start - m_line.size(), QLatin1Char(' '));
        m_line += parts.at(i);
        m_lineOpen = true;
    }
}

void PrintDevice::endLine()
{
    emitLine();
}

void PrintDevice::emitLine()
{
    if (ensureJob()) {
        renderLine(m_line);
        m_pageStarted = true;
    }
    m_line.clear();
    m_lineOpen = false;
}

void PrintDevice::newPage()
{
    if (m_lineOpen)
        emitLine();
    if (m_jobOpen || m_pageStarted) {
        m_pendingBreak = true;
        m_pageStarted = false;
    }
    ++m_page;
}

void PrintDevice::endDoc()
{
    if (m_lineOpen)
        emitLine();
    if (m_jobOpen)
        finishJob();
    m_jobOpen = false;
    m_jobFailed = false;
    m_pageStarted = false;
    m_pendingBreak = false;
    m_page = 1;
}

} // namespace nb
