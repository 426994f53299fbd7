#pragma once

#include <QPointer>
#include <QWidget>

namespace nb::ui {

// A plainly visible focus frame around the control that has the keyboard focus in one
// window: a black band next to the control (it stands out on yellow boxes, grey buttons
// and white grids) inside a white band (it stands out on the blue and grey screens).
// The frame is drawn outside the control, so the control's own look is unchanged.
class FocusFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int Band = 2; // px, each of the two bands
    static constexpr int Margin = 2 * Band;

    // Follows the focus inside `window`; owned by it.
    explicit FocusFrame(QWidget* window);

    // The control the frame is around, or nullptr while none of the window has the focus.
    QWidget* target() const { return m_target; }

    // Keeps the frames of a window out of a picture taken of it (printing, screenshots).
    class HiddenIn {
    public:
        explicit HiddenIn(QWidget& window);
        ~HiddenIn();
        HiddenIn(const HiddenIn&) = delete;
        HiddenIn& operator=(const HiddenIn&) = delete;

    private:
        QList<QPointer<FocusFrame>> m_hidden;
    };

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();

    QWidget* m_window;
    QPointer<QWidget> m_target;
};

} // namespace nb::ui
