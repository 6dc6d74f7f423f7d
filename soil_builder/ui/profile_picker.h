#pragma once
// The profile picker: lists the open file's profiles ("description (ID)") and hands back the
// chosen identifier. Identifiers travel as item data, so a "(" in a description is harmless.
#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace firstfamily
{
class StringTable;
}

namespace druma::ui
{

class ProfilePicker : public QDialog
{
    Q_OBJECT
public:
    ProfilePicker(const QSqlDatabase &db, const QStringList &profileIds,
                  const firstfamily::StringTable &strings, QWidget *parent = nullptr);

    // The chosen identifier; empty after Cancel.
    QString chosenId() const { return m_chosen; }
    QListWidget *list() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void choose();
    void giveUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QListWidget *m_list;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QString m_chosen;
    QString m_noneChosenText;
};

} // namespace druma::ui
