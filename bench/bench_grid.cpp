// Refilling the database screen's record grid: 2,003 x 12 cells through setCell inside
// beginUpdate/endUpdate, then the repaint that follows.
#include "platform/grid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    // Qt chooses its platform when the application object is made, so this must come first. A
    // value already set by the user stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    constexpr int Rows = 2003, Cols = 12, Rounds = 50;
    nb::Grid grid;
    grid.setRows(Rows);
    grid.setCols(Cols);
    grid.resize(600, 370);
    grid.show();
    // Handles the events of the first showing now, so they do not fall into the first round.
    QApplication::processEvents();

    // Texts made beforehand, so the figure is the grid's cost and not QString::number's.
    std::vector<QString> texts[2];
    // The two sets differ in every cell, 0 against 1 in the first, so alternating them makes each
    // round change all 24,036 texts.
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < Rows * Cols; ++i)
            texts[v].push_back(QString::number(i % 60 + v));

    std::vector<double> fill, paint;
    for (int round = 0; round < Rounds; ++round) {
        const std::vector<QString>& t = texts[round % 2];
        QElapsedTimer timer;
        timer.start();
        grid.beginUpdate();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                grid.setCell(r, c, t[std::size_t(r) * Cols + c]);
        // Ending the batch is inside the fill time, so work put off until then is counted.
        grid.endUpdate();
        fill.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        grid.viewport()->repaint();
        paint.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Takes a copy, so sorting leaves the caller's times in order. With 50 rounds it picks the
    // upper of the two middle values.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("grid refill %d x %d cells (setCell in one batch): median %.3f ms, worst %.3f ms\n", Rows, Cols,
                median(fill), *std::max_element(fill.begin(), fill.end()));
    std::printf("repaint of the visible cells afterwards:        median %.3f ms\n", median(paint));
    return 0;
}
