#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace nb {

class DateService;
class RandomSource;
class PrintDevice;

// YesNoDefaultNo: a question whose Yes destroys data, so that Enter alone answers No.
enum class Buttons { Ok, YesNo, YesNoDefaultNo };
enum class Icon { None, Information };
enum class Answer { Ok, Yes, No };
enum class FileDialogKind { Open, Save };
enum class FileKind { Draws, Ledger, Wheels };

// Everything the program needs from the desktop. The real implementation is
// QtPlatform; tests use FakePlatform (tests/support).
class Platform {
public:
    virtual ~Platform() = default;

    // A message box with exactly this text and title; returns the button pressed.
    Answer message(const QString& text, const QString& title, Buttons buttons = Buttons::Ok,
                   Icon icon = Icon::None)
    {
        ++s_messagesShown;
        return showMessage(text, title, buttons, icon);
    }
    // How many message boxes have been shown in this process. An accelerator compares it
    // around its move of the focus: a message raised by the box being left stops the
    // press, as the box takes a mouse click away.
    static int messagesShown() { return s_messagesShown; }

    // An open or save dialog. `filter` is "Description (*.ext)|*.ext"; `presetName` is a
    // bare file name shown in the name field; the dialog starts in `folder`. Returns the
    // full path, or an empty string when the user cancelled or the dialog failed.
    // `chosenFilter`, when given, receives the description of the filter the user left
    // chosen ("Description (*.ext)").
    virtual QString fileDialog(FileDialogKind kind, const QString& filter, const QString& presetName,
                               const QString& folder, QString* chosenFilter = nullptr) = 0;

    // Where a file dialog for this kind of file starts: the folder of the last such file
    // opened or saved, remembered across runs in the program's own state file (never in
    // Personal.Lot); at first the user's documents folder, or home when there is none.
    virtual QString lastFolder(FileKind kind) const = 0;
    virtual void rememberFolder(FileKind kind, const QString& folder) = 0;

    // Runs a modal window nested in the caller and returns its result code.
    virtual int runModal(QDialog& dialog) = 0;

    virtual void beep() = 0;

    // The hourglass. A property, not a stack: setBusy(false) always restores the arrow.
    virtual void setBusy(bool busy) = 0;
    virtual bool isBusy() const = 0;

    // A fixed-length pause that handles no input (the ball animation).
    virtual void pause(int milliseconds) = 0;

    virtual const DateService& dates() const = 0;
    virtual RandomSource& random() = 0;

    // The one printer device of the program.
    virtual PrintDevice& printer() = 0;

    // Asked once the user agreed to print: with a printer installed, the system print
    // dialog (printer, pages, copies, a PDF file) sets up the next printout. False when
    // the user cancelled it; nothing is to be printed then. Without a printer, true.
    virtual bool choosePrinter() = 0;

    // Shows the help file in the program's help viewer, in front and without waiting, at
    // `section` (the id of one of its headings; the top when empty). False when it could
    // not be shown.
    virtual bool showHelp(const QString& helpFilePath, const QString& section) = 0;

    // Where Personal.Lot lives: the executable's folder when writable, else the user's
    // data folder.
    virtual QString programDir() const = 0;

    // Full path of a shipped data file (help, samples): beside the executable or in the
    // installed data folder. Empty when not found.
    virtual QString dataFile(const QString& name) const = 0;

    // The program's own settings file (last folders, the player's own games, the game
    // chosen for new databases); never Personal.Lot.
    virtual QString programStateFile() const = 0;

protected:
    virtual Answer showMessage(const QString& text, const QString& title, Buttons buttons, Icon icon) = 0;

private:
    inline static int s_messagesShown = 0;
};

} // namespace nb
