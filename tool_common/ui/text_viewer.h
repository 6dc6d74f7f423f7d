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

    // Opens a viewer on path, not modal, deleted when closed; null when the file cannot be read.
    static TextViewer *open(QWidget *parent, const QString &path);

private:
    QPlainTextEdit *m_text = nullptr;
    QLineEdit *m_find = nullptr;
    QString m_path;
};

// The text of a file's bytes with every CR LF and lone CR made a line end.
QString textWithLineEnds(const QByteArray &bytes);

} // namespace toolcommon
