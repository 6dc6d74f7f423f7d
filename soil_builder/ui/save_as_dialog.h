#pragma once
// The dialog in which Profile Save As names the profile: the institute code (fixed) and the
// profile's other eight characters. Choosing another profile's name asks before that profile
// is replaced.
#include "soil_builder/ui/program_state.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace firstfamily
{
class StringTable;
}

namespace druma::soildb
{
class SoilData;
}

namespace druma::ui
{

class SaveAsDialog : public QDialog
{
    Q_OBJECT
public:
    SaveAsDialog(ProgramState &state, soildb::SoilData &data,
                 const firstfamily::StringTable &strings, QWidget *parent = nullptr);
    QLabel *instituteLabel() const { return m_institute; }
    QLineEdit *nameBox() const { return m_name; }
    QLabel *helpLabel() const { return m_help; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void ok();
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    ProgramState &m_state;
    soildb::SoilData &m_data;
    QLabel *m_institute;
    QLineEdit *m_name;
    QLabel *m_help;
    QString m_overwriteText;
    QPushButton *m_ok, *m_cancel;
};

} // namespace druma::ui
