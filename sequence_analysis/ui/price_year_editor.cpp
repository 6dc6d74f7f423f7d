/*
 * Shows one treatment's prices as a grid, a row per component and a column per year, and turns the
 * grid's text back into numbers. begin takes the caller's prices and shows treatment 1; a choice
 * in the selector first stores the grid under the old number and then loads the new treatment, and
 * OK stores the one on screen. Both go by m_current, the 1-based number of the treatment being
 * edited, so a switch changes it only after the store has succeeded. Until then edits exist only
 * as cell text.
 */
#include "sequence_analysis/ui/price_year_editor.h"

#include "tool_common/analysis/page_parts.h"

#include "platform/numbers.h"
#include "tool_common/analysis/economic_editor_parts.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

namespace zidador::ui
{

namespace
{
// Grid cells are edited right-aligned, as the numbers stand. A cell takes what is typed, a
// letter too: a key dropped while typing would turn "1x0" into 10 unseen; the storing names a
// cell that holds no number instead.
class NumberDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    }
};
} // namespace

PriceYearEditor::PriceYearEditor(QWidget *parent) : QDialog(parent)
{
    analysis::ui::setUpDialog(this, QStringLiteral("priceYearEditor"),
                              QStringLiteral("Economic Editor"), QSize(694, 421));
    // The rows are fixed here, one per component; columns start at none because showTreatment sets
    // them from the years in the data.
    m_grid = analysis::ui::named(new QTableWidget(stats::ComponentCount, 0),
                                 QStringLiteral("priceGrid"));
    QStringList labels;
    for (const auto &c : stats::Components)
        labels << QString::fromLatin1(c.editorLabel);
    m_grid->setVerticalHeaderLabels(labels);
    m_grid->verticalHeader()->setMinimumWidth(170);
    // A view does not take ownership of its delegate, so the grid is made its parent and deletes
    // it.
    m_grid->setItemDelegate(new NumberDelegate(m_grid));
    const analysis::ui::EditorBar bar = analysis::ui::economicEditorBar(
        this, QStringLiteral(" Apply to ALL Years"), QStringLiteral("applyToAllYearsButton"));
    m_selector = bar.selector;
    // activated comes only from a choice by the user, so the setCurrentIndex in selectTreatment
    // does not start another switch.
    connect(m_selector, &QComboBox::activated, this, &PriceYearEditor::selectTreatment);
    connect(bar.applyAll, &QPushButton::clicked, this, &PriceYearEditor::applyToAllYears);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bar.layout);
}

void PriceYearEditor::begin(SequencePrices *prices, const QStringList &treatmentNames)
{
    // Only the pointer is kept: stores write straight into the caller's prices, which must live as
    // long as the editor works on them.
    m_prices = prices;
    analysis::ui::offerTreatments(m_selector, treatmentNames);
    m_current = 1;
    showTreatment(1);
}

void PriceYearEditor::showTreatment(int t)
{
    if (!m_prices || t < 1 || size_t(t) > m_prices->prices.size())
        return;
    const std::vector<Row> &years = m_prices->prices[size_t(t - 1)];
    m_grid->setColumnCount(int(years.size()));
    QStringList heads;
    // Headings count on from firstYear: 1990 with three years gives 1990, 1991 and 1992.
    for (size_t k = 0; k < years.size(); ++k)
        heads << QString::number(m_prices->firstYear + int(k));
    m_grid->setHorizontalHeaderLabels(heads);
    for (size_t k = 0; k < years.size(); ++k)
        for (int c = 0; c < stats::ComponentCount; ++c) {
            // This text is what storeTreatment reads back, so a stored price has two decimals:
            // 12.346 is shown and stored as 12.35.
            auto *item = new QTableWidgetItem(QString::asprintf("%8.2f", years[k][size_t(c)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(c, int(k), item);
        }
}

bool PriceYearEditor::storeTreatment(int t)
{
    // Having nothing to store counts as success, so that accept can still close the window.
    if (!m_prices || t < 1 || size_t(t) > m_prices->prices.size())
        return true;
    std::vector<Row> &years = m_prices->prices[size_t(t - 1)];
    const int shown = std::min(int(years.size()), m_grid->columnCount());
    // Every cell is read before any is stored: a cell that holds no number stores nothing of
    // the treatment, and is named and selected so that it can be mended.
    std::vector<Row> read(years.begin(), years.begin() + shown);
    for (int k = 0; k < shown; ++k)
        for (int c = 0; c < stats::ComponentCount; ++c) {
            // A cell with no item or only blanks is stored as 0.0, not reported.
            const QTableWidgetItem *item = m_grid->item(c, k);
            const QString text = item ? item->text().trimmed() : QString();
            const std::optional<double> value =
                text.isEmpty() ? std::optional<double>(0.0) : platform::parseNumber(text);
            if (!value) {
                m_grid->setCurrentCell(c, k);
                toolcommon::showWarning(this,
                                        QStringLiteral("%1, %2: \"%3\" is not a number.")
                                            .arg(m_grid->verticalHeaderItem(c)->text(),
                                                 m_grid->horizontalHeaderItem(k)->text(), text));
                return false;
            }
            read[size_t(k)][size_t(c)] = *value;
        }
    std::copy(read.begin(), read.end(), years.begin());
    return true;
}

void PriceYearEditor::selectTreatment(int index)
{
    if (!storeTreatment(m_current)) {
        // The treatment whose cell is to be mended stays on screen.
        m_selector->setCurrentIndex(m_current - 1);
        return;
    }
    // The selector counts from 0 and treatments from 1: index 2 gives treatment 3, and -1 (no
    // choice) gives treatment 1.
    m_current = std::max(0, index) + 1;
    showTreatment(m_current);
}

void PriceYearEditor::applyToAllYears()
{
    if (!toolcommon::askLosingWork(
            this,
            QStringLiteral("This will apply the first years values to ALL years.  Continue?")))
        return;
    // Column 0 is the source, so copying starts at 1. Each cell gets its own clone because the
    // table owns its items; text that is no number is copied too and caught at the next store.
    for (int k = 1; k < m_grid->columnCount(); ++k)
        for (int c = 0; c < stats::ComponentCount; ++c)
            if (const QTableWidgetItem *first = m_grid->item(c, 0))
                m_grid->setItem(c, k, first->clone());
}

void PriceYearEditor::accept()
{
    if (storeTreatment(m_current))
        QDialog::accept();
}

} // namespace zidador::ui
