#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace nb {

class Platform;
struct SharedState;

// The record-number dialog of Correct Record. OK leaves the number typed (leading number,
// empty = 0) in CorrectRecNo; Cancel, Escape or closing the window leaves 0.
class RecordNumberDialog : public QDialog {
    Q_OBJECT
public:
    RecordNumberDialog(SharedState& state, Platform& platform, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

    QLineEdit* curVal() const { return m_curVal; }


private:
    SharedState& m_state;
    Platform& m_platform;
    QLineEdit* m_curVal = nullptr;
    QPushButton* m_accept = nullptr;
};

} // namespace nb
