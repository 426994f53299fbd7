/*
 * Prints text line by line, or a whole window scaled onto one page, through a QPrinter and
 * QPainter pair. Both kinds of job open in startPainting, which takes the printer accepted in
 * choosePrinter or else builds one with makePrinter, and both close in endJob, which reports the
 * outcome. An error during a job sets m_failed; text output then stops, and the user hears of it
 * once, at the end. Pages outside a chosen range are still counted and laid out, so page numbers
 * do not depend on the range.
 */
#include "platform/qt_printer.h"

#include "platform/focus_frame.h"
#include "platform/ui_kit.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

namespace nb {

namespace {

QFont printerFont(QPrinter& printer)
{
    // The font resolved for the printer's resolution, not the screen's.
    return QFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), &printer);
}

} // namespace

QtPrinterDevice::QtPrinterDevice(std::function<void(const QString& notice)> notify)
    : m_notify(std::move(notify))
{
}

QtPrinterDevice::~QtPrinterDevice()
{
    // A job that never reached endJob is closed here, while the printer it paints on still exists;
    // no notice is sent.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QString QtPrinterDevice::newPdfPath() const
{
    QString folder = m_pdfFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    const QString stem = QStringLiteral("Numbrava printout ")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hhmmss"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
    // Never over an earlier printout, even two within one second.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(stem + QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

std::unique_ptr<QPrinter> QtPrinterDevice::makePrinter(bool& pdf) const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // `pdf` tells the caller to supply a file name: startPainting does, while textHeight only
    // measures and drops the printer.
    pdf = !m_pdfFolder.isEmpty() || info.isNull();
    if (!pdf)
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    return printer;
}

int QtPrinterDevice::textHeight(const QString& text)
{
    bool pdf = false;
    std::unique_ptr<QPrinter> printer = makePrinter(pdf);
    const int resolution = printer->resolution();
    if (resolution <= 0)
        return 0;
    const QFontMetrics metrics(printerFont(*printer), printer.get());
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    // Pixels become 1/1440 inch, rounded for one line and then multiplied: a height of 100 at 600
    // dots per inch gives 240, so two lines give 480. A trailing line break counts as one more
    // line.
    return qRound(metrics.height() * 1440.0 / resolution) * lines;
}

// Also carries the notice of a saved PDF, not failures alone; without a callback the notice is
// dropped.
void QtPrinterDevice::reportFailure(const QString& what)
{
    if (m_notify)
        m_notify(what);
}

bool QtPrinterDevice::choosePrinter(QWidget* parent, const QRect& area)
{
    // An earlier choice is dropped even if the user now cancels, so the next job then falls back
    // on makePrinter.
    m_chosen.reset();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!m_dialog && (!m_pdfFolder.isEmpty() || info.isNull()))
        return true;
    auto printer = info.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                 : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    bool accepted = false;
    if (m_dialog) {
        accepted = m_dialog(*printer);
    } else {
        QPrintDialog dialog(printer.get(), parent);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                          | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
        // The number of pages is known only once the printout is laid out.
        dialog.setMinMax(1, 9999);
        if (area.isValid())
            ui::centreOver(dialog, area);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    // The dialog worked on this very object, so keeping it keeps the page range and the other
    // settings.
    if (accepted)
        m_chosen = std::move(printer);
    return accepted;
}

bool QtPrinterDevice::pageWanted(int page) const
{
    // A start of 0 takes every page and an end of 0 leaves the range open: 2 to 3 skips pages 1
    // and 4, while 2 to 0 takes everything from page 2.
    return m_pages.from <= 0 || (page >= m_pages.from && (m_pages.to <= 0 || page <= m_pages.to));
}

void QtPrinterDevice::enterPage()
{
    // With a range of 2 to 3, page 1 returns early, page 2 uses the page the painter opened with,
    // and page 3 is the first to call newPage.
    m_pages.drawing = pageWanted(m_pages.current);
    if (!m_pages.drawing)
        return;
    // The painter opened on the first output page; each further one needs a new page.
    if (m_pages.anyOutput && !m_printer->newPage())
        m_failed = true;
    m_pages.anyOutput = true;
}

bool QtPrinterDevice::startPainting()
{
    m_failed = false;
    bool pdf = false;
    // Moving the printer out empties m_chosen, so a choice serves one job. `pdf` stays false here,
    // so a file picked in the dialog keeps its name and brings no notice about a saved PDF.
    if (m_chosen)
        m_printer = std::move(m_chosen);
    else
        m_printer = makePrinter(pdf);
    m_pages = Pages{};
    if (m_printer->printRange() == QPrinter::PageRange) {
        m_pages.from = m_printer->fromPage();
        m_pages.to = m_printer->toPage();
    }
    m_pdfPath = pdf ? newPdfPath() : QString();
    if (pdf)
        m_printer->setOutputFileName(m_pdfPath);
    m_printer->setDocName(QStringLiteral("Numbrava"));
    m_painter = std::make_unique<QPainter>();
    if (m_painter->begin(m_printer.get())) {
        enterPage();
        return true;
    }
    // Read before the resets below, since the printer holds the name.
    const QString file = m_printer->outputFileName();
    const QString what = !file.isEmpty() ? QStringLiteral("The printout could not be saved as %1.")
                                               .arg(QDir::toNativeSeparators(file))
                                         : QStringLiteral("The printer could not start the printout.");
    m_painter.reset();
    m_printer.reset();
    m_pdfPath.clear();
    reportFailure(what + QStringLiteral(" Nothing was printed."));
    return false;
}

bool QtPrinterDevice::beginJob()
{
    if (!startPainting())
        return false;
    const QFont font = printerFont(*m_printer);
    m_painter->setFont(font);
    const QFontMetrics metrics(font, m_printer.get());
    // At least 1, so that m_y moves down with each line.
    m_lineHeight = std::max(1, metrics.height());
    m_ascent = metrics.ascent();
    // The painter's origin is the printable area's corner; lines stop at its bottom.
    m_pageHeight = m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
    m_y = 0;
    return true;
}

void QtPrinterDevice::renderLine(const QString& line)
{
    if (m_failed || !m_painter || !m_painter->isActive()) {
        m_failed = true;
        return;
    }
    // Testing m_y > 0 keeps a line taller than the page from leaving an empty page before it. With
    // a page height of 1000 and lines of 300, lines start at 0, 300 and 600; the fourth would end
    // at 1200 and moves to the next page.
    if (m_y > 0 && m_y + m_lineHeight > m_pageHeight)
        renderPageBreak();
    if (m_failed)
        return;
    if (m_pages.drawing && !line.isEmpty())
        m_painter->drawText(0, m_y + m_ascent, line);
    // Empty lines and lines on skipped pages move down too, or page breaks would shift with the
    // chosen range.
    m_y += m_lineHeight;
}

void QtPrinterDevice::renderPageBreak()
{
    if (m_failed || !m_printer || !m_painter || !m_painter->isActive()) {
        m_failed = true;
        return;
    }
    ++m_pages.current;
    m_y = 0;
    enterPage();
}

void QtPrinterDevice::endJob()
{
    bool ended = false;
    // A page range past the printout's end: the job is dropped rather than sent blank.
    const bool nothingChosen = !m_failed && !m_pages.anyOutput && m_printer;
    if (nothingChosen)
        m_printer->abort();
    // The painter has to end while its printer still exists; a false result counts as a failure
    // even when no page break failed.
    if (m_painter && m_painter->isActive())
        ended = m_painter->end();
    // Copied out because the members are cleared before a notice is sent, so m_notify runs after
    // this job is fully closed.
    const QString pdfPath = m_pdfPath;
    const bool failed = m_failed || !ended;
    m_painter.reset();
    m_printer.reset();
    m_pdfPath.clear();
    // Tested first, so that a job dropped on purpose is not reported as a printer that stopped.
    if (nothingChosen) {
        reportFailure(QStringLiteral("The printout has no page in the chosen range. Nothing was printed."));
    } else if (failed) {
        reportFailure(QStringLiteral("The printer stopped during the printout; it may be incomplete."));
    } else if (!pdfPath.isEmpty()) {
        reportFailure(QStringLiteral("The printout was saved as %1 because no printer is installed.")
                          .arg(QDir::toNativeSeparators(pdfPath)));
    }
}

void QtPrinterDevice::finishJob()
{
    endJob();
}

void QtPrinterDevice::printWindow(QWidget& window)
{
    // A width or height of 0 would be a divisor in the scale below.
    if (window.size().isEmpty()) {
        reportFailure(QStringLiteral("The window could not be printed."));
        return;
    }
    // A job of its own, beside any text job in progress.
    auto savedPrinter = std::move(m_printer);
    auto savedPainter = std::move(m_painter);
    const QString savedPath = m_pdfPath;
    const bool savedFailed = m_failed;
    // m_y and the line metrics need no saving, since a window job does not touch them.
    const Pages savedPages = m_pages;

    if (startPainting()) {
        // The window takes page 1 alone, so a range that starts later outputs nothing and endJob
        // says so.
        if (m_pages.drawing) {
            // The window paints itself at the printer's resolution (no screen picture
            // blown up), across the page's width, or its length when that is the longer.
            const QRect page = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
            // The smaller ratio fits both ways: a window of 800 by 600 on a page of 4800 by 6600
            // gives 6 and 11, so 6 is used and the width is filled.
            const double scale =
                qMin(double(page.width()) / window.width(), double(page.height()) / window.height());
            const ui::FocusFrame::HiddenIn noFrame(window);
            m_painter->save();
            m_painter->scale(scale, scale);
            window.render(m_painter.get(), QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
            m_painter->restore();
        }
        endJob();
    }

    // Reached also when startPainting failed, so a text job in progress gets its state back either
    // way.
    m_printer = std::move(savedPrinter);
    m_painter = std::move(savedPainter);
    m_pdfPath = savedPath;
    m_failed = savedFailed;
    m_pages = savedPages;
}

} // namespace nb
