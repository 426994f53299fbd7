#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace nb::test {

namespace layout_detail {

// What a caption shows: one & marks the accelerator, && is a literal &.
inline QString shownCaption(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

// A widget that only holds others: a frame, or a plain widget a layout fills.
inline bool isContainer(const QWidget* w)
{
    const QMetaObject* m = w->metaObject();
    return qobject_cast<const QGroupBox*>(w) || m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

// Drawn over the others on purpose and never in the way: the focus frame lets the mouse
// through to what it surrounds.
inline bool isOverlay(const QWidget* w)
{
    return w->testAttribute(Qt::WA_TransparentForMouseEvents);
}

// An empty label is a strip of colour behind other controls (the grey band behind a
// screen's buttons), not a control of its own.
inline bool isBackground(const QWidget* w)
{
    const auto* l = qobject_cast<const QLabel*>(w);
    return l && l->text().isEmpty() && l->pixmap().isNull();
}

// Where a label's text is drawn, in its parent's coordinates.
inline QRect textArea(const QLabel* l)
{
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetrics(l->font()).boundingRect(l->contentsRect(), flags, l->text()).translated(l->pos());
}

// Whether `a` and `b` cover one another. A box may stand on a label, the label framing it
// (a dialog's prompt around its number box): then only the label's text must stay clear.
inline bool overlap(const QWidget* a, const QWidget* b)
{
    const auto* la = qobject_cast<const QLabel*>(a);
    const auto* lb = qobject_cast<const QLabel*>(b);
    QRect ra = a->geometry(), rb = b->geometry();
    if (la && ra.contains(rb))
        ra = textArea(la);
    else if (lb && rb.contains(ra))
        rb = textArea(lb);
    const QRect common = ra & rb;
    return common.width() > 1 && common.height() > 1;
}

inline QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace layout_detail

// The controls under `window` whose caption does not fit them, as "name: caption":
// button and option captions, label texts (in the label's font, alignment and word wrap)
// and frame titles.
inline QStringList captionMisfits(QWidget& window)
{
    using namespace layout_detail;
    QStringList out;
    auto report = [&](QWidget* w, const QString& text) { out << nameOf(w) + QStringLiteral(": ") + text; };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString text = shownCaption(b->text());
        if (text.isEmpty())
            continue;
        const QFontMetrics fm(b->font());
        int needed = fm.horizontalAdvance(text);
        if (qobject_cast<QPushButton*>(b)) {
            needed += 8; // the button's frame and a little air
        } else if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) {
            const bool radio = qobject_cast<QRadioButton*>(b);
            needed += b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                              nullptr, b)
                      + b->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                      : QStyle::PM_CheckBoxLabelSpacing,
                                                nullptr, b);
        } else {
            continue; // the grids' corner buttons carry no caption
        }
        if (needed > b->width() || fm.height() > b->height())
            report(b, b->text());
    }
    for (QLabel* l : window.findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        // A label with a buddy shows its & as the accelerator's underline.
        const QString text = l->buddy() ? shownCaption(l->text()) : l->text();
        const QRect room = l->contentsRect();
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = QFontMetrics(l->font()).boundingRect(room, flags, text);
        if (needed.width() > room.width() || needed.height() > room.height())
            report(l, l->text());
    }
    for (QGroupBox* g : window.findChildren<QGroupBox*>()) {
        const QString title = shownCaption(g->title());
        if (!title.isEmpty() && QFontMetrics(g->font()).horizontalAdvance(title) + 8 > g->width())
            report(g, g->title());
    }
    return out;
}

// What a user would see wrong in `window` as it stands, one line each: a visible control
// that sticks out of its window or frame, two visible controls that overlap, a caption
// cut by its control. Empty when the window is sound. Controls may share one border line
// (one pixel), as the grids of the fixed screens do, and a box may stand on a label that
// frames it, clear of the label's text.
inline QStringList layoutFaults(QWidget& window)
{
    using namespace layout_detail;
    QStringList out;
    const auto check = [&](auto&& self, QWidget* container) -> void {
        QList<QWidget*> controls;
        for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isWindow() || !w->isVisibleTo(container) || isOverlay(w))
                continue;
            if (!container->rect().contains(w->geometry()))
                out << QStringLiteral("%1 sticks out of %2").arg(nameOf(w), nameOf(container));
            if (isContainer(w))
                self(self, w);
            if (!isBackground(w))
                controls << w;
        }
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                if (overlap(controls[i], controls[j]))
                    out << QStringLiteral("%1 overlaps %2").arg(nameOf(controls[i]), nameOf(controls[j]));
    };
    check(check, &window);
    for (const QString& misfit : captionMisfits(window))
        out << QStringLiteral("caption cut: ") + misfit;
    return out;
}

// The named controls of `window` as a user reads them: one line per row from the top,
// the row's controls left to right ("LoadFile | SaveFile"). Controls are in one row when
// they stand side by side, their middles within half a control's height of the row's first.
inline QStringList readingOrder(QWidget& window, const QStringList& names)
{
    QList<QWidget*> controls;
    for (const QString& name : names)
        if (QWidget* w = window.findChild<QWidget*>(name))
            controls << w;
        else
            return {QStringLiteral("no control ") + name};
    const auto middle = [&](const QWidget* w) { return w->mapTo(&window, w->rect().center()); };
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const QWidget* a, const QWidget* b) { return middle(a).y() < middle(b).y(); });
    QStringList order;
    for (qsizetype first = 0; first < controls.size();) {
        qsizetype end = first + 1;
        while (end < controls.size()
               && middle(controls[end]).y() - middle(controls[first]).y() <= controls[first]->height() / 2)
            ++end;
        QList<QWidget*> row = controls.mid(first, end - first);
        std::stable_sort(row.begin(), row.end(),
                         [&](const QWidget* a, const QWidget* b) { return middle(a).x() < middle(b).x(); });
        QStringList line;
        for (const QWidget* w : row)
            line << w->objectName();
        order << line.join(QStringLiteral(" | "));
        first = end;
    }
    return order;
}

} // namespace nb::test
