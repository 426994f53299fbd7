/*
 * Shows an HTML help file in a window with a find bar and remembers which section belongs to which
 * window. Construction builds the widgets, wires the shortcuts and loads the file; the first
 * scroll to the section waits for the show event. Searches run from the browser's text cursor, so
 * typing, Enter, F3 and the buttons all continue from the same place. The last scroll position set
 * by the code is kept, so a later resize can tell whether the reader has moved since.
 */
#include "platform/help_viewer.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace nb {

QImage HelpBrowser::picture(const QString& path, qreal pixelRatio)
{
    if (pixelRatio > 1.0) {
        const QFileInfo info(path);
        const QString sharp = info.dir().filePath(info.completeBaseName() + QStringLiteral("@2x.") + info.suffix());
        QImage image(sharp);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2.0);
            return image;
        }
    }
    return QImage(path);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        // Relative names are relative to the help file, as the browser resolves them.
        const QUrl resolved = source().resolved(name);
        // Anything that is not a local file, or that gives a null image, is left to the base
        // class.
        if (resolved.isLocalFile()) {
            const QImage image = picture(resolved.toLocalFile(), devicePixelRatioF());
            if (!image.isNull())
                return image;
        }
    }
    return QTextBrowser::loadResource(type, name);
}

namespace {

const char SectionProperty[] = "nbHelpSection";

} // namespace

void setHelpSection(QWidget& window, const QString& section)
{
    window.setProperty(SectionProperty, section);
}

// Climbs from window to owning window until one carries the property. An unset property reads as
// an invalid QVariant, so a window given an empty section still ends the climb there.
QString helpSection(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QVariant section = w->property(SectionProperty);
        if (section.isValid())
            return section.toString();
    }
    return {};
}

HelpViewer::HelpViewer(const QString& helpFilePath, const QString& section, QWidget* parent)
    : QWidget(parent, Qt::Window), m_section(section)
{
    // Closing destroys the viewer, so a pointer kept to it dangles after close() unless it is a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Numbrava Help"));

    m_browser = new HelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setAccessibleName(QStringLiteral("Help"));
    m_browser->setOpenExternalLinks(false);

    m_findBar = new QWidget(this);
    auto* findLabel = new QLabel(QStringLiteral("&Find:"), m_findBar);
    m_findBox = new QLineEdit(m_findBar);
    m_findBox->setObjectName(QStringLiteral("FindText"));
    findLabel->setBuddy(m_findBox);
    auto* previous = new QPushButton(QStringLiteral("&Previous"), m_findBar);
    auto* next = new QPushButton(QStringLiteral("&Next"), m_findBar);
    m_findStatus = new QLabel(m_findBar);
    auto* closeFind = new QPushButton(QStringLiteral("Close"), m_findBar);
    for (QPushButton* b : {previous, next, closeFind})
        b->setAutoDefault(false);
    auto* barLayout = new QHBoxLayout(m_findBar);
    barLayout->setContentsMargins(6, 4, 6, 4);
    barLayout->addWidget(findLabel);
    barLayout->addWidget(m_findBox, 1);
    barLayout->addWidget(previous);
    barLayout->addWidget(next);
    barLayout->addWidget(m_findStatus);
    barLayout->addWidget(closeFind);
    m_findBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_browser, 1);
    layout->addWidget(m_findBar);
    // Lets setFocus() on the viewer land in the text, where the arrow and page keys scroll.
    setFocusProxy(m_browser);

    connect(m_findBox, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    connect(m_findBox, &QLineEdit::textEdited, this, [this] {
        // Typing searches again from where the current match starts.
        QTextCursor cursor = m_browser->textCursor();
        // With "dr" selected at 10 to 12, typing "a" must search from 10; from 12 it would pass
        // over a "dra" that starts at 10.
        cursor.setPosition(cursor.selectionStart());
        m_browser->setTextCursor(cursor);
        if (m_findBox->text().isEmpty())
            showFound(true);
        else
            findNext(false);
    });
    connect(next, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(closeFind, &QPushButton::clicked, this, &HelpViewer::closeFindBar);

    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_Escape), [this] { escape(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { openFindBar(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] { findNext(false); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findNext(true); });
    // Shift+Enter in the find box goes back.
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_Return), [this] {
        // The shortcut is active in the whole window, so the focus test limits it to the find box.
        if (m_findBox->hasFocus())
            findNext(true);
    });

    const QFileInfo info(helpFilePath);
    // A missing, unreadable or non-file path leaves m_loaded false and the browser empty; the
    // caller has to check loaded() before showing the window.
    if (info.isFile() && info.isReadable()) {
        m_browser->setSearchPaths({info.absolutePath()});
        m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        m_loaded = true;
    }
}

void HelpViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scrollToSection();
}

// If the section was left at 840 and the bar still reads 840, the reader has not scrolled and the
// section is placed again; at 900 the text stays put. The value -1 means no section has been
// placed yet.
void HelpViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width wraps the text anew and moves the section.
    if (m_sectionScroll >= 0 && m_browser->verticalScrollBar()->value() == m_sectionScroll)
        scrollToSection();
}

void HelpViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The window manager hands the focus to whichever window it likes; the user asked from
    // this one.
    if (m_returnTo && m_returnTo->isVisible()) {
        // Read before the window is activated, so that the widget that had the focus there gets it
        // back. m_returnTo is a QPointer and turns null if that window has been deleted meanwhile.
        QWidget* focus = m_returnTo->focusWidget();
        m_returnTo->raise();
        m_returnTo->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void HelpViewer::scrollToSection()
{
    // Returning early keeps m_sectionScroll at -1, which also switches off the repositioning on
    // resize.
    if (m_section.isEmpty())
        return;
    m_browser->scrollToAnchor(m_section);
    m_sectionScroll = m_browser->verticalScrollBar()->value();
}

bool HelpViewer::findBarVisible() const
{
    // isHidden() looks at the bar's own state; isVisible() would be false as long as the help
    // window itself is not shown.
    return !m_findBar->isHidden();
}

void HelpViewer::openFindBar()
{
    m_findBar->show();
    m_findBox->setFocus(Qt::ShortcutFocusReason);
    m_findBox->selectAll();
}

void HelpViewer::closeFindBar()
{
    m_findBar->hide();
    // Clears the message and the colour of a failed search, so the bar opens neutral next time.
    showFound(true);
    m_browser->setFocus(Qt::OtherFocusReason);
}

void HelpViewer::escape()
{
    // The first Escape leaves the find box; from the text it closes the window.
    if (findBarVisible() && m_findBox->hasFocus())
        closeFindBar();
    else
        close();
}

// Searches from the cursor, then once more from the opposite end. If the only match is the one
// selected, the first pass fails, the second finds it again and the result is true. With no match
// at all the cursor stays at that end and the old selection is gone. Upper and lower case count as
// equal, as no case flag is set.
bool HelpViewer::findNext(bool backward)
{
    const QString text = m_findBox->text();
    if (text.isEmpty()) {
        openFindBar();
        return false;
    }
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = m_browser->find(text, flags);
    if (!found) {
        QTextCursor cursor = m_browser->textCursor();
        cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(cursor);
        found = m_browser->find(text, flags);
    }
    showFound(found);
    return found;
}

void HelpViewer::showFound(bool found)
{
    m_findStatus->setText(found ? QString() : QStringLiteral("Not found"));
    QPalette palette = m_findBox->palette();
    // The normal colour comes from the viewer's palette, since the box's own may still hold the
    // pink of an earlier failure.
    palette.setColor(QPalette::Base, found ? QWidget::palette().color(QPalette::Base) : QColor(0xFF, 0xC0, 0xC0));
    m_findBox->setPalette(palette);
}

} // namespace nb
