/*
 * Shows one treatment of a price table at a time in a grid, with a distribution list and three
 * value boxes per component, and writes the grid back into that table. The constructor builds the
 * widgets; begin must then supply the table, because showing and storing do nothing without one.
 * After that the dialog alternates between showTreatment and storeTreatment, with m_current
 * recording which treatment the grid belongs to. The table is changed in place through a pointer,
 * with no working copy in between.
 */
#include "seasonal_analysis/ui/price_cost_editor.h"

#include "tool_common/analysis/economic_editor_parts.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lomeda::ui
{

namespace
{
// The position in this list is the stored code plus one: code -1 is item 0 (ignored), code 0 is
// item 1 (fixed), code 3 is item 4 (normal). Reordering the texts would change the meaning of
// saved codes and of setEconomicDefaults.
const char *const DistributionItems[] = {"Cost/price component ignored", "Fixed value in P1",
                                         "Uniform variate (P1=lower, P2=upper bound)",
                                         "Triangular variate (P1=lower,P2=mode,P3=upper)",
                                         "Normal Variate (P1=mean, P2=st. dev.]"};
} // namespace

PriceCostEditor::PriceCostEditor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("priceCostEditor"));
    setWindowTitle(QStringLiteral("Economic Editor"));
    auto *grid = new QGridLayout;
    const char *heads[] = {"Variable", "Distribution", "P1", "P2", "P3"};
    for (int c = 0; c < 5; ++c) {
        auto *head = new QLabel(QString::fromLatin1(heads[c]));
        QFont f = head->font();
        f.setBold(true);
        head->setFont(f);
        grid->addWidget(head, 0, c);
    }
    QValidator *numbers = analysis::ui::priceNumberValidator(this);
    // Row 0 holds the headings, so component c sits in row c + 1. Object names count from 1 as
    // well: component 0, parameter 2 is "value1_3".
    for (int c = 0; c < stats::ComponentCount; ++c) {
        grid->addWidget(new QLabel(QString::fromLatin1(stats::Components[size_t(c)].editorLabel)),
                        c + 1, 0);
        auto *list = new QComboBox;
        list->setObjectName(QStringLiteral("distribution%1").arg(c + 1));
        for (const char *item : DistributionItems)
            list->addItem(QString::fromLatin1(item));
        m_distributions[size_t(c)] = list;
        grid->addWidget(list, c + 1, 1);
        for (int p = 0; p < 3; ++p) {
            auto *box = new QLineEdit;
            box->setObjectName(QStringLiteral("value%1_%2").arg(c + 1).arg(p + 1));
            box->setAlignment(Qt::AlignRight);
            box->setValidator(numbers);
            box->setMaximumWidth(90);
            m_values[size_t(c)][size_t(p)] = box;
            grid->addWidget(box, c + 1, 2 + p);
        }
    }
    const analysis::ui::EditorBar bar = analysis::ui::economicEditorBar(
        this, QStringLiteral(" Apply to ALL Treatments"), QStringLiteral("applyToAllButton"));
    m_selector = bar.selector;
    // The activated signal comes from a user's pick, not from setCurrentIndex, so moving the
    // selector in code does not store or reload a treatment.
    connect(m_selector, &QComboBox::activated, this, &PriceCostEditor::selectTreatment);
    connect(bar.applyAll, &QPushButton::clicked, this, &PriceCostEditor::applyToAllTreatments);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bar.layout);
}

void PriceCostEditor::begin(stats::PriceTable *table, const QStringList &treatmentNames)
{
    // The caller keeps ownership, and the table must stay alive and in place while the dialog can
    // still store into it.
    m_table = table;
    analysis::ui::offerTreatments(m_selector, treatmentNames);
    m_current = 1;
    showTreatment(1);
}

void PriceCostEditor::showTreatment(int t)
{
    // Testing t < 1 first keeps zero or a negative number from wrapping to a huge index in t - 1.
    // A refused number leaves the grid as it was.
    if (!m_table || t < 1 || size_t(t) > m_table->size())
        return;
    const stats::Prices &p = (*m_table)[size_t(t - 1)];
    for (int c = 0; c < stats::ComponentCount; ++c) {
        // Codes below -1 (the not-loaded marker) show as ignored, which is how they are valued.
        const int item = std::clamp(p.code[size_t(c)] + 1, 0, 4);
        m_distributions[size_t(c)]->setCurrentIndex(p.code[size_t(c)] < -1 ? 0 : item);
        for (int k = 0; k < 3; ++k)
            m_values[size_t(c)][size_t(k)]->setText(
                QString::asprintf("%8.2f", p.par[size_t(c)][size_t(k)]).trimmed());
    }
}

void PriceCostEditor::storeTreatment(int t)
{
    if (!m_table || t < 1 || size_t(t) > m_table->size())
        return;
    stats::Prices &p = (*m_table)[size_t(t - 1)];
    for (int c = 0; c < stats::ComponentCount; ++c) {
        // The inverse of the mapping in showTreatment. A code below -1 was shown as item 0, so it
        // comes back as -1.
        p.code[size_t(c)] = m_distributions[size_t(c)]->currentIndex() - 1;
        for (int k = 0; k < 3; ++k)
            p.par[size_t(c)][size_t(k)] =
                analysis::ui::priceNumber(m_values[size_t(c)][size_t(k)]->text());
    }
}

void PriceCostEditor::setEconomicDefaults()
{
    // Component 0 gets item 4, components 1 to 7 item 1 and later ones item 0, which
    // storeTreatment would save as codes 3, 0 and -1.
    for (int c = 0; c < stats::ComponentCount; ++c)
        m_distributions[size_t(c)]->setCurrentIndex(c == 0 ? 4 : c <= 7 ? 1 : 0);
}

void PriceCostEditor::selectTreatment(int index)
{
    if (index < 0) {
        m_selector->setCurrentIndex(0);
        index = 0;
    }
    // Storing must precede the change of m_current, or the old treatment's values would land in
    // the new one. Going from treatment 1 to index 2 stores 1, sets m_current to 3 and shows 3.
    storeTreatment(m_current);
    m_current = index + 1;
    showTreatment(m_current);
}

void PriceCostEditor::applyToAllTreatments()
{
    if (!m_table ||
        !toolcommon::askLosingWork(
            this,
            QStringLiteral("This will apply the current values to ALL treatments.  Continue?")))
        return;
    // The grid is written to each treatment in turn, the current one included, so what is on
    // screen still matches the table and needs no reload.
    for (int t = 1; t <= int(m_table->size()); ++t)
        storeTreatment(t);
}

void PriceCostEditor::accept()
{
    // Stores before closing, since the treatment on screen has not been left through the selector.
    storeTreatment(m_current);
    QDialog::accept();
}

} // namespace lomeda::ui
