#include "platform/ui_kit.h"

#include "platform/focus_frame.h"
#include "platform/platform.h"
#include "platform/window_hints.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextEdit>

namespace nb::ui {

namespace {

// Each question to the font database runs fontconfig's substitution rules; the answer
// stays the same while the program runs, and every control asks it.
bool hasFamily(const QString& family)
{
    static QHash<QString, bool> answers;
    auto it = answers.constFind(family);
    if (it == answers.cend())
        // A family the database lists needs no alias lookup (a fontconfig substitution
        // pass, a few milliseconds at start-up).
        it = answers.insert(family, QFontDatabase::families().contains(family, Qt::CaseInsensitive) ||
                                        QFontDatabase::hasFamily(family));
    return *it;
}

QFont pickFont(const QString& preferred, QFont::StyleHint hint, double pointSize, bool bold)
{
    QFont font;
    if (hasFamily(preferred))
        font.setFamily(preferred);
    font.setStyleHint(hint);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Swallows every key typed into a help box; arrows and paging still scroll.
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QObject* parent, std::function<void()> onKey) : QObject(parent), m_onKey(std::move(onKey)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty() && key->key() != Qt::Key_Delete)
            return false; // navigation
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll))
            return false;
        if (m_onKey)
            m_onKey();
        return true;
    }

private:
    std::function<void()> m_onKey;
};

// How a button takes keys beyond Qt's own.
// - Enter on a focused button presses it, as Space does; buttons are never auto-default,
//   so Enter in a box never reaches one.
// - An accelerator acts like a click on its button: the focus moves to the button first,
//   so the box being left runs its lost-focus check, and the button is pressed only when
//   that check raised no message (a message box takes a mouse click away as well).
class ButtonKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return enter(watched, static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::Shortcut)
            return accelerator(watched, static_cast<QShortcutEvent*>(event));
        return false;
    }

private:
    static bool enter(QObject* watched, QKeyEvent* key)
    {
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (auto* b = qobject_cast<QPushButton*>(watched)) {
                b->click();
                return true;
            }
        }
        return false;
    }

    static bool accelerator(QObject* watched, QShortcutEvent* shortcut)
    {
        QPointer<QPushButton> b = qobject_cast<QPushButton*>(watched);
        // Two buttons with one letter: Qt's own handling moves the focus between them.
        if (!b || shortcut->isAmbiguous() || shortcut->key() != QKeySequence::mnemonic(b->text()))
            return false;
        const int messagesBefore = Platform::messagesShown();
        if (b->focusPolicy() & Qt::TabFocus)
            b->setFocus(Qt::ShortcutFocusReason);
        if (b && Platform::messagesShown() == messagesBefore && b->isEnabled() && b->isVisible())
            b->click();
        return true;
    }
};

} // namespace

QFont sansFont(double pointSize, bool bold)
{
    return pickFont(QStringLiteral("Liberation Sans"), QFont::SansSerif, pointSize, bold);
}

QFont serifFont(double pointSize, bool bold)
{
    return pickFont(QStringLiteral("Liberation Serif"), QFont::Serif, pointSize, bold);
}

void setBackground(QWidget* widget, const QColor& color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Base, color);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void setForeground(QWidget* widget, const QColor& color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    widget->setPalette(pal);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
              const QColor& background, bool bordered, Qt::Alignment align, const QFont& font)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setFont(font);
    l->setAlignment(align);
    l->setTextFormat(Qt::PlainText);
    setBackground(l, background);
    setForeground(l, colors::Black);
    if (bordered) {
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(1);
    }
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                    const QFont& font)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setFont(font);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->installEventFilter(new ButtonKeys(b));
    return b;
}

QLineEdit* inputBox(QWidget* parent, const char* name, const QRect& geometry, int maxLength,
                    Qt::Alignment align, const QFont& font)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geometry);
    e->setFont(font);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setAlignment(align);
    e->setTextMargins(0, 0, 0, 0);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, colors::Yellow);
    pal.setColor(QPalette::Text, colors::Black);
    e->setPalette(pal);
    return e;
}

QTextEdit* helpBox(QWidget* parent, const char* name, const QRect& geometry, bool verticalScrollBar,
                   std::function<void()> onKey)
{
    auto* t = new QTextEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(geometry);
    t->setFont(sansFont(8.25));
    t->setAcceptRichText(false);
    t->setReadOnly(true);
    t->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    t->setLineWrapMode(QTextEdit::WidgetWidth);
    t->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Base, colors::Cyan);
    pal.setColor(QPalette::Text, colors::Black);
    t->setPalette(pal);
    t->setContextMenuPolicy(Qt::NoContextMenu); // no Cut or Paste
    t->installEventFilter(new HelpKeyFilter(t, std::move(onKey)));
    t->setAcceptDrops(false);
    t->setAccessibleName(QStringLiteral("Help"));
    t->hide();
    return t;
}

void centreOver(QWidget& window, const QRect& area)
{
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

ScreenWindow::ScreenWindow(const QString& caption, const QRect& geometry, const QColor& background,
                           QWidget* parent, Role role)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(caption);
    setFixedSize(geometry.size());
    move(geometry.topLeft());
    setBackground(this, background);
    // Child buttons keep the platform's own button colours.
    QPalette pal = palette();
    pal.setColor(QPalette::Button, QApplication::palette().color(QPalette::Button));
    pal.setColor(QPalette::ButtonText, QApplication::palette().color(QPalette::ButtonText));
    setPalette(pal);
    setFont(sansFont(8.25));
    new FocusFrame(this);
    if (role == Role::Screen)
        giveFixedWindowHints(*this, WindowKind::Screen);
}

void ScreenWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing || !m_onClose) {
        event->accept();
        return;
    }
    // The window manager closed a window that has no close button: the screen's own exit
    // decides (it may ask first), so the close itself is refused.
    event->ignore();
    m_onClose();
}

} // namespace nb::ui
