#include "platform/qt_platform.h"

#include "platform/help_viewer.h"
#include "platform/program_paths.h"
#include "platform/qt_printer.h"
#include "platform/ui_kit.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace nb {

QtPlatform::QtPlatform() : m_dates(QLocale::system()), m_programDir(findProgramDir())
{
    m_dates.followClock(); // a program left running past midnight dates by the new day
}

QtPlatform::~QtPlatform() = default;

namespace {

// A message box centred on the program's area. A box raised just after its screen was
// hidden has no window to stand over, and the window manager would put it anywhere.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(const QRect& area, QWidget* parent) : QMessageBox(parent), m_area(area) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // fixes the box's size
        move(m_area.center() - QPoint(width() / 2, height() / 2));
    }

private:
    QRect m_area;
};

} // namespace

void QtPlatform::setProgramArea(QWidget* area)
{
    m_area = area;
}

QRect QtPlatform::programArea() const
{
    if (m_area && m_area->isVisible())
        return m_area->frameGeometry();
    return ui::mainScreenGeometry();
}

Answer QtPlatform::showMessage(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    // Texts carry CR LF line breaks; the box wants plain LF.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QWidget* parent = QApplication::activeWindow();
    if (!parent && m_area && m_area->isVisible())
        parent = m_area;
    CentredMessageBox box(programArea(), parent);
    box.setIcon(icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon);
    box.setWindowTitle(title);
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
    }
    const int result = box.exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtPlatform::qtFilter(const QString& filter)
{
    // "Description (*.a)|*.a|Other (*.b *.c)|*.b;*.c": the descriptions name the patterns.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList shown;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        shown.append(parts[i]);
    return shown.join(QLatin1String(";;"));
}

void QtPlatform::configureFileDialog(QFileDialog& dialog, FileDialogKind kind, const QString& filter,
                                     const QString& presetName, const QString& folder,
                                     const QString& samplesFolder)
{
    // The side bar below belongs to Qt's own dialog; a desktop's native one has none to set.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(qtFilter(filter));
    // Both kinds take any name: a missing or unreadable file is the loader's to report.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(kind == FileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!samplesFolder.isEmpty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        const QUrl samples = QUrl::fromLocalFile(samplesFolder);
        if (!places.contains(samples))
            places.append(samples);
        dialog.setSidebarUrls(places);
    }
    if (!presetName.isEmpty())
        dialog.selectFile(presetName);
}

namespace {

QString folderKey(FileKind kind)
{
    return kind == FileKind::Draws ? QStringLiteral("folders/draws") : QStringLiteral("folders/ledger");
}

} // namespace

QString QtPlatform::stateFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("numbrava/numbrava.conf"));
}

QString QtPlatform::defaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString QtPlatform::lastFolder(FileKind kind) const
{
    const QSettings state(stateFilePath(), QSettings::IniFormat);
    const QString folder = state.value(folderKey(kind)).toString();
    // A folder removed since falls back to the first-use one.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : defaultFolder();
}

void QtPlatform::rememberFolder(FileKind kind, const QString& folder)
{
    // A state file that cannot be written only costs the user a click next time.
    QSettings state(stateFilePath(), QSettings::IniFormat);
    state.setValue(folderKey(kind), folder);
    state.sync();
}

QString QtPlatform::fileDialog(FileDialogKind kind, const QString& filter, const QString& presetName,
                               const QString& folder)
{
    // The small chooser window stands on screen while the dialog runs.
    QWidget holder(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    holder.setWindowTitle(QStringLiteral("Directories - Folders"));
    holder.setGeometry(ui::tw(2115, 2040, 5400, 2865));
    holder.show();

    QFileDialog dialog(&holder);
    const QString sample = dataFile(QStringLiteral("Sample.LTO"));
    configureFileDialog(dialog, kind, filter, presetName, folder,
                        sample.isEmpty() ? QString() : QFileInfo(sample).absolutePath());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : QDir::toNativeSeparators(files.first());
}

int QtPlatform::runModal(QDialog& dialog)
{
    return dialog.exec();
}

void QtPlatform::beep()
{
    QApplication::beep();
}

void QtPlatform::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtPlatform::pause(int milliseconds)
{
    // Deliberately no event processing: the animation handles no input while it runs.
    QThread::msleep(static_cast<unsigned long>(qMax(0, milliseconds)));
}

PrintDevice& QtPlatform::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QtPrinterDevice>([this](const QString& notice) {
            message(notice, QStringLiteral("Printer"), Buttons::Ok, Icon::Information);
        });
    }
    return *m_printer;
}

bool QtPlatform::choosePrinter()
{
    printer();
    return m_printer->choosePrinter(QApplication::activeWindow());
}

bool QtPlatform::showHelp(const QString& helpFilePath)
{
    // Over a modal window (Personalize) the help window must belong to it, or the modal
    // window would block it.
    auto* viewer = new HelpViewer(helpFilePath, QApplication::activeModalWidget());
    if (!viewer->loaded()) {
        delete viewer;
        return false;
    }
    // Without a window manager showMaximized() alone leaves the window at its small
    // default size; the screen's whole working area is the same thing.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        viewer->setGeometry(screen->availableGeometry());
    viewer->showMaximized();
    viewer->raise();
    viewer->activateWindow();
    viewer->setFocus();
    return true;
}

QString QtPlatform::findProgramDir()
{
    ProgramFolderFacts facts;
    facts.exeDir = QCoreApplication::applicationDirPath();
    const QFileInfo info(facts.exeDir);
    facts.installed = QFileInfo(QDir(facts.exeDir).filePath(QStringLiteral("../share/numbrava"))).isDir();
    facts.writable = info.isDir() && info.isWritable();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString chosen = chooseProgramDir(facts, data);
    if (chosen == data)
        QDir().mkpath(data);
    return chosen;
}

QString QtPlatform::dataFile(const QString& name) const
{
    const QString found = findDataFile(QCoreApplication::applicationDirPath(), name,
                                       [](const QString& path) { return QFileInfo::exists(path); });
    if (!found.isEmpty())
        return QFileInfo(found).absoluteFilePath();
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("numbrava/") + name);
}

} // namespace nb
