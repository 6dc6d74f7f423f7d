#pragma once
// The suite's own read-only text viewer: the last way to show a text file when no editor is set
// and the desktop has no program for it. Monospace, line numbers, Find; CR LF and lone CR are
// shown as line ends.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace toolcommon
{

class TextViewer : public QDialog
{
    Q_OBJECT
public:
    explicit TextViewer(QWidget *parent = nullptr);

    // Shows a file's text; false (and the viewer unchanged) when it cannot be read.
    bool load(const QString &path);
    QString path() const { return m_path; }
    QString text() const;
    // Selects the next occurrence of text after the cursor (wrapping once); false when none.
    bool findNext(const QString &text);

private:
    QPlainTextEdit *m_text = nullptr;
    QLineEdit *m_find = nullptr;
    QString m_path;
};

// Opens one of the suite's viewers (a dialog with load(path)) on path, not modal, deleted when
// closed; null when the file cannot be read.
template <class Viewer> Viewer *openViewer(QWidget *parent, const QString &path)
{
    auto *viewer = new Viewer(parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->load(path)) {
        delete viewer;
        return nullptr;
    }
    viewer->show();
    viewer->raise();
    return viewer;
}

// The text of a file's bytes with every CR LF and lone CR made a line end.
QString textWithLineEnds(const QByteArray &bytes);

} // namespace toolcommon
