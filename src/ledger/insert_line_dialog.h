#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nb {

class Platform;
struct SharedState;

// The investment tracker's "Insert blank line" dialog. It offers InvDlgLine in its
// prompt; OK leaves the text typed in InvDlgValue, Cancel, Escape or closing the window
// leaves the empty text.
class InsertLineDialog : public QDialog {
    Q_OBJECT
public:
    InsertLineDialog(SharedState& state, Platform& platform, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    QLineEdit* curVal() const { return m_curVal; }
    QLabel* prompt() const { return m_prompt; }


private:
    SharedState& m_state;
    Platform& m_platform;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_curVal = nullptr;
    QPushButton* m_accept = nullptr;
};

} // namespace nb
