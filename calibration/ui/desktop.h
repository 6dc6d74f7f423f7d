#pragma once
// What the calibration windows ask of the desktop: file and folder dialogs, starting programs,
// opening documents and links, showing dialogs. The standard parts go to the window's desktop
// service; tests replace each part.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QDialog;
class QWidget;

namespace toolcommon
{
class Desktop;
}

namespace calibration::ui
{

struct Desktop {
    // Save and open dialogs (title, folder or file, filter); empty when cancelled.
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)> saveFile;
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)> openFile;
    // The folder dialog "Select folder"; empty when cancelled.
    std::function<QString(QWidget *, const QString &)> chooseFolder;
    // A text from the user (caption, prompt); false when cancelled.
    std::function<bool(QWidget *, const QString &, const QString &, QString &)> askText;
    // Starts a program without waiting, by argument list, in a folder, with extra environment.
    std::function<bool(const QString &, const QStringList &, const QString &,
                       const QProcessEnvironment &)>
        start;
    // Hands a document, folder or link to the desktop.
    std::function<bool(const QUrl &)> openUrl;
    // Shows a file in the suite's own viewer; false when it cannot.
    std::function<bool(QWidget *, const QString &)> showInViewer;
    // Whether a program of that name runs.
    std::function<bool(const QString &)> isRunning;
    // Shows a modal dialog and returns its result.
    std::function<int(QDialog &)> showModal;
    // The print dialog and print command of File > Print: the printer chosen (false when
    // cancelled).
    std::function<bool(QString &)> choosePrinter;

    // The parts that go to service, which must outlive the set.
    static Desktop standard(toolcommon::Desktop &service);
    // Parts left unset take the standard ones.
    Desktop completed(toolcommon::Desktop &service) const;
};

// Opens a text file with the text editor of the settings; when none starts, the desktop's
// opener; when that fails too, the suite's own viewer; else a message naming the file.
void openTextFile(QWidget *parent, const Desktop &desktop, const QString &editor,
                  const QString &path);

} // namespace calibration::ui
