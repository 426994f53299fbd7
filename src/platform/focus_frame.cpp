/*
 * Draws a frame around whichever control of one window has the keyboard focus, using a widget that
 * ignores the mouse and never takes the focus itself. The application's focusChanged signal drives
 * follow, which moves the event filter from the old target to the new one. The filter then calls
 * place when the target moves, resizes, shows, hides or changes parent, and HiddenIn calls it to
 * bring hidden frames back.
 */
#include "platform/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace nb::ui {

FocusFrame::FocusFrame(QWidget* window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusFrame::follow(QWidget* focused)
{
    // Focus in another window counts as no focus, so the frame hides.
    QWidget* target = focused && focused->window() == m_window ? focused : nullptr;
    if (target == m_target)
        return;
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    if (!m_target) {
        hide();
        return;
    }
    m_target->installEventFilter(this);
    place();
}

void FocusFrame::place()
{
    if (!m_target || !m_target->isVisible() || !m_target->parentWidget()) {
        hide();
        return;
    }
    // As a sibling of the target, the frame can use the target's geometry() unchanged, since both
    // are in the same parent's coordinates. setParent hides a widget, hence the show() below.
    QWidget* parent = m_target->parentWidget();
    if (parentWidget() != parent)
        setParent(parent);
    const QRect outer = m_target->geometry().adjusted(-Margin, -Margin, Margin, Margin);
    setGeometry(outer);
    // Only the bands: the control inside stays visible and clickable.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(Margin, Margin, -Margin, -Margin))));
    raise();
    show();
    update();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            place();
            break;
        default:
            break;
        }
    }
    return false;
}

FocusFrame::HiddenIn::HiddenIn(QWidget& window)
{
    for (FocusFrame* f : window.findChildren<FocusFrame*>()) {
        if (f->isVisible()) {
            f->hide();
            m_hidden.append(f);
        }
    }
}

FocusFrame::HiddenIn::~HiddenIn()
{
    for (const QPointer<FocusFrame>& f : m_hidden) {
        // The frame may have been destroyed meanwhile, and place rather than show keeps it hidden
        // if its target has gone.
        if (f)
            f->place();
    }
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, Qt::white);
    painter.fillRect(r.adjusted(Band, Band, -Band, -Band), Qt::black);
}

} // namespace nb::ui
