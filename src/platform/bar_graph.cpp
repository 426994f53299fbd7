/*
 * Draws a bar chart, flat or in 3D, in colour or in black and white. The setters fill a pending
 * chart, m_next, which setDrawMode() copies to m_drawn; painting reads m_drawn, so half-entered
 * data does not show. For each paint, layoutFor() works out the axis, bars and label places from
 * the target size, and the paint methods draw from that layout in a fixed order, back to front.
 * Labels and values go in by a running point number, which moves on by itself when m_autoInc is 1.
 */
#include "platform/bar_graph.h"

#include "platform/ui_kit.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace nb {

namespace {

constexpr int Margin = 6;
constexpr int TickLength = 4;

// Neighbouring bars never share a colour.
const QColor ScreenColors[] = {
    QColor(0xD8, 0x20, 0x20), QColor(0x20, 0x48, 0xE0), QColor(0x18, 0x98, 0x30), QColor(0xF0, 0xA0, 0x00),
    QColor(0xB0, 0x28, 0xC0), QColor(0x00, 0x98, 0xA8), QColor(0x80, 0x50, 0x20), QColor(0xE0, 0x50, 0x90),
};
constexpr int ScreenColorCount = sizeof(ScreenColors) / sizeof(ScreenColors[0]);

// Black-and-white fills: shades and patterns alternate so neighbours stay apart on paper.
struct MonoFill {
    // Painted first, so it shows between the lines of the pattern.
    QColor shade;
    Qt::BrushStyle pattern; // drawn in black over the shade
};
const MonoFill MonoFills[] = {
    {QColor(0xC8, 0xC8, 0xC8), Qt::SolidPattern},
    {QColor(0xFF, 0xFF, 0xFF), Qt::BDiagPattern},
    {QColor(0x68, 0x68, 0x68), Qt::SolidPattern},
    {QColor(0xFF, 0xFF, 0xFF), Qt::DiagCrossPattern},
};
constexpr int MonoFillCount = sizeof(MonoFills) / sizeof(MonoFills[0]);

// An empty list counts as whole.
bool allWhole(const QList<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return v == std::floor(v); });
}

QString tickText(double v)
{
    // Ticks come from repeated addition, which can leave a tiny remainder where 0 is meant. Eight
    // significant digits hide the same noise elsewhere, so 0.30000000000000004 reads 0.3.
    if (std::abs(v) < 1e-9)
        v = 0;
    return QString::number(v, 'g', 8);
}

void fillFace(QPainter& p, const QPolygonF& face, const QBrush& fill, const QBrush& pattern, const QPen& outline)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(face);
    // A solid pattern is skipped, since its black would cover the shade. The outline comes last so
    // that neither fill hides it.
    if (pattern.style() != Qt::NoBrush && pattern.style() != Qt::SolidPattern) {
        p.setBrush(pattern);
        p.drawPolygon(face);
    }
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(face);
}

// Value axis: a round step giving about five intervals, whole steps for whole counts.
// Returns the width of the widest tick text.
int layValueAxis(BarGraph::Layout& l, const BarGraph::Chart& chart, const QFontMetrics& labelFm)
{
    // Starting both ends at 0 keeps zero on the axis even when all values lie on one side of it.
    double lo = 0, hi = 0;
    for (double v : chart.values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (chart.hasReference())
        hi = std::max(hi, chart.referenceValue);
    // With all values 0 the axis runs from 0 to 5; a zero range would send 0 to log10() below.
    if (hi - lo <= 0)
        hi = lo + 5;
    // The raw step is rounded up to 1, 2, 5 or 10 times a power of ten. A highest value of 37
    // gives raw 7.4, magnitude 1 and step 10, so the axis runs from 0 to 40.
    const double raw = (hi - lo) / 5;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / mag;
    double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * mag;
    // Counts up to 2 would give a step of 0.5; this raises it to 1 so that no tick falls between
    // whole counts.
    if (allWhole(chart.values))
        step = std::max(step, 1.0);
    l.tickStep = step;
    // The 1e-9 slack stops rounding noise from adding an interval: 3.0000000000000004 steps must
    // end at 3, not 4.
    l.axisMin = std::floor(lo / step + 1e-9) * step;
    l.axisMax = std::ceil(hi / step - 1e-9) * step;
    int tickWidth = 0;
    // Half a step of slack keeps the last tick when the additions overshoot slightly.
    for (double t = l.axisMin; t <= l.axisMax + step / 2; t += step) {
        l.ticks.append(t);
        tickWidth = std::max(tickWidth, labelFm.horizontalAdvance(tickText(t)));
    }
    return tickWidth;
}

} // namespace

BarGraph::BarGraph(QWidget* parent) : QWidget(parent), m_titleFont(ui::sansFont(11)), m_labelFont(ui::sansFont(7.5))
{
    // Gives the pending lists their entries before any setter indexes them.
    setNumPoints(5);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The number of sets is ignored; the call just goes back to the first point.
void BarGraph::setNumSets(int)
{
    m_thisPoint = 1;
}

void BarGraph::setNumPoints(int points)
{
    // Resizing keeps the entries of points that remain; added ones start as an empty label and 0.
    const int n = std::clamp(points, 1, MaxPoints);
    m_next.labels.resize(n);
    m_next.values.resize(n);
    m_thisPoint = 1;
}

void BarGraph::setAutoInc(int on)
{
    m_autoInc = on;
    m_thisPoint = 1;
}

void BarGraph::advance()
{
    if (m_autoInc == 1)
        m_thisPoint = m_thisPoint % numPoints() + 1;
}

// Labels and values share the running point. With automatic stepping, enter all labels and then
// all values: a full pass wraps to point 1, whereas alternating them would put a value one point
// after its label.
void BarGraph::setLabelText(const QString& text)
{
    m_next.labels[m_thisPoint - 1] = text;
    advance();
}

void BarGraph::setGraphData(double value)
{
    m_next.values[m_thisPoint - 1] = value;
    advance();
}

// The mode itself is ignored. The copy makes the entered data current, and later setter calls
// leave it alone until the next call here.
void BarGraph::setDrawMode(DrawMode)
{
    m_drawn = m_next;
    repaint();
}

void BarGraph::setPrinting(bool printing)
{
    if (m_printing == printing)
        return;
    m_printing = printing;
    update();
}

// Works from the outside in: tick texts fix the left edge, the reference label the right, and the
// slot width then decides how labels are set, which fixes the bottom. Nothing is stored, so one
// chart can be laid out for different sizes.
BarGraph::Layout BarGraph::layoutFor(const QSize& size) const
{
    Layout l;
    const QList<double>& values = m_drawn.values;
    // At least one slot, so an empty chart does not divide by zero.
    const int n = std::max<int>(1, values.size());
    const bool threeD = m_drawn.type == ThreeD;
    const QFontMetrics titleFm(m_titleFont);
    const QFontMetrics labelFm(m_labelFont);

    const int tickWidth = layValueAxis(l, m_drawn, labelFm);

    l.titleRect = QRect(Margin, Margin, size.width() - 2 * Margin, titleFm.height());

    const double left = Margin + tickWidth + TickLength + 4;
    // The reference line's label stands right of the plot: over the bars it would hide one
    // wherever the line crosses them.
    const int referenceWidth = m_drawn.hasReference() ? labelFm.horizontalAdvance(m_drawn.referenceLabel) + 4 : 0;
    const double available = size.width() - Margin - left - (referenceWidth > 0 ? referenceWidth + 4 : 0);
    // Depth is 35 % of a slot, held between 3 and 14 pixels. With 400 pixels for 5 bars, a slot of
    // 80 would give 28, so 14 is used. It then comes off the plot width, leaving room for the back
    // wall to shift right.
    l.depth = threeD ? std::clamp(static_cast<int>(std::lround(available / n * 0.35)), 3, 14) : 0;
    const double width = available - l.depth;
    const double slot = width / n;

    int widest = 0;
    for (const QString& label : m_drawn.labels)
        widest = std::max(widest, labelFm.horizontalAdvance(label));
    const int lineHeight = labelFm.height();
    int labelArea = lineHeight;
    // Labels wider than a slot go on two alternating rows if they fit in two slots, otherwise
    // upright. With slots of 40, a widest label of 50 is staggered, and one of 90 is rotated and
    // gets an area 94 high.
    if (widest + 2 > slot) {
        if (widest + 4 <= 2 * slot) {
            l.labelsStaggered = true;
            labelArea = 2 * lineHeight;
        } else {
            l.labelsRotated = true;
            labelArea = widest + 4;
            // Upright labels still need a line's height each; too narrow a graph labels
            // only every few bars rather than letting them run together.
            l.labelStep = std::max(1, static_cast<int>(std::ceil((lineHeight + 2) / slot)));
        }
    }

    // Leaves room above the plot for the raised back wall and for the upper half of the top tick's
    // text.
    const double top = l.titleRect.bottom() + 1 + 6 + l.depth + lineHeight / 2.0;
    const double bottom = size.height() - Margin - labelArea - 3;
    // The height stays at least 1 even when the widget is too low for its labels.
    l.plot = QRectF(left, top, width, std::max(1.0, bottom - top));

    // Pixel y grows downwards, so axisMin maps to the plot's bottom and axisMax to its top.
    const auto yOf = [&](double v) {
        return l.plot.bottom() - (v - l.axisMin) / (l.axisMax - l.axisMin) * l.plot.height();
    };
    const double base = yOf(std::clamp(0.0, l.axisMin, l.axisMax));
    const double barWidth = slot * (threeD ? 0.5 : 0.6);
    for (int i = 0; i < values.size(); ++i) {
        // Centres the bar together with its depth: a slot of 80 with a bar of 40 and depth 14
        // leaves 13 on either side.
        const double x = left + slot * i + (slot - barWidth - l.depth) / 2;
        const double y = yOf(values[i]);
        // Negative values lie below the base line; taking the smaller y and the absolute
        // difference keeps the rectangle upright for both signs.
        l.bars.append(QRectF(x, std::min(y, base), barWidth, std::abs(base - y)));
        const double cx = x + barWidth / 2;
        const double labelTop = l.plot.bottom() + 3;
        if (l.labelsRotated)
            l.labelRects.append(QRectF(cx - lineHeight / 2.0, labelTop, lineHeight, labelArea));
        else if (l.labelsStaggered)
            l.labelRects.append(QRectF(cx - slot, labelTop + (i % 2) * lineHeight, 2 * slot, lineHeight));
        else
            l.labelRects.append(QRectF(cx - slot / 2, labelTop, slot, lineHeight));
    }
    if (referenceWidth > 0) {
        const double y = yOf(m_drawn.referenceValue);
        l.referenceLabel = QRectF(l.plot.right() + l.depth + 4, y - lineHeight / 2.0, referenceWidth, lineHeight);
    }
    return l;
}

namespace {

// Where value v stands on the value axis.
double valueY(const BarGraph::Layout& l, double v)
{
    return l.plot.bottom() - (v - l.axisMin) / (l.axisMax - l.axisMin) * l.plot.height();
}

double baseY(const BarGraph::Layout& l)
{
    return valueY(l, std::clamp(0.0, l.axisMin, l.axisMax));
}

} // namespace

// Lays the chart out for the target's size and moves the origin to its corner, so the helpers draw
// from (0, 0). The reference line comes last because it must stay visible across the bars; save()
// and restore() give the caller its painter state back.
void BarGraph::paintChart(QPainter& p, const QRect& target, bool monochrome) const
{
    p.save();
    p.translate(target.topLeft());
    const Layout l = layoutFor(target.size());
    paintFrameAndTitle(p, l, target.size());
    paintAxes(p, l, monochrome);
    paintBars(p, l, monochrome);
    // The value axis's base line goes over the bars' feet.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(l.plot.left(), baseY(l)), QPointF(l.plot.right(), baseY(l)));
    paintLabels(p, l);
    paintReferenceLine(p, l, monochrome);
    p.restore();
}

void BarGraph::paintFrameAndTitle(QPainter& p, const Layout& l, const QSize& size) const
{
    // Covers the whole area, as the opaque paint attribute set in the constructor requires.
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline extends one pixel beyond the rectangle's width and height, hence the
    // subtraction.
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));

    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(m_titleFont);
    p.setPen(Qt::black);
    p.drawText(l.titleRect, Qt::AlignCenter, QFontMetrics(m_titleFont).elidedText(m_drawn.title, Qt::ElideRight, l.titleRect.width()));
}

// Grid lines on the back wall; in 3D the wall stands `depth` behind the bars, joined to
// the value axis by its side wall.
void BarGraph::paintAxes(QPainter& p, const Layout& l, bool monochrome) const
{
    const QRectF& plot = l.plot;
    const double d = l.depth;
    const QColor gridColor = monochrome ? QColor(0xA0, 0xA0, 0xA0) : QColor(0xC0, 0xC0, 0xC0);
    const double base = baseY(l);

    p.setFont(m_labelFont);
    const QFontMetrics labelFm(m_labelFont);
    for (double t : l.ticks) {
        const double y = valueY(l, t);
        p.setPen(QPen(gridColor, 1, Qt::DotLine));
        // The grid line lies on the back wall, moved right and up by the depth. In a flat chart d
        // is 0 and it meets its tick mark directly.
        p.drawLine(QPointF(plot.left() + d, y - d), QPointF(plot.right() + d, y - d));
        if (d > 0)
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.left() + d, y - d));
        p.setPen(Qt::black);
        p.drawLine(QPointF(plot.left() - TickLength, y), QPointF(plot.left(), y));
        const QRectF textRect(0, y - labelFm.height() / 2.0, plot.left() - TickLength - 2, labelFm.height());
        p.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, tickText(t));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    if (d > 0) {
        p.drawLine(QPointF(plot.left(), base), QPointF(plot.left() + d, base - d));
        p.drawLine(QPointF(plot.left() + d, base - d), QPointF(plot.right() + d, base - d));
        p.drawLine(QPointF(plot.left() + d, plot.top() - d), QPointF(plot.left() + d, base - d));
    }
}

void BarGraph::paintBars(QPainter& p, const Layout& l, bool monochrome) const
{
    const double d = l.depth;
    for (int i = 0; i < l.bars.size(); ++i) {
        const QRectF bar = l.bars[i];
        QBrush front, pattern(Qt::NoBrush), topFace, sideFace;
        QPen outline;
        if (monochrome) {
            const MonoFill& f = MonoFills[i % MonoFillCount];
            front = QBrush(f.shade);
            pattern = QBrush(Qt::black, f.pattern);
            topFace = QBrush(QColor(0xF0, 0xF0, 0xF0));
            sideFace = QBrush(QColor(0x50, 0x50, 0x50));
            outline = QPen(Qt::black, 1);
        } else {
            const QColor c = ScreenColors[i % ScreenColorCount];
            front = QBrush(c);
            topFace = QBrush(c.lighter(150));
            sideFace = QBrush(c.darker(160));
            outline = QPen(c.darker(220), 1);
        }
        // Top and side are drawn before the front so that the front's outline finishes the shared
        // edges. A bar of height 0 still shows its top face in 3D, but nothing in a flat chart.
        if (d > 0) {
            const QPolygonF top({bar.topLeft(), bar.topLeft() + QPointF(d, -d), bar.topRight() + QPointF(d, -d), bar.topRight()});
            fillFace(p, top, topFace, {}, outline);
            if (bar.height() > 0) {
                const QPolygonF side({bar.topRight(), bar.topRight() + QPointF(d, -d), bar.bottomRight() + QPointF(d, -d),
                                      bar.bottomRight()});
                fillFace(p, side, sideFace, {}, outline);
            }
        }
        if (bar.height() > 0)
            fillFace(p, QPolygonF(bar), front, pattern, outline);
    }
}

void BarGraph::paintLabels(QPainter& p, const Layout& l) const
{
    p.setPen(Qt::black);
    // Stops at the shorter list; labelStep skips labels that would run together.
    for (int i = 0; i < l.labelRects.size() && i < m_drawn.labels.size(); i += l.labelStep) {
        const QRectF r = l.labelRects[i];
        if (l.labelsRotated) {
            p.save();
            // Turning about the centre swaps width and height, so the text rectangle is given with
            // them exchanged. Right alignment then puts the end of each text at the top, next to
            // the axis.
            p.translate(r.center());
            p.rotate(-90);
            p.drawText(QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), Qt::AlignRight | Qt::AlignVCenter,
                       m_drawn.labels[i]);
            p.restore();
        } else {
            p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, m_drawn.labels[i]);
        }
    }
}

void BarGraph::paintReferenceLine(QPainter& p, const Layout& l, bool monochrome) const
{
    // An axis without extent, as in a default layout, would make the division below fail.
    if (!m_drawn.hasReference() || l.axisMax <= l.axisMin)
        return;
    const QRectF& plot = l.plot;
    const double y = plot.bottom() - (m_drawn.referenceValue - l.axisMin) / (l.axisMax - l.axisMin) * plot.height();
    const QColor ink = monochrome ? QColor(Qt::black) : QColor(0xE0, 0x00, 0x00);
    p.setPen(QPen(ink, 2, Qt::DashLine));
    // Runs on past the plot by the depth, to the right edge of the back wall, where the label's
    // space begins.
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right() + l.depth, y));

    p.setFont(m_labelFont);
    p.setPen(ink);
    p.drawText(l.referenceLabel, Qt::AlignCenter, m_drawn.referenceLabel);
}

void BarGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintChart(p, rect(), paintsMonochrome());
}

} // namespace nb
