#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

namespace nb {

// The 16 standard colours by index (0 black ... 15 bright white).
QColor standardColor(int index);

// A picture box as the ball animation draws on it: user coordinates (ScaleWidth,
// ScaleHeight), circles with an outline in the fore colour and a fill, Cls and Print.
//
// With AutoRedraw on, drawing goes into the kept image, which every repaint shows. With
// it off, drawing goes to the screen only: the widget paints it at once with repaint(),
// and the next ordinary repaint (an expose, a resize) shows the kept image again.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setBackColor(const QColor& color); // also clears the kept image
    QColor backColor() const { return m_backColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }
    QColor foreColor() const { return m_foreColor; }
    void setFillColor(const QColor& color) { m_fillColor = color; }
    // 0 solid, 1 transparent (no fill).
    void setFillStyle(int style) { m_fillStyle = style; }

    void setScaleWidth(double w);
    void setScaleHeight(double h);

    void setAutoRedraw(bool on) { m_autoRedraw = on; }

    // A circle at (x, y) in user coordinates; the radius is in horizontal units.
    void circle(double x, double y, double radius);
    // Clears the drawing (kept image too, when AutoRedraw is on) and moves the print
    // position to the top left.
    void cls();
    // Text at the print position in the widget's font and fore colour, then the
    // position moves to the start of the next line.
    void print(const QString& text);

    // The kept image, and what the screen shows now (the kept image unless something
    // was drawn on the screen only since the last ordinary repaint).
    QImage keptImage() const { return m_kept; }
    QImage shownImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage& target();      // where the next drawing goes
    void present(bool fromScreenLayer);
    QImage blankImage() const;
    QPointF toPixels(double x, double y) const;

    QColor m_backColor{Qt::white};
    QColor m_foreColor{Qt::black};
    QColor m_fillColor{Qt::black};
    int m_fillStyle = 1;
    double m_scaleWidth = 0; // 0: pixels
    double m_scaleHeight = 0;
    bool m_autoRedraw = false;
    double m_printY = 0; // pixels from the top

    QImage m_kept;
    QImage m_screen;        // screen-only drawing, valid while m_screenValid
    bool m_screenValid = false;
    bool m_ownRepaint = false;
};

} // namespace nb
