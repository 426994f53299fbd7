#pragma once

#include "platform/print_device.h"

#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace nb {

// The real printer: the default printer in the platform's fixed-pitch font, so print
// columns line up. With no printer installed the printout goes to a PDF file in the
// user's documents folder, and the user is told where it went.
class QtPrinterDevice final : public PrintDevice {
public:
    explicit QtPrinterDevice(std::function<void(const QString& notice)> notify);
    ~QtPrinterDevice() override;

    int textHeight(const QString& text) override;
    void printWindow(QWidget& window) override;

    // Sends every printout to a PDF file in `folder` even when a printer is installed
    // (tests); an empty folder goes back to the default printer.
    void setPdfFolder(const QString& folder) { m_pdfFolder = folder; }

protected:
    bool beginJob() override;
    void renderLine(const QString& line) override;
    void renderPageBreak() override;
    void finishJob() override;

private:
    // A printer for the default device, or a PDF printer (no file yet) when there is none.
    std::unique_ptr<QPrinter> makePrinter(bool& pdf) const;
    QString newPdfPath() const;
    // Opens the printer and the painter for a job; tells the user when it cannot.
    bool startPainting();
    void reportFailure(const QString& what);
    void endJob();

    std::function<void(const QString&)> m_notify;
    QString m_pdfFolder;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_pdfPath;
    int m_y = 0;
    int m_lineHeight = 0;
    int m_ascent = 0;
    int m_pageHeight = 0;
    bool m_failed = false;
};

} // namespace nb
