#pragma once
// The "Residue" page of the initial-conditions editor: the shown level's measurement date, the
// years of weather, the previous crop with its root and nodule weights, the rhizobia, the water
// table, the crop residue with its nitrogen and phosphorus and its incorporation. Each box is
// checked when left and written into the level at once.
#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace firstfamily
{
class BoxValidator;
}

namespace ostrel::ui
{

class NumberBoxes;

class ICResiduePage : public QWidget
{
    Q_OBJECT
public:
    using Report = std::function<void(const QString &message)>;
    ICResiduePage(QSqlDatabase db, firstfamily::BoxValidator *validator, const QString &pattern,
                  Report report, QWidget *parent = nullptr);
    ~ICResiduePage() override;

    QLineEdit *dateBox() const { return m_date; }
    QListWidget *yearList() const { return m_years; }
    QComboBox *previousCropList() const { return m_crop; }
    QLabel *levelLabel() const { return m_levelLabel; }
    // The box of a column of InitialConditions ("ICRES", "EFINOC", ...).
    QLineEdit *box(const QString &column) const;
    // Shows a level's values (not its date, which the editor keeps in step on both pages).
    void showLevel(int level);
    // The boxes edited since they were shown, stored as leaving them would.
    void storeEdited();

private:
    void store(const QString &column, const QVariant &value);

    QSqlDatabase m_db;
    Report m_report;
    NumberBoxes *m_boxes;
    int m_level = 0;
    QLabel *m_levelLabel;
    QLineEdit *m_date;
    QListWidget *m_years;
    QComboBox *m_crop;
};

} // namespace ostrel::ui
