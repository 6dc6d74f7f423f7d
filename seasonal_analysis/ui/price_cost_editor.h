#pragma once
// "Economic Editor": the price-cost table of the file read, treatment by treatment. Leaving a
// treatment (another one picked, OK, " Apply to ALL Treatments") stores what the dialog shows;
// Cancel drops only the treatment on screen.
#include "seasonal_analysis/core/economics/economics.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;

namespace lomeda::ui
{

class PriceCostEditor : public QDialog
{
    Q_OBJECT
public:
    explicit PriceCostEditor(QWidget *parent = nullptr);

    // Starts an edit of the table: the selector lists the names, treatment 1 is shown. The
    // table is changed in place as the user leaves treatments, and on OK.
    void begin(stats::PriceTable *table, const QStringList &treatmentNames);
    // Shows treatment t (1-based) as the table holds it.
    void showTreatment(int t);
    // Stores the dialog into treatment t (1-based).
    void storeTreatment(int t);
    // The distribution lists of a fresh load: grain price normal, the next seven fixed, the rest
    // ignored. Value boxes and table stay as they are.
    void setEconomicDefaults();
    // Asks, then stores the dialog into every treatment.
    void applyToAllTreatments();

    int currentTreatment() const { return m_current; }
    QComboBox *treatmentSelector() const { return m_selector; }
    QComboBox *distribution(int component) const { return m_distributions[size_t(component)]; }
    QLineEdit *valueBox(int component, int parameter) const
    {
        return m_values[size_t(component)][size_t(parameter)];
    }

    void accept() override;

private:
    void selectTreatment(int index);

    stats::PriceTable *m_table = nullptr;
    int m_current = 1;
    QComboBox *m_selector = nullptr;
    std::array<QComboBox *, stats::ComponentCount> m_distributions{};
    std::array<std::array<QLineEdit *, 3>, stats::ComponentCount> m_values{};
};

} // namespace lomeda::ui
