#pragma once

#include "platform/dates.h"
#include "platform/platform.h"
#include "platform/random_source.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class QFileDialog;

namespace nb {

class QtPrinterDevice;

// The real platform: Qt's message boxes, file dialogs, printer and clock.
class QtPlatform final : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    QString fileDialog(FileDialogKind kind, const QString& filter, const QString& presetName,
                       const QString& folder, QString* chosenFilter = nullptr) override;
    QString lastFolder(FileKind kind) const override;
    void rememberFolder(FileKind kind, const QString& folder) override;
    int runModal(QDialog& dialog) override;
    void beep() override;
    void setBusy(bool busy) override;
    bool isBusy() const override { return m_busy; }
    void pause(int milliseconds) override;
    const DateService& dates() const override { return m_dates; }
    RandomSource& random() override { return m_random; }
    PrintDevice& printer() override;
    bool choosePrinter() override;
    bool showHelp(const QString& helpFilePath, const QString& section) override;
    QString programDir() const override { return m_programDir; }
    QString dataFile(const QString& name) const override;
    QString programStateFile() const override { return stateFilePath(); }

    // The window that covers the program's area (the backdrop): message boxes stand
    // centred on it. Without one, the main screens' frame.
    void setProgramArea(QWidget* area);
    QRect programArea() const;
    // The window a message box or dialog stands over: the modal or active window, else the
    // window last in use, else the program's area.
    QWidget* ownerWindow() const;

    // "Description (*.ext)|*.ext" -> "Description (*.ext)".
    static QString qtFilter(const QString& filter);
    // Sets up the open or save dialog: the filter, the preset name in the starting folder,
    // no overwrite question, an open dialog that hands back a missing file's name for the
    // loader to report, and the folder of the sample files in the side bar.
    static void configureFileDialog(QFileDialog& dialog, FileDialogKind kind, const QString& filter,
                                    const QString& presetName, const QString& folder = QString(),
                                    const QString& samplesFolder = QString());
    // Takes the samples' folder that configureFileDialog added back out of the side bar.
    // Qt's dialog saves its side bar, as it closes, into the file-dialog configuration every
    // Qt program shares, and the folder belongs to this copy of the program only.
    static void restoreSharedSidebar(QFileDialog& dialog);
    // The program's own state (the last folders): a small settings file in the user's
    // configuration folder.
    static QString stateFilePath();
    // The user's documents folder, or home when there is none.
    static QString defaultFolder();
    // The executable's folder when writable and not an installed copy, else the user's
    // data folder (created).
    static QString findProgramDir();

protected:
    Answer showMessage(const QString& text, const QString& title, Buttons buttons, Icon icon) override;

private:
    DateService m_dates;
    TimerRandom m_random;
    std::unique_ptr<QtPrinterDevice> m_printer;
    QString m_programDir;
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_lastActive;
    QMetaObject::Connection m_focusWatch; // keeps m_lastActive
    bool m_busy = false;
};

} // namespace nb
