/*
 * Draws circles and text into off-screen images and copies the current one to the widget. One
 * image is kept and survives repaints; the other starts as a copy of it and holds drawing made
 * while AutoRedraw is off. Drawing calls pick their image through target() and show it through
 * present(), which repaints at once.
 */
#include "platform/balls.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <array>

namespace nb {

QColor standardColor(int index)
{
    // Entries carry no alpha byte; QColor built from a QRgb ignores alpha and is opaque. The mask
    // wraps the index, so 16 reads entry 0.
    static const std::array<QRgb, 16> colours{
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return QColor(colours.at(static_cast<size_t>(index & 15)));
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background for this widget, so the image painted must cover it all.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_kept = blankImage();
}

void PictureBox::setBackColor(const QColor& color)
{
    m_backColor = color;
    m_kept = blankImage();
    m_screenValid = false;
    update();
}

void PictureBox::setScaleWidth(double w)
{
    m_scaleWidth = w;
}

void PictureBox::setScaleHeight(double h)
{
    m_scaleHeight = h;
}

QImage PictureBox::blankImage() const
{
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels: 100 x 50 at ratio 1.5 gives 150 x 75. The 1 x 1 minimum
    // avoids a null image, which QPainter cannot draw on.
    QImage image((QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(m_backColor);
    return image;
}

QPointF PictureBox::toPixels(double x, double y) const
{
    // With a scale width of 100 on a widget 200 pixels wide, x = 25 lands at pixel 50.
    const double sx = m_scaleWidth > 0 ? width() / m_scaleWidth : 1.0;
    const double sy = m_scaleHeight > 0 ? height() / m_scaleHeight : 1.0;
    return {x * sx, y * sy};
}

QImage& PictureBox::target()
{
    if (m_autoRedraw)
        return m_kept;
    // The copy is made once; later screen-only drawings add to it until something clears
    // m_screenValid.
    if (!m_screenValid) {
        m_screen = m_kept;
        m_screenValid = true;
    }
    return m_screen;
}

void PictureBox::present(bool fromScreenLayer)
{
    if (!fromScreenLayer)
        m_screenValid = false; // the kept image is what the screen shows now
    // repaint() runs paintEvent() before it returns, so the flag is set for just that paint.
    m_ownRepaint = true;
    repaint();
    m_ownRepaint = false;
}

void PictureBox::circle(double x, double y, double radius)
{
    const bool kept = m_autoRedraw;
    QImage& image = target();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_foreColor, 1.0));
    painter.setBrush(m_fillStyle == 0 ? QBrush(m_fillColor) : QBrush(Qt::NoBrush));
    // One horizontal factor serves both radii, so the shape stays round when the two scales
    // differ.
    const double r = radius * (m_scaleWidth > 0 ? width() / m_scaleWidth : 1.0);
    painter.drawEllipse(toPixels(x, y), r, r);
    painter.end();
    present(!kept);
}

void PictureBox::cls()
{
    // Without AutoRedraw only the screen-only drawing goes; the kept image shows again.
    if (m_autoRedraw)
        m_kept = blankImage();
    m_printY = 0;
    present(false);
}

void PictureBox::print(const QString& text)
{
    const bool kept = m_autoRedraw;
    QImage& image = target();
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(m_foreColor);
    const QFontMetricsF metrics(font());
    // drawText() takes the baseline, hence the ascent added to the top of the line.
    painter.drawText(QPointF(0, m_printY + metrics.ascent()), text);
    painter.end();
    m_printY += metrics.height();
    present(!kept);
}

QImage PictureBox::shownImage() const
{
    return m_screenValid ? m_screen : m_kept;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // An ordinary repaint shows the kept image; only our own repaint shows what was
    // drawn on the screen alone.
    if (!m_ownRepaint)
        m_screenValid = false;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), shownImage());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The old drawing keeps its size and top left position: growth shows the back colour,
    // shrinking cuts it off.
    QImage old = m_kept;
    m_kept = blankImage();
    QPainter(&m_kept).drawImage(0, 0, old);
    m_screenValid = false;
}

} // namespace nb
