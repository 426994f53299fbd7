#pragma once

#include "platform/print_device.h"

#include <QRect>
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

    // With a printer installed, runs the print dialog, owned by `parent` and centred on
    // `area` (the program's); the settings chosen there (printer, page range, copies, a
    // file) serve the next printout only. False when the user cancelled. With no printer
    // (or a PDF folder set) there is nothing to choose.
    bool choosePrinter(QWidget* parent, const QRect& area = QRect());

    // Replaces the system print dialog (tests): it edits the printer and says whether
    // the user accepted. It runs even where no printer is installed.
    void setPrintDialog(std::function<bool(QPrinter&)> dialog) { m_dialog = std::move(dialog); }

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
    // Page bookkeeping for a chosen page range: pages outside it are laid out, not output.
    bool pageWanted(int page) const;
    void enterPage();

    std::function<void(const QString&)> m_notify;
    std::function<bool(QPrinter&)> m_dialog;
    QString m_pdfFolder;
    std::unique_ptr<QPrinter> m_chosen; // from the print dialog, for the next job
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_pdfPath;
    int m_y = 0;
    int m_lineHeight = 0;
    int m_ascent = 0;
    int m_pageHeight = 0;
    struct Pages {
        int from = 0; // 0: every page
        int to = 0;
        int current = 1;        // the page being laid out
        bool drawing = true;    // and whether it is output
        bool anyOutput = false; // a page has been output in this job
    } m_pages;
    bool m_failed = false;
};

} // namespace nb
