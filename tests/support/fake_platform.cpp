/*
 * Plays the user, the printer and the random source for tests without opening a dialog or
 * printing. Requests are recorded first, then answered from queues that tests fill beforehand,
 * with a fixed fallback once a queue is empty. Printed text is gathered page by page and moves to
 * the finished jobs when the job ends.
 */
#include "support/fake_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nb::test {

void CapturePrinter::printWindow(QWidget&)
{
    ++windowPrints;
}

QStringList CapturePrinter::allLines() const
{
    QStringList all;
    for (const QStringList& page : lastJob())
        all += page;
    return all;
}

bool CapturePrinter::beginJob()
{
    if (failToStart)
        return false;
    // A job starts with one empty page, because renderLine() appends to the last page and needs
    // one to exist.
    pages = {QStringList{}};
    return true;
}

void CapturePrinter::renderLine(const QString& line)
{
    pages.last().append(line);
}

void CapturePrinter::renderPageBreak()
{
    pages.append(QStringList{});
}

void CapturePrinter::finishJob()
{
    jobs.append(pages);
    pages.clear();
}

double FakeRandom::next()
{
    if (!script.empty()) {
        double v = script.front();
        script.pop_front();
        return v;
    }
    // Scripted values do not advance the generator, so its seeded sequence starts from the
    // beginning once the script runs out.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_gen);
}

// The locale and date are fixed, so results do not depend on the machine or the day.
FakePlatform::FakePlatform()
    : dataDir(QStringLiteral(NB_SOURCE_DATA)),
      dateService(QLocale(QLocale::English, QLocale::UnitedStates), QDate(2026, 12, 20))
{
}

Answer FakePlatform::showMessage(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    RecordedMessage m{text, title, buttons, icon};
    messages.append(m);
    // Called before `answers` is read, so the callback can still queue the reply to this very
    // message.
    if (onMessage)
        onMessage(m);
    // An Ok box uses up no entry of `answers`.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (answers.empty())
        return defaultAnswer;
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

QStringList FakePlatform::messageTexts() const
{
    QStringList texts;
    for (const RecordedMessage& m : messages)
        texts.append(m.text);
    return texts;
}

QString FakePlatform::fileDialog(FileDialogKind kind, const QString& filter, const QString& presetName,
                                 const QString& folder, QString* chosenFilter)
{
    fileRequests.append({kind, filter, presetName, folder});
    QString chosen = filter.section(QLatin1Char('|'), 0, 0);
    if (!chosenFilters.empty()) {
        // An entry is used up by each call, even one that is cancelled or passes no
        // `chosenFilter`.
        chosen = chosenFilters.front();
        chosenFilters.pop_front();
    }
    if (chosenFilter)
        *chosenFilter = chosen;
    if (filePaths.empty())
        return {};
    QString p = filePaths.front();
    filePaths.pop_front();
    return p;
}

int FakePlatform::runModal(QDialog& dialog)
{
    ++modalRuns;
    return modalScript ? modalScript(dialog) : 0;
}

QString FakePlatform::dataFile(const QString& name) const
{
    QFileInfo fi(QDir(dataDir).filePath(name));
    return fi.exists() ? fi.absoluteFilePath() : QString();
}

QByteArray FakePlatform::settingsFileBytes() const
{
    QFile f(settingsPath());
    // A file that cannot be opened gives the same empty result as a missing one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool FakePlatform::writeSettingsFile(const QByteArray& bytes) const
{
    QFile f(settingsPath());
    // Replaces the old content; a short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace nb::test
