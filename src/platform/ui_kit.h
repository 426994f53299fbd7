#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QRadioButton;

namespace nb::ui {

// Geometry is given in twips; 15 twips are one logical pixel.
constexpr int TwipsPerPixel = 15;
constexpr int px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
constexpr int twips(int pixels) { return pixels * TwipsPerPixel; }
inline QRect tw(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

namespace colors {
inline const QColor Blue{0x00, 0x00, 0xFF};
inline const QColor Cyan{0x00, 0xFF, 0xFF};
inline const QColor Yellow{0xFF, 0xFF, 0x00};
inline const QColor Red{0xFF, 0x00, 0x00};
inline const QColor Black{0x00, 0x00, 0x00};
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor LightGrey{0xC0, 0xC0, 0xC0};
} // namespace colors

// "MS Sans Serif" -> Liberation Sans, "MS Serif" -> Liberation Serif, falling back to the
// platform's sans or serif. Bold unless told otherwise.
QFont sansFont(double pointSize, bool bold = true);
QFont serifFont(double pointSize, bool bold = true);

void setBackground(QWidget* widget, const QColor& color);
void setForeground(QWidget* widget, const QColor& color);

// A label; `bordered` draws the single black border of the original labels.
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
              const QColor& background = colors::Cyan, bool bordered = true,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QFont& font = sansFont(8.25));
// A push button that is never auto-default (Enter in a box must not press it).
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                    const QFont& font = sansFont(9.75));
// A yellow single-line input box.
QLineEdit* inputBox(QWidget* parent, const char* name, const QRect& geometry, int maxLength = 2,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QFont& font = sansFont(8.25));
// A read-only multi-line cyan help box, hidden at first. Keys typed into it are swallowed
// (with a beep when `onKey` is given: it is called for each swallowed key).
QTextEdit* helpBox(QWidget* parent, const char* name, const QRect& geometry, bool verticalScrollBar,
                   std::function<void()> onKey = {});

// A fixed-size working window with no minimise, maximise or close button. When the
// window manager closes it anyway, `onCloseRequest` runs instead (the screen's exit).
// The backdrop is the one made as the program's window: an ordinary window, the
// program's entry in the task bar (window_hints.h).
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    enum class Role { Screen, ProgramWindow };
    explicit ScreenWindow(const QString& caption, const QRect& geometry, const QColor& background,
                          QWidget* parent = nullptr, Role role = Role::Screen);
    void setCloseRequestHandler(std::function<void()> handler) { m_onClose = std::move(handler); }
    // Lets the window really close (used by the navigator when it unloads the screen).
    void allowClose() { m_closing = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_onClose;
    bool m_closing = false;
};

// Sizes a window about to be shown as it will show and puts it at the centre of `area`
// (the program's): a dialog stands over the program, not wherever its owner happens to be.
void centreOver(QWidget& window, const QRect& area);

// The main screens' frame: 9,480 x 6,360 twips at left 60, top 345.
inline QRect mainScreenGeometry() { return tw(60, 345, 9480, 6360); }

} // namespace nb::ui
