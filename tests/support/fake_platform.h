#pragma once

#include "platform/dates.h"
#include "platform/platform.h"
#include "platform/print_device.h"
#include "platform/random_source.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <random>

namespace nb::test {

// A printer that captures text: pages of lines, column c is character c.
class CapturePrinter : public PrintDevice {
public:
    int textHeight(const QString&) override
    {
        ++textHeightQueries;
        return heightTwips;
    }
    void printWindow(QWidget& window) override;

    int heightTwips = 240;   // 0 makes the page length fall back to 50 lines
    int textHeightQueries = 0;
    bool failToStart = false; // beginJob() fails

    // Every finished job: its pages, each a list of lines.
    QList<QList<QStringList>> jobs;
    // Pages of the job in progress.
    QList<QStringList> pages;
    int windowPrints = 0;

    // The last finished job, or the one in progress when none finished.
    const QList<QStringList>& lastJob() const { return jobs.isEmpty() ? pages : jobs.last(); }
    // Every line of the last job, pages one after another.
    QStringList allLines() const;

protected:
    bool beginJob() override;
    void renderLine(const QString& line) override;
    void renderPageBreak() override;
    void finishJob() override;
};

// A random source that plays back values, then a seeded generator.
class FakeRandom : public RandomSource {
public:
    explicit FakeRandom(quint32 seed = 12345) : m_gen(seed) {}
    void reseed() override { ++reseeds; }
    double next() override;
    std::deque<double> script; // played first
    int reseeds = 0;

private:
    std::mt19937 m_gen;
};

struct RecordedMessage {
    QString text;
    QString title;
    Buttons buttons;
    Icon icon;
};

// Records every call; answers from scripts.
class FakePlatform : public Platform {
public:
    FakePlatform();

    QString fileDialog(FileDialogKind kind, const QString& filter, const QString& presetName,
                       const QString& folder, QString* chosenFilter = nullptr) override;
    QString lastFolder(FileKind kind) const override { return folders.value(kind, documentsDir()); }
    void rememberFolder(FileKind kind, const QString& folder) override { folders[kind] = folder; }
    QString documentsDir() const { return dir.filePath(QStringLiteral("Documents")); }
    QMap<FileKind, QString> folders; // the remembered last folders
    int runModal(QDialog& dialog) override;
    void beep() override { ++beeps; }
    void setBusy(bool busy) override
    {
        busyState = busy;
        busyHistory.append(busy);
    }
    bool isBusy() const override { return busyState; }
    void pause(int milliseconds) override
    {
        ++pauses;
        pausedMs += milliseconds;
        if (onPause)
            onPause();
    }
    const DateService& dates() const override { return dateService; }
    RandomSource& random() override { return rng; }
    PrintDevice& printer() override { return printerDevice; }
    bool choosePrinter() override
    {
        ++printDialogs;
        return printDialogResult;
    }
    bool showHelp(const QString& helpFilePath, const QString& section) override
    {
        helpShown.append(helpFilePath);
        helpSections.append(section);
        return helpResult;
    }
    QString programDir() const override { return dir.path(); }
    QString dataFile(const QString& name) const override;
    // In the program directory, so each test starts without own games or a chosen game.
    QString programStateFile() const override { return dir.filePath(QStringLiteral("numbrava.conf")); }
    // Personal.Lot in the program folder: its path, its bytes (empty when missing), and a
    // way to put one there.
    QString settingsPath() const { return dir.filePath(QStringLiteral("Personal.Lot")); }
    QByteArray settingsFileBytes() const;
    bool writeSettingsFile(const QByteArray& bytes) const;

    // Messages shown so far.
    QList<RecordedMessage> messages;
    QStringList messageTexts() const;
    // Answers for YesNo boxes, in order; when empty the answer is `defaultAnswer`.
    std::deque<Answer> answers;
    Answer defaultAnswer = Answer::No;
    // Called while a message box is "open" (before it returns).
    std::function<void(const RecordedMessage&)> onMessage;

    struct FileRequest {
        FileDialogKind kind;
        QString filter;
        QString presetName;
        QString folder;
    };
    QList<FileRequest> fileRequests;
    std::deque<QString> filePaths; // an empty string means Cancel; none left: Cancel
    std::deque<QString> chosenFilters; // the filter the user leaves chosen; none left: the first

    // Fills the dialog and presses its button; returns the result code. Without a
    // script the dialog counts as cancelled (0).
    std::function<int(QDialog&)> modalScript;
    int modalRuns = 0;

    int beeps = 0;
    bool busyState = false;
    QList<bool> busyHistory;
    int pauses = 0;
    int pausedMs = 0;
    std::function<void()> onPause;
    int printDialogs = 0;          // print dialogs opened
    bool printDialogResult = true; // false: the dialog was cancelled
    QStringList helpShown;
    QStringList helpSections; // the section each help opened at, empty for the top
    bool helpResult = true;

    QTemporaryDir dir; // the program directory
    QString dataDir;   // where dataFile() looks; defaults to the source tree's data/
    DateService dateService;
    FakeRandom rng;
    CapturePrinter printerDevice;

protected:
    Answer showMessage(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
};

} // namespace nb::test
