#pragma once
// "Simulation Options": the simulation-control levels of the experiment. A level shows in five
// pages (General, Options, Methods, Management with its five automatic-management panels, and
// Outputs); every box and list is written into the shown level as it is left or chosen. The
// management switches enable the values their kind of management uses, choosing
// evapotranspiration method Z brings photosynthesis method L along. Add copies a level in all
// its tables, Delete removes one no treatment uses, OK keeps the edits and Cancel puts the ten
// tables and the treatments' levels back as they were.
#include "experiment_builder/ui/section_editor.h"

#include "common/experiment_tables/simctl/sim_defaults.h"

#include <QHash>
#include <QStringList>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace firstfamily
{
class BoxValidator;
}

namespace ostrel::ui
{

class NumberBoxes;

class SimulationEditor : public SectionEditor
{
    Q_OBJECT
public:
    explicit SimulationEditor(MainWindow &main, QWidget *parent = nullptr);
    ~SimulationEditor() override;

    QTableWidget *levelList() const { return m_levels; }
    QTabWidget *pages() const { return m_pages; }
    QTabWidget *managementPages() const { return m_management; }
    // The box of a numeric column ("NYRS", "THETAC", ...), a date ("YRSIM", "PWDINF", "PWDINL",
    // "HLATE") or a text ("IOFF", "NEND").
    QLineEdit *box(const QString &column) const;
    // The choice list of a code column ("ISIMI", "MEEVP", "IIRRI", "IAME", ...).
    QComboBox *choice(const QString &column) const;
    // The control (or frame) of a value a management switch governs.
    QWidget *governed(const QString &column) const;
    QListWidget *yearList() const { return m_years; }
    // The "Level N" caption of a page (0 to 4).
    QLabel *levelLabel(int page) const { return m_levelLabels.value(page); }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    void selectLevel(int level);
    // Chooses the entry of a choice list whose code is `code`, as the user does.
    void chooseCode(const QString &column, const QString &code);

public slots:
    void addLevel();
    void deleteLevel();
    void ok() override;
    void cancel() override;

protected:
    void closedFromOutside() override;

private:
    // The start of the simulation, and the dates OK checks, in this order.
    static inline const QString kStartDate = QStringLiteral("YRSIM");
    static inline const QStringList kDateColumns{
        kStartDate, QStringLiteral("HLATE"), QStringLiteral("PWDINF"), QStringLiteral("PWDINL")};

    QComboBox *addChoice(const QString &column, int type, const QString &caption, int number,
                         QFormLayout *form, QWidget *parent);
    QLineEdit *addDateBox(const QString &column, const QString &caption, int number,
                          QFormLayout *form, QWidget *parent);
    QLineEdit *addTextBox(const QString &column, const QString &caption, int number,
                          QFormLayout *form, QWidget *parent);
    void refillLevels(int select = 0);
    void showLevel(int level);
    // A text box into the shown level when it differs from the stored text.
    void storeText(const QString &column);
    // The number and text boxes edited since they were shown, stored as leaving them would.
    void storeEditedBoxes();
    void applySwitch(const QString &switchColumn, const QString &code);
    void store(const QString &column, const QVariant &value);
    void chosen(const QString &column);
    // A date box's check: the message, or empty when it stands. A blank start date stands
    // only while the level has none stored.
    QString dateRefusal(const QString &column, const QString &text) const;
    // Writes a date box into the shown level when it holds a date that differs from the
    // stored one (a blank planting or harvest box stores -99).
    void storeDate(const QString &column);
    // The boxes hold what the level may take: no refused number, no refused date.
    bool boxesStand() const;
    // OK's steps: the four dates checked (the first refusal shown) and stored.
    bool takeDates();

    exptables::SimDefaults m_defaults;
    firstfamily::BoxValidator *m_validator;
    NumberBoxes *m_boxes;
    QString m_pattern;
    QHash<QString, QVariant> m_values; // the shown level's stored values
    QHash<QString, QLineEdit *> m_dates;
    QHash<QString, QLabel *> m_dateLabels;
    QHash<QString, QLineEdit *> m_texts;
    QHash<QString, QComboBox *> m_choices;
    QHash<QString, QList<QWidget *>> m_governed; // the widgets each governed column enables
    QHash<QString, QWidget *> m_tablePanels;     // the panel of each per-level table
    QList<QLabel *> m_levelLabels;
    QTableWidget *m_levels;
    QTabWidget *m_pages;
    QTabWidget *m_management;
    QListWidget *m_years;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace ostrel::ui
