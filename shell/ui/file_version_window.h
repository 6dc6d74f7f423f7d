#pragma once
// "File Version Information": the version data block of a program file (its fixed information,
// the string table of a chosen translation) and the file's size and date. Files are named in
// the box, chosen with the browse button, or dropped on the window.
#include "tool_common/core/version_block.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QMimeData;
class QLineEdit;
class QTreeWidget;

namespace toolcommon
{
class Desktop;
}

namespace shell
{

class FileVersionWindow : public QDialog
{
    Q_OBJECT
public:
    // desktop: the shell's launcher, which asks for the file.
    explicit FileVersionWindow(toolcommon::Desktop &desktop, QWidget *parent = nullptr);

    // Shows the file's information. Interactive: the window is shown modally (through
    // showWindow when set) and a file without a block is reported; otherwise the lists are
    // filled without showing the window. Returns what the lists hold when it closes.
    toolcommon::FileVersionSummary Setup(const QString &fileName, bool interactive);

    QLineEdit *fileNameBox() const { return m_fileName; }
    QTreeWidget *fixedList() const { return m_fixed; }
    QTreeWidget *stringList() const { return m_strings; }
    QTreeWidget *fileList() const { return m_file; }
    QComboBox *translationBox() const { return m_translations; }

    // Tests answer here instead of the modal loop.
    std::function<void(FileVersionWindow &)> showWindow;
    std::function<QString()> chooseFile;

    // Files dropped on the window: the first one's name goes into the box (the lists wait for
    // the button). False when the data names no local file.
    bool takeDroppedFiles(const QMimeData &data);

public slots:
    void showFileInformation(); // "Show File Information"
    void showTranslation();     // a translation chosen in the box

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    toolcommon::Desktop &m_desktop;
    void clearValues();
    void browse();
    QString value(QTreeWidget *list, const QString &label) const;

    QLineEdit *m_fileName = nullptr;
    QTreeWidget *m_fixed = nullptr;
    QTreeWidget *m_strings = nullptr;
    QTreeWidget *m_file = nullptr;
    QComboBox *m_translations = nullptr;
    std::optional<toolcommon::FileVersionData> m_data;
    bool m_interactive = true;
};

} // namespace shell
