#include "platform/bar_graph.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace nb;

namespace {

// Loads a graph the way the screen does: labels "1".."n", then the values.
void load(BarGraph& g, const QList<double>& values, BarGraph::GraphType type)
{
    const int n = values.size();
    g.setNumPoints(n);
    g.setNumSets(1);
    g.setAutoInc(1);
    g.setGraphTitle(QStringLiteral("Normal distribution of numbers in 120 Draws"));
    for (int p = 1; p <= n; ++p)
        g.setLabelText(QString::number(p));
    g.setAutoInc(1);
    for (double v : values)
        g.setGraphData(v);
    g.setGraphType(type);
    g.setDrawMode(type == BarGraph::ThreeD ? BarGraph::Blit : BarGraph::Draw);
}

QList<double> counts(int n)
{
    QList<double> v;
    for (int i = 0; i < n; ++i)
        v.append((i * 7) % 23); // includes 0 and repeats
    return v;
}

bool isGrey(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

int colouredPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!isGrey(img.pixel(x, y)))
                ++n;
    return n;
}

} // namespace

class TestBarGraph : public QObject {
    Q_OBJECT
private slots:
    void autoIncFillsBarsInTurn();
    void numPointsKeepsWhatFitsAndIsBounded();
    void nothingShowsUntilDrawMode();
    void layoutFits_data();
    void layoutFits();
    void axisCoversTheValues_data();
    void axisCoversTheValues();
    void threeDBarsHaveTopAndSideFaces();
    void printStyleDecidesColourOnPaper();
    void expectedLineCrossesTheBars_data();
    void expectedLineCrossesTheBars();
};

void TestBarGraph::autoIncFillsBarsInTurn()
{
    BarGraph g;
    g.setNumPoints(3);
    g.setAutoInc(1);
    g.setLabelText("a");
    g.setLabelText("b");
    g.setLabelText("c");
    QCOMPARE(g.thisPoint(), 1); // after the last bar, back to the first
    g.setLabelText("A");

    // Without AutoInc every value lands on the current bar.
    g.setAutoInc(0);
    g.setGraphData(5);
    g.setGraphData(6);
    QCOMPARE(g.thisPoint(), 1);

    // Setting AutoInc again starts over at bar 1.
    g.setAutoInc(1);
    g.setGraphData(1);
    g.setGraphData(2);
    QCOMPARE(g.thisPoint(), 3);
    g.setDrawMode(BarGraph::Draw);
    QCOMPARE(g.drawn().labels, QStringList({"A", "b", "c"}));
    QCOMPARE(g.drawn().values, QList<double>({1, 2, 0}));
}

void TestBarGraph::numPointsKeepsWhatFitsAndIsBounded()
{
    BarGraph g;
    g.setNumPoints(4);
    g.setAutoInc(1);
    for (const char* t : {"1", "2", "3", "4"})
        g.setLabelText(t);
    g.setLabelText("x"); // wraps onto bar 1
    g.setNumPoints(2);
    QCOMPARE(g.thisPoint(), 1);
    g.setNumPoints(3);
    g.setDrawMode(BarGraph::Draw);
    QCOMPARE(g.drawn().labels, QStringList({"x", "2", ""}));

    g.setNumPoints(0);
    QCOMPARE(g.numPoints(), 1);
    g.setNumPoints(175);
    QCOMPARE(g.numPoints(), BarGraph::MaxPoints);
    g.setNumSets(3);
    QCOMPARE(g.numSets(), 1);
}

void TestBarGraph::nothingShowsUntilDrawMode()
{
    BarGraph g;
    load(g, {1, 2, 3}, BarGraph::Flat);
    g.setGraphTitle("later");
    g.setGraphType(BarGraph::ThreeD);
    g.setPrintStyle(BarGraph::Colour);
    g.setAutoInc(1);
    g.setGraphData(9);
    QCOMPARE(g.drawn().title, QString("Normal distribution of numbers in 120 Draws"));
    QCOMPARE(g.drawn().type, BarGraph::Flat);
    QCOMPARE(g.drawn().values.first(), 1.0);

    g.setDrawMode(BarGraph::Blit);
    QCOMPARE(g.drawn().title, QString("later"));
    QCOMPARE(g.drawn().type, BarGraph::ThreeD);
    QCOMPARE(g.drawn().printStyle, BarGraph::Colour);
    QCOMPARE(g.drawn().values.first(), 9.0);
}

void TestBarGraph::layoutFits_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<BarGraph::GraphType>("type");
    QTest::addColumn<QSize>("size");
    for (int n : {1, 6, 49, 60})
        for (BarGraph::GraphType type : {BarGraph::Flat, BarGraph::ThreeD})
            QTest::addRow("%d bars type %d", n, int(type)) << n << type << QSize(631, 393); // the screen's graph
    // Too narrow for two rows of labels: they stand upright, and only every few are shown.
    QTest::newRow("narrow, 60 bars") << 60 << BarGraph::Flat << QSize(300, 393);
}

// Every bar, its back faces and its label stay inside the graph; labels never run into
// each other and each label's text fits its place; bars never touch.
void TestBarGraph::layoutFits()
{
    QFETCH(int, bars);
    QFETCH(BarGraph::GraphType, type);
    QFETCH(QSize, size);
    BarGraph g;
    g.resize(size);
    load(g, counts(bars), type);
    const BarGraph::Layout l = g.layoutFor(size);
    const QRectF inside(0, 0, size.width(), size.height());
    const QFontMetrics fm(g.labelFont());

    QCOMPARE(l.bars.size(), bars);
    QCOMPARE(l.labelRects.size(), bars);
    QCOMPARE(l.depth > 0, type == BarGraph::ThreeD);
    QCOMPARE(l.labelsStaggered, size.width() > 300 && bars > 6);
    QCOMPARE(l.labelsRotated, size.width() == 300);
    QCOMPARE(l.labelStep > 1, size.width() == 300);
    QVERIFY(l.plot.height() > size.height() / 2);
    // Where each label's text lands: centred in its place, upright when rotated.
    QList<QRectF> texts;
    for (int i = 0; i < bars; ++i) {
        const QRectF r = l.labelRects[i];
        const double w = fm.horizontalAdvance(QString::number(i + 1));
        texts << (l.labelsRotated ? QRectF(r.center().x() - fm.height() / 2.0, r.bottom() - w, fm.height(), w)
                                  : QRectF(r.center().x() - w / 2, r.top(), w, fm.height()));
    }
    for (int i = 0; i < bars; ++i) {
        const QRectF& bar = l.bars[i];
        QVERIFY2(bar.left() >= 0 && bar.right() + l.depth <= size.width() && bar.top() - l.depth >= 0
                     && bar.bottom() <= size.height(),
                 qPrintable(QString("bar %1").arg(i + 1)));
        QVERIFY(inside.contains(texts[i]));
        QVERIFY(texts[i].top() > l.plot.bottom());
        QVERIFY2(l.labelsRotated ? texts[i].height() <= l.labelRects[i].height() : texts[i].width() <= l.labelRects[i].width(),
                 qPrintable(QString("label %1").arg(i + 1)));
        if (i > 0) {
            QVERIFY(bar.left() > l.bars[i - 1].right() + l.depth);
            // Texts on the same row keep apart.
            const int prev = i - (l.labelsStaggered ? 2 : l.labelStep);
            if (prev >= 0 && i % l.labelStep == 0)
                QVERIFY2(texts[prev].right() + 1 < texts[i].left(), qPrintable(QString("label %1").arg(i + 1)));
        }
    }
    QVERIFY(!l.titleRect.intersects(l.plot.adjusted(0, -l.depth, l.depth, 0).toRect()));
}

void TestBarGraph::axisCoversTheValues_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("step");
    QTest::newRow("no draws") << QList<double>{0, 0, 0} << 5.0 << 1.0;
    QTest::newRow("small counts") << QList<double>{1, 2, 3} << 3.0 << 1.0;
    QTest::newRow("23") << QList<double>{23, 4, 0} << 25.0 << 5.0;
    QTest::newRow("exact top") << QList<double>{40, 1} << 40.0 << 10.0;
    QTest::newRow("hundreds") << QList<double>{163, 120} << 200.0 << 50.0;
}

void TestBarGraph::axisCoversTheValues()
{
    QFETCH(QList<double>, values);
    QFETCH(double, top);
    QFETCH(double, step);
    BarGraph g;
    load(g, values, BarGraph::Flat);
    const BarGraph::Layout l = g.layoutFor(QSize(631, 393));
    QCOMPARE(l.axisMin, 0.0);
    QCOMPARE(l.axisMax, top);
    QCOMPARE(l.tickStep, step);
    QCOMPARE(l.ticks.last(), top);
    // Bar heights are in proportion to the values, from the base line.
    for (int i = 0; i < values.size(); ++i) {
        QCOMPARE(l.bars[i].bottom(), l.plot.bottom());
        QVERIFY(qAbs(l.bars[i].height() - values[i] / top * l.plot.height()) < 0.01);
    }
}

void TestBarGraph::threeDBarsHaveTopAndSideFaces()
{
    for (BarGraph::GraphType type : {BarGraph::Flat, BarGraph::ThreeD}) {
        BarGraph g;
        g.resize(631, 393);
        load(g, {10, 20, 15, 5, 12, 8}, type);
        const QImage img = g.grab().toImage();
        const BarGraph::Layout l = g.layoutFor(g.size());
        const QRectF bar = l.bars[1];
        const QRgb front = img.pixel(bar.center().toPoint());
        const double d = type == BarGraph::ThreeD ? l.depth : 6;
        const QRgb side = img.pixel(QPointF(bar.right() + d / 2 + 0.5, bar.center().y()).toPoint());
        const QRgb top = img.pixel(QPointF(bar.center().x(), bar.top() - d / 2).toPoint());
        QVERIFY(!isGrey(front));
        if (type == BarGraph::ThreeD) {
            QVERIFY(!isGrey(side) && side != front);
            QVERIFY(!isGrey(top) && top != front && top != side);
        } else {
            QCOMPARE(side, qRgb(255, 255, 255));
            QCOMPARE(top, qRgb(255, 255, 255));
        }
    }
}

// On screen the bars are in colour whatever the print style; on paper PrintStyle 0 uses
// no colour at all, yet neighbouring bars still differ.
void TestBarGraph::printStyleDecidesColourOnPaper()
{
    for (BarGraph::GraphType type : {BarGraph::Flat, BarGraph::ThreeD}) {
        BarGraph g;
        g.resize(631, 393);
        g.setPrintStyle(BarGraph::Monochrome);
        load(g, counts(49), type);
        QVERIFY(colouredPixels(g.grab().toImage()) > 1000);

        g.setPrinting(true);
        QVERIFY(g.paintsMonochrome());
        const QImage mono = g.grab().toImage();
        QCOMPARE(colouredPixels(mono), 0);
        const BarGraph::Layout l = g.layoutFor(g.size());
        // Bars 2 and 3 (counts 7 and 14): their fronts are told apart without colour.
        auto texture = [&](int i) {
            const QRect r = l.bars[i].toAlignedRect().adjusted(1, 1, -1, -1);
            QSet<QRgb> px;
            for (int y = r.top(); y <= r.top() + 6; ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    px.insert(mono.pixel(x, y));
            return px;
        };
        QVERIFY(texture(1) != texture(2));

        g.setPrintStyle(BarGraph::Colour);
        g.setDrawMode(BarGraph::Draw);
        QVERIFY(!g.paintsMonochrome());
        QVERIFY(colouredPixels(g.grab().toImage()) > 1000);
        g.setPrinting(false);
    }
}

QTEST_MAIN(TestBarGraph)
#include "test_bar_graph.moc"

void TestBarGraph::expectedLineCrossesTheBars_data()
{
    QTest::addColumn<BarGraph::GraphType>("type");
    QTest::addColumn<bool>("monochrome");
    QTest::newRow("flat, colour") << BarGraph::Flat << false;
    QTest::newRow("flat, monochrome") << BarGraph::Flat << true;
    QTest::newRow("3D, colour") << BarGraph::ThreeD << false;
    QTest::newRow("3D, monochrome") << BarGraph::ThreeD << true;
}

void TestBarGraph::expectedLineCrossesTheBars()
{
    QFETCH(BarGraph::GraphType, type);
    QFETCH(bool, monochrome);
    const QColor ink = monochrome ? QColor(Qt::black) : QColor(0xE0, 0x00, 0x00);
    const QSize size(631, 393);
    // Where `value` stands, as a row inside the plot; -1 when it is beyond the axis.
    const auto rowOf = [&](BarGraph& g, double value) {
        const BarGraph::Layout l = g.layoutFor(size);
        const double y = l.plot.bottom() - (value - l.axisMin) / (l.axisMax - l.axisMin) * l.plot.height();
        return y >= l.plot.top() + 1 && y <= l.plot.bottom() - 1 ? int(y) : -1;
    };
    // Pixels of the line's colour along the row of `value`, and of the whole row's length.
    const auto lineAt = [&](BarGraph& g, double value, int* span) {
        const BarGraph::Layout l = g.layoutFor(size);
        QImage img(size, QImage::Format_RGB32);
        QPainter p(&img);
        g.paintChart(p, QRect(QPoint(0, 0), size), monochrome);
        p.end();
        const int y = rowOf(g, value);
        int hits = 0;
        *span = 0;
        for (int x = int(l.plot.left()) + l.depth + 2; x < int(l.plot.right()) - 60; ++x, ++*span) {
            bool on = false;
            for (int dy = -1; dy <= 1; ++dy)
                on = on || img.pixelColor(x, y + dy) == ink;
            hits += on;
        }
        return hits;
    };

    BarGraph g;
    load(g, counts(49), type); // counts up to 22, on an axis up to 25
    int span = 0;
    // Without a line, the row of 24 above every bar holds none of its ink.
    QVERIFY(rowOf(g, 24) >= 0);
    QCOMPARE(lineAt(g, 24, &span), 0);
    QVERIFY(span > 300);

    g.setReferenceLine(27, QStringLiteral("expected"));
    g.setDrawMode(type == BarGraph::ThreeD ? BarGraph::Blit : BarGraph::Draw);
    QCOMPARE(g.drawn().referenceLabel, QStringLiteral("expected"));
    QVERIFY(g.layoutFor(size).axisMax >= 27); // the axis reaches the line above every bar
    QVERIFY(rowOf(g, 27) >= 0);
    const int hits = lineAt(g, 27, &span);
    // Dashed: much of the row, not all of it.
    QVERIFY2(hits > span / 3 && hits < span, qPrintable(QStringLiteral("%1 of %2").arg(hits).arg(span)));

    // Across the bars too, not only above them.
    g.setReferenceLine(10, QStringLiteral("expected"));
    g.setDrawMode(type == BarGraph::ThreeD ? BarGraph::Blit : BarGraph::Draw);
    QVERIFY(rowOf(g, 10) >= 0);
    const int across = lineAt(g, 10, &span);
    QVERIFY2(across > span / 3 && across < span, qPrintable(QStringLiteral("%1 of %2").arg(across).arg(span)));

    // The label, drawn at the line's height, covers no bar (nor its top and side faces)
    // wherever the line is: above the bars, across them, at their highest.
    for (double value : {27.0, 10.0, 22.0, 1.0}) {
        g.setReferenceLine(value, QStringLiteral("expected"));
        g.setDrawMode(type == BarGraph::ThreeD ? BarGraph::Blit : BarGraph::Draw);
        const BarGraph::Layout l = g.layoutFor(size);
        const QRectF label = l.referenceLabel;
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(label));
        QVERIFY(label.width() >= QFontMetrics(g.labelFont()).horizontalAdvance(QStringLiteral("expected")));
        const double y = l.plot.bottom() - (value - l.axisMin) / (l.axisMax - l.axisMin) * l.plot.height();
        QVERIFY(label.top() < y && label.bottom() > y);
        for (const QRectF& bar : l.bars) {
            const QRectF faces = bar.adjusted(0, -l.depth, l.depth, 0);
            QVERIFY2(!faces.intersects(label), qPrintable(QStringLiteral("%1 at %2").arg(value).arg(bar.left())));
        }
        QImage img(size, QImage::Format_RGB32);
        QPainter p(&img);
        g.paintChart(p, QRect(QPoint(0, 0), size), monochrome);
        p.end();
        int inked = 0;
        for (int x = int(label.left()); x < int(label.right()); ++x)
            for (int yy = int(label.top()); yy < int(label.bottom()); ++yy)
                inked += img.pixelColor(x, yy) != QColor(Qt::white);
        QVERIFY2(inked > 20, qPrintable(QString::number(inked))); // the word is drawn there
    }
}
