#pragma once
// "Fields": the experiment's field levels. The level list picks the level the pages show; each
// box, list and pick is written into the level as it is left, Add copies a level under a new
// field ID, Delete removes a level no treatment uses, and Cancel puts back the fields and the
// initial-condition soils as they were when the window opened.
#include "experiment_builder/ui/section_editor.h"

#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace firstfamily
{
class BoxValidator;
}

namespace ostrel::ui
{

class FieldEditor : public SectionEditor
{
    Q_OBJECT
public:
    explicit FieldEditor(MainWindow &main, QWidget *parent = nullptr);

    QTableWidget *levelList() const { return m_list; }
    QTabWidget *pages() const { return m_pages; }
    // The box of a column of Fields ("FLDNAM", "XCRD", ...), null for the lists.
    QLineEdit *box(const QString &column) const { return m_boxes.value(column); }
    QLineEdit *stationCodeBox() const { return m_stationCode; }
    QComboBox *stationNameList() const { return m_stationName; }
    QComboBox *stationCodeList() const { return m_stationCodes; }
    QComboBox *soilNameList() const { return m_soilName; }
    QComboBox *soilIdList() const { return m_soilId; }
    QComboBox *codeList(const QString &column) const { return m_codeLists.value(column); }
    QLabel *levelLabel() const { return m_levelLabel; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *nextButton() const { return m_next; }
    void selectLevel(int level);

public slots:
    void add();
    void remove();
    void ok() override;
    void cancel() override;
    void next();

protected:
    void closedFromOutside() override;
    bool showsHomeAfterClose() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refillList(int select = 0);
    void showLevel(int level);
    void boxLeft(const QString &column);
    void storeEditedBoxes();
    void stationNameChosen(const QString &name);
    void stationCodeChosen(const QString &code);
    void soilNameChosen(const QString &name);
    void soilIdChosen(const QString &id);
    void store(const QString &column, const QVariant &value);
    bool checksPass();

    firstfamily::BoxValidator *m_validator;
    QTableWidget *m_list;
    QTabWidget *m_pages;
    QLabel *m_levelLabel;
    QLabel *m_locationLevelLabel;
    QHash<QString, QLineEdit *> m_boxes;
    QHash<QString, QComboBox *> m_codeLists;
    QComboBox *m_stationName;
    QComboBox *m_stationCodes;
    QLineEdit *m_stationCode;
    QComboBox *m_soilName;
    QComboBox *m_soilId;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_next;
};

} // namespace ostrel::ui
