#pragma once

#include <QTextBrowser>

namespace nb {

// The program's help viewer: a maximised window showing the HTML help file.
class HelpViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& helpFilePath, QWidget* parent = nullptr);
    bool loaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};

} // namespace nb
