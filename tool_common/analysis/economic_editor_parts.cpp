/*
 * Supplies the number handling and the bottom row that the economic editors build on. The
 * validator limits what can be typed, and priceNumber later turns the text into a value, with 0
 * for what does not parse. The bar is created with an empty selector, which offerTreatments fills
 * separately.
 */
#include "tool_common/analysis/economic_editor_parts.h"

#include "platform/numbers.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace analysis::ui
{

QValidator *priceNumberValidator(QObject *parent)
{
    // Every part is optional, so "", "-" and "." pass as well as "-.5"; "1e5" and "1,5" do not.
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\s*-?\\d*(\\.\\d*)?\\s*")), parent);
}

double priceNumber(const QString &text)
{
    return platform::parseNumber(text).value_or(0.0);
}

void offerTreatments(QComboBox *selector, const QStringList &treatmentNames)
{
    // Clearing and refilling move the current index, so slots connected to its change can run
    // during this call.
    selector->clear();
    selector->addItems(treatmentNames);
    selector->setCurrentIndex(0);
}

EditorBar economicEditorBar(QDialog *dialog, const QString &applyText, const QString &applyName)
{
    EditorBar bar;
    bar.selector = new QComboBox;
    bar.selector->setObjectName(QStringLiteral("treatmentSelector"));
    bar.applyAll = new QPushButton(applyText);
    bar.applyAll->setObjectName(applyName);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The layout has no parent yet: the caller must add it to the dialog's, which then owns the
    // widgets.
    bar.layout = new QHBoxLayout;
    bar.layout->addWidget(new QLabel(QStringLiteral("Treatment")));
    bar.layout->addWidget(bar.selector, 1);
    bar.layout->addWidget(bar.applyAll);
    bar.layout->addWidget(buttons);
    return bar;
}

} // namespace analysis::ui
