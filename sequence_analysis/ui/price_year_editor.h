#pragma once
// "Economic Editor" of the sequence program: the 13 prices of one treatment, year by year.
// Leaving a treatment or OK stores the grid; Cancel drops only the treatment on screen. A cell
// that holds no number is named, and keeps the treatment on screen and the window open.
#include "sequence_analysis/core/sequence_prices.h"

#include <QDialog>

class QComboBox;
class QTableWidget;

namespace zidador::ui
{

class PriceYearEditor : public QDialog
{
    Q_OBJECT
public:
    explicit PriceYearEditor(QWidget *parent = nullptr);

    void begin(SequencePrices *prices, const QStringList &treatmentNames);
    void showTreatment(int t); // 1-based
    // 1-based; false (nothing stored) when a cell holds no number, which is said and selected.
    bool storeTreatment(int t);
    // Asks, then copies the first year's column into every other year (the grid only).
    void applyToAllYears();

    int currentTreatment() const { return m_current; }
    QTableWidget *grid() const { return m_grid; }
    QComboBox *treatmentSelector() const { return m_selector; }
    void accept() override;

private:
    void selectTreatment(int index);
    SequencePrices *m_prices = nullptr;
    int m_current = 1;
    QTableWidget *m_grid;
    QComboBox *m_selector;
};

} // namespace zidador::ui
