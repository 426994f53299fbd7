#pragma once

#include <QImage>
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

// The program's help window: the HTML help file, maximised. Escape and Ctrl+W close it;
// Ctrl+F opens a find bar (Enter or F3 finds the next match, Shift the previous one).
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& helpFilePath, QWidget* parent = nullptr);
    bool loaded() const { return m_loaded; }

    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* findBox() const { return m_findBox; }
    bool findBarVisible() const;

    void openFindBar();
    // Finds the find box's text after (or before) the selection, wrapping round the
    // document's end. False when the text is nowhere in it.
    bool findNext(bool backward = false);

private:
    void escape();
    void closeFindBar();
    void showFound(bool found);

    HelpBrowser* m_browser = nullptr;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_findBox = nullptr;
    QLabel* m_findStatus = nullptr;
    bool m_loaded = false;
};

} // namespace nb
