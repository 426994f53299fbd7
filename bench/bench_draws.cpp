// Times the database's heavy paths: Add Record with 2,000 records in memory (grid refill,
// recount, ranking), opening a 2,002-record file and showing the database screen, and
// printing 2,000 records into a PDF. Prints the median of several runs of each.

#include "draws/database_screen.h"
#include "draws/draw_table.h"
#include "draws/draws_file.h"
#include "platform/qt_printer.h"
#include "draws/database_printout.h"
#include "shell/shared_state.h"
#include "support/fake_navigator.h"
#include "support/fake_platform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace nb;

namespace {

// The fake platform, but printing for real into PDF files.
class PdfPlatform : public test::FakePlatform {
public:
    // The temporary folder belongs to the base class, so it exists before the printer is given its
    // path and outlives the printer. The callback handed to the printer does nothing.
    PdfPlatform() : pdf([](const QString&) {}) { pdf.setPdfFolder(dir.path()); }
    PrintDevice& printer() override { return pdf; }
    QtPrinterDevice pdf;
};

// Fills the draw table by hand, with records from row 1 on. The six numbers of a row are drawn
// independently, so one may repeat within a row; only the amount of data matters here.
SharedState database(int records)
{
    SharedState s;
    resetDrawTable(s);
    s.TextCellsC.create(1);
    s.SetNumChoices = 6;
    s.SetHighNum = 49;
    s.DbColCount = 8;
    s.DbHighNum = 49;
    s.AutoDateAdd = 3;
    s.AutoDateDays = 4;
    s.AutoDateNext = 4;
    s.PageLines = 59;
    s.DbTitle = QStringLiteral("Bench Lotto");
    quint32 x = 12345;
    QDate d(1980, 1, 2);
    for (int r = 1; r <= records; ++r) {
        s.DrawTable.at(0, r) = Cell::integer(qint16(r));
        s.DrawTable.at(1, r) = Cell::date(d);
        // Steps of 3 days after odd rows and 4 after even ones give two draws a week: 2, 5 and 9
        // January 1980.
        d = d.addDays(r % 2 ? 3 : 4);
        for (int c = 2; c <= 7; ++c) {
            // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same table in
            // every run. The upper 16 bits are used because the low bits of such a generator
            // repeat quickly; the remainder plus one lies in 1 to 49.
            x = x * 1103515245u + 12345u;
            s.DrawTable.at(c, r) = Cell::number(double((x >> 16) % 49 + 1));
        }
    }
    s.RecCount = qint16(records);
    return s;
}

// The callback measures itself and returns milliseconds, so its preparation and checks stay out of
// the figure. At least one run is needed; an odd count has a true middle value.
double medianMs(int runs, const std::function<double()>& once)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
        t.push_back(once());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    // Add Record: the 2,000th record, again and again.
    {
        test::FakePlatform p;
        test::FakeNavigator nav;
        SharedState s = database(1999);
        DatabaseScreen screen(s, p, nav);
        screen.show();
        QCoreApplication::processEvents();
        auto* calc = screen.findChild<QPushButton*>(QStringLiteral("Calc"));
        const double ms = medianMs(41, [&] {
            // Going back to 1,999 makes every click add record 2,000 again; without it the table
            // would grow by one record per run.
            s.RecCount = 1999;
            for (int i = 0; i < 6; ++i)
                screen.findChild<QLineEdit*>(QStringLiteral("InNum%1").arg(i))->setText(QString::number(7 * i + 3));
            QElapsedTimer t;
            t.start();
            calc->click();
            QCoreApplication::processEvents(); // the repaint
            const double e = t.nsecsElapsed() / 1e6;
            if (s.RecCount != 2000)
                std::fprintf(stderr, "record not added\n");
            return e;
        });
        std::printf("Add Record with 2,000 records: %.2f ms (goal < 16 ms)\n", ms);
    }

    // Opening a 2,002-record file and showing the database screen.
    {
        test::FakePlatform p;
        SharedState big = database(2002);
        const QString path = QDir(p.dir.path()).filePath(QStringLiteral("big.lto"));
        if (!writeDrawsFile(big, p.dates(), path))
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        const double ms = medianMs(11, [&] {
            // Each run starts from an empty database and a new screen. The time is taken before
            // the return, so destroying them is not counted.
            SharedState s = database(0);
            test::FakeNavigator nav;
            QElapsedTimer t;
            t.start();
            loadDrawsFile(s, p, path);
            DatabaseScreen screen(s, p, nav);
            screen.show();
            QCoreApplication::processEvents();
            const double e = t.nsecsElapsed() / 1e6;
            if (s.RecCount != 2002)
                std::fprintf(stderr, "file not loaded\n");
            return e;
        });
        std::printf("Open a 2,002-record file and show the screen: %.2f ms (goal < 60 ms)\n", ms);
    }

    // The database printout of 2,000 records into a PDF.
    {
        PdfPlatform p;
        p.defaultAnswer = Answer::Yes;
        SharedState s = database(2000);
        // All five runs print from the same state, built once outside the timing.
        const double ms = medianMs(5, [&] {
            QElapsedTimer t;
            t.start();
            printDatabase(s, p);
            return t.nsecsElapsed() / 1e6;
        });
        std::printf("Print 2,000 records into a PDF: %.1f ms (goal < 500 ms)\n", ms);
    }
    return 0;
}
