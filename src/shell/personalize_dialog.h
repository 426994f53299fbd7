#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace nb {

class Platform;
class SetupBox;
struct SharedState;

// The Personalize screen: edits the five settings and writes Personal.Lot on exit.
class PersonalizeDialog : public QDialog {
    Q_OBJECT
public:
    PersonalizeDialog(SharedState& state, Platform& platform, QWidget* parent = nullptr);

    QLineEdit* numChoicesBox() const { return m_numChoices; }
    QLineEdit* hiNumBox() const { return m_hiNum; }
    QLineEdit* numLinesBox() const { return m_numLines; }
    QLineEdit* symbolBox() const { return m_sy; }
    QLineEdit* nameBox() const { return m_myName; }
    QPushButton* exitButton() const { return m_exit; }

    void exitFonts(); // ExitFonts: store, write, close

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Escape and the window manager's close act as Exit to Menu

private:
    SharedState& m_state;
    Platform& m_platform;
    QLineEdit* m_numChoices = nullptr;
    QLineEdit* m_hiNum = nullptr;
    QLineEdit* m_numLines = nullptr;
    QLineEdit* m_sy = nullptr;
    QLineEdit* m_myName = nullptr;
    QPushButton* m_exit = nullptr;
    bool m_done = false;
};

} // namespace nb
