#pragma once
// The small windows the section editors share: the level-in-use warning, the warning box with
// one of its texts, and the notes editor of the experiment.
#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace ostrel::ui
{

// "Deletion Warning": the level cannot be deleted while these treatments use it.
class LevelInUseWindow : public QDialog
{
    Q_OBJECT
public:
    LevelInUseWindow(const QString &levelKind, const QList<int> &treatments,
                     QWidget *parent = nullptr);
    QListWidget *treatmentList() const { return m_list; }
    QString levelKind() const;

private:
    QListWidget *m_list;
    QLabel *m_kind;
};

// "Warning!" with one of its texts. OK sets DateWarningShown, which the initial-conditions
// editor reads and clears.
class WarningWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Text {
        Percentage, // "Percentage can be only between 0 and 100."
        SelectLevel // "Select a level you want to delete."
    };
    explicit WarningWindow(Text text, QWidget *parent = nullptr);
    QString shownText() const;
    QPushButton *okButton() const { return m_ok; }

    static bool dateWarningShown();
    static void clearDateWarningShown();

private:
    QLabel *m_text;
    QPushButton *m_ok;
};

// "Additional Information": the experiment's notes. OK (Ctrl+O) keeps the typed text, Cancel
// (Ctrl+N, Esc) puts the old text back; closing it any other way keeps the text, as OK does.
class NotesWindow : public QWidget
{
    Q_OBJECT
public:
    // `notes` is the experiment's notes text; it must outlive the window.
    NotesWindow(QString &notes, QWidget *parent = nullptr);
    QPlainTextEdit *textBox() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void keep();
    void restore();

    QString &m_notes;
    QString m_old;
    bool m_closedByButton = false;
    QPlainTextEdit *m_text;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace ostrel::ui
