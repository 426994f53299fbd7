#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace nb {

// The graph control: a bar graph of one data series of up to 60 bars, with a title, a
// value axis and a label under each bar. It is loaded the way the original control was:
// properties are set one by one, the labels and values go to the current bar (which
// AutoInc advances), and nothing reaches the screen until DrawMode is set.
//
// On screen the bars are in colour. While printing (setPrinting), Monochrome draws in
// black, white and greys with a different fill pattern per bar, so a black-and-white
// printer keeps the bars apart; Colour prints the colours.
class BarGraph : public QWidget {
    Q_OBJECT
public:
    // A bar for every number of a pool: 1..99, or a bonus pool 0..99.
    static constexpr int MaxPoints = 100;

    // GraphType: flat bars, or three-dimensional ones (front, top and side faces). The
    // values are the original control's.
    enum GraphType { Flat = 3, ThreeD = 4 };
    Q_ENUM(GraphType)
    // DrawMode: the original control's two ways of drawing at once; both paint the graph
    // with everything set so far.
    enum DrawMode { Draw = 2, Blit = 3 };
    Q_ENUM(DrawMode)
    // PrintStyle: how the graph prints; the screen always shows colour.
    enum PrintStyle { Monochrome = 0, Colour = 1 };
    Q_ENUM(PrintStyle)

    explicit BarGraph(QWidget* parent = nullptr);

    // One series is all this graph draws; any other count is taken as 1. Setting it
    // makes bar 1 current again.
    void setNumSets(int sets);
    int numSets() const { return 1; }

    // Bars 1..MaxPoints (values outside are brought into that range). Labels and values of the
    // bars that remain are kept; new bars start empty. Bar 1 becomes current.
    void setNumPoints(int points);
    int numPoints() const { return m_next.values.size(); }

    void setGraphTitle(const QString& title) { m_next.title = title; }
    QString graphTitle() const { return m_next.title; }

    // Kept for the screens that set it; a single series has no legend to show.
    void setLegendStyle(int style) { m_next.legendStyle = style; }

    // 1: each label or value set moves the current bar on by one (after the last bar,
    // back to the first). Setting it makes bar 1 current.
    void setAutoInc(int on);

    void setPrintStyle(PrintStyle style) { m_next.printStyle = style; }
    PrintStyle printStyle() const { return m_next.printStyle; }

    // The label and the value of the current bar.
    void setLabelText(const QString& text);
    void setGraphData(double value);

    // A dashed line across the bars at `value`, with `label` at its end (the expected
    // count). An empty label draws no line.
    void setReferenceLine(double value, const QString& label)
    {
        m_next.referenceValue = value;
        m_next.referenceLabel = label;
    }

    void setGraphType(GraphType type) { m_next.type = type; }

    // Draws the graph now with everything set so far.
    void setDrawMode(DrawMode mode);

    // The bar that the next label or value goes to, from 1.
    int thisPoint() const { return m_thisPoint; }

    // What was drawn at the last DrawMode (what the screen and the printer show).
    struct Chart {
        QString title;
        GraphType type = Flat;
        PrintStyle printStyle = Monochrome;
        int legendStyle = 0;
        QStringList labels;
        QList<double> values;
        double referenceValue = 0;
        QString referenceLabel;
        bool hasReference() const { return !referenceLabel.isEmpty(); }
    };
    const Chart& drawn() const { return m_drawn; }

    // While on, painting follows PrintStyle; the printout turns it on around the print.
    void setPrinting(bool printing);
    bool isPrinting() const { return m_printing; }
    bool paintsMonochrome() const { return m_printing && m_drawn.printStyle == Monochrome; }

    // Where everything goes in a widget of `size` (exposed so its fit can be checked).
    struct Layout {
        QRect titleRect;
        QRectF plot;             // the front plane of the value area
        int depth = 0;           // offset of the back faces (three-dimensional only)
        double axisMin = 0, axisMax = 1, tickStep = 1;
        QList<double> ticks;
        QList<QRectF> bars;      // front faces
        QList<QRectF> labelRects;
        bool labelsStaggered = false; // on two alternating rows
        bool labelsRotated = false;   // upright text, read from bottom to top
        int labelStep = 1;            // every labelStep-th bar is labelled (1: all)
        QRectF referenceLabel;        // right of the plot at the line's height, clear of every bar
    };
    Layout layoutFor(const QSize& size) const;

    // Paints the drawn chart into `target` with `painter`.
    void paintChart(QPainter& painter, const QRect& target, bool monochrome) const;

    QFont labelFont() const { return m_labelFont; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();
    void paintFrameAndTitle(QPainter& p, const Layout& l, const QSize& size) const;
    void paintAxes(QPainter& p, const Layout& l, bool monochrome) const;
    void paintBars(QPainter& p, const Layout& l, bool monochrome) const;
    void paintLabels(QPainter& p, const Layout& l) const;
    void paintReferenceLine(QPainter& painter, const Layout& layout, bool monochrome) const;

    Chart m_next;
    Chart m_drawn;
    int m_autoInc = 0;
    int m_thisPoint = 1;
    bool m_printing = false;
    QFont m_titleFont;
    QFont m_labelFont;
};

} // namespace nb
