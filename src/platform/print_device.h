#pragma once

#include <QString>

class QWidget;

namespace nb {

// The printer as the printouts use it: items placed at print columns (counted from 1,
// in character widths of a fixed-pitch font), lines, pages and the job. The column and
// line logic lives here; a device only renders finished lines.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    // Height in twips of `text` in the printer's font; 0 when the printer cannot tell.
    virtual int textHeight(const QString& text) = 0;

    // Places `text` so it starts at `column`. When the line already reaches past that
    // column, the item goes to `column` of the next line. CR LF inside the text breaks
    // the line there; what follows starts at column 1.
    void print(int column, const QString& text);
    // Ends the open line; with no open line, prints an empty line.
    void endLine();
    void printLine(int column, const QString& text)
    {
        print(column, text);
        endLine();
    }

    // 1 on the first page, one more after each newPage().
    int page() const { return m_page; }
    // Ends the page; the next item goes to a new page.
    void newPage();
    // Ends the job and sends it out; straight after newPage() it adds no blank page.
    void endDoc();

    // Prints a window's current image as one page, scaled to fit (a job of its own).
    virtual void printWindow(QWidget& window) = 0;

protected:
    // A job starts with the first line. False when the printer cannot start a job.
    virtual bool beginJob() = 0;
    virtual void renderLine(const QString& line) = 0;
    virtual void renderPageBreak() = 0;
    virtual void finishJob() = 0;

private:
    void emitLine();
    bool ensureJob();

    QString m_line;
    bool m_lineOpen = false;
    bool m_jobOpen = false;
    bool m_jobFailed = false;   // the printer refused this job: drop it quietly until endDoc()
    bool m_pageStarted = false; // something was printed on the current page
    bool m_pendingBreak = false;
    int m_page = 1;
};

} // namespace nb
