#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nb {

class Platform;
class SetupBox;
struct SharedState;

// The game for new databases as Personalize offers it. The caller fills it from the games
// and keeps the choice where the database screen reads it; Personal.Lot never holds it.
struct GameChoiceList {
    QStringList names; // the choices; the first is the classic database of the boxes
    QString current;   // the choice kept now (added to the list when it is not there)
    // Keeps a new choice; false with the reason when it could not be kept.
    std::function<bool(const QString& choice, QString* error)> keep;
};

// The Personalize screen: edits the five settings and writes Personal.Lot on exit; with
// a game choice, also the game new databases start with (the boxes stay the Classic
// game's).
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
    QComboBox* gameBox() const { return m_game; }

    // Shows the game choice under the name box; kept on exit when it changed.
    void setGameChoice(const GameChoiceList& choice);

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
    QComboBox* m_game = nullptr;
    GameChoiceList m_gameChoice;
    bool m_done = false;
};

} // namespace nb
