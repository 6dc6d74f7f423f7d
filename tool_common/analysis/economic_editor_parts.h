#pragma once
// What the two economic editors (prices per treatment, prices per year) share: the number rule of
// their boxes and cells, and the bottom row with the treatment selector, the apply-to-all button
// and OK / Cancel.
#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QObject;
class QPushButton;
class QValidator;

namespace analysis::ui
{

// Accepts an optional sign, digits and a decimal point, with blanks around.
QValidator *priceNumberValidator(QObject *parent);
// The number typed; an empty or half-typed entry counts as 0.
double priceNumber(const QString &text);

struct EditorBar {
    QHBoxLayout *layout = nullptr;
    QComboBox *selector = nullptr;   // the treatment shown
    QPushButton *applyAll = nullptr; // copies the shown prices everywhere
};
// The selector offers the treatments, the first one chosen.
void offerTreatments(QComboBox *selector, const QStringList &treatmentNames);
// OK and Cancel accept and reject the dialog.
EditorBar economicEditorBar(QDialog *dialog, const QString &applyText, const QString &applyName);

} // namespace analysis::ui
