#include "platform/qt_platform.h"

#include "platform/help_viewer.h"
#include "platform/program_paths.h"
#include "platform/qt_printer.h"
#include "platform/ui_kit.h"
#include "platform/window_hints.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtMath>

namespace nb {

QtPlatform::QtPlatform() : m_dates(QLocale::system()), m_programDir(findProgramDir())
{
    m_dates.followClock(); // a program left running past midnight dates by the new day
    if (qApp) {
        // The screen in use: dialogs and message boxes are modal while they stand, and the
        // help window is no screen.
        m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, qApp, [this](QWidget*, QWidget* now) {
            QWidget* window = now ? now->window() : nullptr;
            if (window && !qobject_cast<QDialog*>(window) && !qobject_cast<HelpViewer*>(window))
                m_lastActive = window;
        });
    }
}

QtPlatform::~QtPlatform()
{
    QObject::disconnect(m_focusWatch);
}

namespace {

// The side-bar place configureFileDialog added to a dialog.
const char AddedSidebarPlace[] = "nbAddedSidebarPlace";

// A message box centred on the program's area. A box raised just after its screen was
// hidden has no window to stand over, and the window manager would put it anywhere.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(const QRect& area, QWidget* parent) : QMessageBox(parent), m_area(area) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        // An underscore is drawn below the font's descent: a last line of them (the About
        // box's rule) fell outside the text's label at some scales and was not drawn.
        if (auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            const QFontMetricsF metrics(text->font());
            const qreal below = metrics.boundingRect(QLatin1Char('_')).bottom() - metrics.descent();
            text->setContentsMargins(0, 0, 0, qMax(1, qCeil(below) + 1));
        }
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

QWidget* QtPlatform::ownerWindow() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // Just after a message box closed, no window is active until the window manager hands
    // the focus back: the screen the user was in before.
    if (m_lastActive && m_lastActive->isVisible())
        return m_lastActive;
    return m_area && m_area->isVisible() ? m_area.data() : nullptr;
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
    CentredMessageBox box(programArea(), ownerWindow());
    ui::giveFixedWindowHints(box, ui::WindowKind::Dialog);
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
        if (!places.contains(samples)) {
            places.append(samples);
            dialog.setSidebarUrls(places);
            dialog.setProperty(AddedSidebarPlace, samples);
        }
    }
    if (!presetName.isEmpty())
        dialog.selectFile(presetName);
}

void QtPlatform::restoreSharedSidebar(QFileDialog& dialog)
{
    const QUrl added = dialog.property(AddedSidebarPlace).toUrl();
    if (added.isEmpty())
        return;
    QList<QUrl> places = dialog.sidebarUrls();
    places.removeAll(added);
    dialog.setSidebarUrls(places);
    dialog.setProperty(AddedSidebarPlace, QVariant());
}

namespace {

QString folderKey(FileKind kind)
{
    switch (kind) {
    case FileKind::Draws:
        return QStringLiteral("folders/draws");
    case FileKind::Ledger:
        return QStringLiteral("folders/ledger");
    case FileKind::Wheels:
        break;
    }
    return QStringLiteral("folders/wheels");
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
                               const QString& folder, QString* chosenFilter)
{
    // The small chooser window stands over the program while the dialog runs, at its
    // place in the program's frame wherever the user moved the program.
    QWidget* program = m_area && m_area->isVisible() ? m_area.data() : nullptr;
    QWidget holder(program, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    holder.setWindowTitle(QStringLiteral("Directories - Folders"));
    const QRect place = ui::tw(2115, 2040, 5400, 2865);
    const QPoint programAt = program ? program->geometry().topLeft() : ui::mainScreenGeometry().topLeft();
    holder.setFixedSize(place.size());
    holder.move(place.topLeft() + programAt - ui::mainScreenGeometry().topLeft());
    setHelpSection(holder, QStringLiteral("files"));
    ui::giveFixedWindowHints(holder, ui::WindowKind::Screen);
    holder.show();

    // Over a modal window (the Wheel window) the dialog must be its child: the window
    // manager keeps a modal window above any other window of the program.
    QWidget* modal = QApplication::activeModalWidget();
    QFileDialog dialog(modal ? modal : &holder);
    const QString sample = dataFile(QStringLiteral("Sample.LTO"));
    configureFileDialog(dialog, kind, filter, presetName, folder,
                        sample.isEmpty() ? QString() : QFileInfo(sample).absolutePath());
    ui::centreOver(dialog, programArea());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    restoreSharedSidebar(dialog);
    if (!accepted)
        return {};
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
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
    return m_printer->choosePrinter(ownerWindow(), programArea());
}

bool QtPlatform::showHelp(const QString& helpFilePath, const QString& section)
{
    QWidget* asking = ownerWindow();
    // Over a modal window (Personalize) the help window must belong to it, or the modal
    // window would block it.
    auto* viewer = new HelpViewer(helpFilePath, section, QApplication::activeModalWidget());
    if (!viewer->loaded()) {
        delete viewer;
        return false;
    }
    viewer->returnFocusTo(asking);
    // Without a window manager showMaximized() alone leaves the window at its small
    // default size; the screen's whole working area is the same thing.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        viewer->setGeometry(screen->availableGeometry());
    viewer->showMaximized();
    // Over the program's window, beside the screens: a click on either brings it to the
    // front, and it goes down and up with the program.
    if (m_area) {
        QPointer<QWidget> shown(viewer);
        QPointer<QWidget> program(m_area);
        QTimer::singleShot(0, viewer, [shown, program] {
            if (shown && program)
                ui::markTransientFor(*shown, *program);
        });
    }
    viewer->raise();
    viewer->activateWindow();
    viewer->setFocus();
    return true;
}

QString QtPlatform::findProgramDir()
{
    const ProgramFolderFacts facts = programFolderFacts(QCoreApplication::applicationDirPath());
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
