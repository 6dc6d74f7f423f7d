#pragma once
// The control-file levels dialog: lists the levels of the model's simulation control file and
// writes the chosen one back as the current level.
#include <QDialog>

class QListWidget;

namespace toolcommon
{

class ControlLevelsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ControlLevelsDialog(QWidget *parent = nullptr);
    // The control file the dialog reads and writes.
    void setControlFile(const QString &path) { m_path = path; }
    QListWidget *levelList = nullptr;

public slots:
    void FormShow();
    void save(); // OK

protected:
    void showEvent(QShowEvent *event) override;

private:
    void levelChecked(int row);
    QString m_path;
    bool m_filling = false;
};

} // namespace toolcommon
