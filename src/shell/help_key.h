#pragma once

#include <QObject>

namespace nb {

class Platform;

// F1 on any of the program's windows opens the program's help file at the section of that
// window (setHelpSection). Installed once on the application; the help window itself keeps
// F1 for nothing.
class HelpKey : public QObject {
    Q_OBJECT
public:
    explicit HelpKey(Platform& platform, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform& m_platform;
};

} // namespace nb
