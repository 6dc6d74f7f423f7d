#pragma once
// The builder's small modal notices: the new-file and refresh notices (with their "Don't show
// this message again." box, which turns the notice off through its file in the program folder)
// and the save-before-refresh window.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace ostrel::ui
{

class NoticeWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Kind {
        NewFile,          // Close only
        Refresh,          // OK and Cancel
        SaveBeforeRefresh // "&Save and Refresh" and "Ca&ncel", no box
    };
    // `noticeFile`: the file the box turns off (DontShowNew.txt or DontShowOption.txt).
    NoticeWindow(Kind kind, QString noticeFile, QWidget *parent = nullptr);

    QCheckBox *dontShowBox() const { return m_dontShow; }
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void acceptNotice();

    Kind m_kind;
    QString m_noticeFile;
    QCheckBox *m_dontShow = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace ostrel::ui
