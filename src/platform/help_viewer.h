#pragma once

#include <QImage>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace nb {

// The browser of the help window: pictures come at the screen's pixel density when a
// sharper copy (`name@2x.png`) lies beside the picture.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;

    // The picture at `path` for a screen of `pixelRatio`: its @2x copy, marked as such,
    // where the ratio is above 1 and the copy exists; otherwise the picture itself.
    static QImage picture(const QString& path, qreal pixelRatio);
};

// The part of the help file that F1 opens on `window` and on the windows it owns (its
// message boxes and dialogs): the id of a heading in the help file.
void setHelpSection(QWidget& window, const QString& section);
// The section of the window `widget` is in, or of the nearest window owning that one; empty
// (the top of the help) when none has one.
QString helpSection(const QWidget* widget);

// The program's help window: the HTML help file, maximised, opened at `section` (the id of
// a heading; the top when empty). Escape and Ctrl+W close it; Ctrl+F opens a find bar
// (Enter or F3 finds the next match, Shift the previous one).
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& helpFilePath, const QString& section = QString(), QWidget* parent = nullptr);
    bool loaded() const { return m_loaded; }
    // The window the help was asked from: it has the focus again once the help closes.
    void returnFocusTo(QWidget* window) { m_returnTo = window; }

    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* findBox() const { return m_findBox; }
    bool findBarVisible() const;

    void openFindBar();
    // Finds the find box's text after (or before) the selection, wrapping round the
    // document's end. False when the text is nowhere in it.
    bool findNext(bool backward = false);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void scrollToSection();
    void escape();
    void closeFindBar();
    void showFound(bool found);

    HelpBrowser* m_browser = nullptr;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_findBox = nullptr;
    QLabel* m_findStatus = nullptr;
    QString m_section;
    // Where scrollToSection left the text; the window manager's resizes keep the section
    // at the top until the user scrolls.
    int m_sectionScroll = -1;
    QPointer<QWidget> m_returnTo;
    bool m_loaded = false;
};

} // namespace nb
