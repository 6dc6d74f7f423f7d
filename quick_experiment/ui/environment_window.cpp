/*
 * Builds and runs the form for one dated change of the weather variables. The constructor makes a
 * frame per variable, loads the texts, fills the boxes from the editor's loadedBoxes() and then
 * connects the signals. Index i ties a variable to its value, unit and factor widgets and to the
 * same place in EnvironmentBoxes. On OK, boxes() gathers the raw contents and the
 * EnvironmentEditor decides: the window closes on a stored result, otherwise it marks the boxes
 * named in the answer and stays.
 */
#include "quick_experiment/ui/environment_window.h"
#include "quick_experiment/ui/editor_window.h"
#include "quick_experiment/ui/form_widgets.h"

#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/management/management.h"
#include "quick_experiment/ui/management_window.h"
#include "quick_experiment/ui/scaler.h"
#include "quick_experiment/ui/strings.h"

#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace halvo::ui
{

// The editor is held by reference, so it has to outlive the window.
EnvironmentWindow::EnvironmentWindow(management::EnvironmentEditor &editor,
                                     const QString &captionSuffix, QWidget *parent)
    : EditorWindow(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("environmentWindow"));
    setProperty(firstfamily::kTagProperty, 3043);
    setWindowTitle(QString::fromLatin1(management::envtext::kCaption));
    auto *layout = new QVBoxLayout(this);

    auto *dateRow = new QHBoxLayout;
    auto *dateLabel = tagged(QStringLiteral("Date"), 3021, this);
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("dateBox"));
    m_date->setMaxLength(dates::shownDateLength());
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(m_date);
    dateRow->addStretch();
    layout->addLayout(dateRow);

    auto *grid = new QGridLayout;
    for (int i = 0; i < management::kVariables; ++i) {
        const management::Variable &v = management::variables()[size_t(i)];
        auto *frame = new QGroupBox(QString::fromLatin1(v.caption), this);
        frame->setProperty(firstfamily::kTagProperty, v.captionNumber);
        auto *f = new QGridLayout(frame);
        f->addWidget(tagged(QStringLiteral("Adjustment"), 2018, frame), 0, 0);
        f->addWidget(tagged(QStringLiteral("Factor"), 2019, frame), 0, 2);
        auto *value = new QLineEdit(frame);
        value->setObjectName(QStringLiteral("valueBox%1").arg(i));
        // Sign and decimal point count towards the four characters: "-1.5" fits, "-10.5" does not.
        // The limit holds for texts set by the program too.
        value->setMaxLength(4);
        auto *unit = tagged(QString::fromLatin1(v.unit), v.unitNumber, frame);
        auto *factor = new QComboBox(frame);
        factor->setObjectName(QStringLiteral("factorList%1").arg(i));
        factor->setEditable(false);
        factor->addItems(management::factorWords());
        f->addWidget(value, 1, 0);
        f->addWidget(unit, 1, 1);
        f->addWidget(factor, 1, 2);
        m_values[size_t(i)] = value;
        m_units[size_t(i)] = unit;
        m_factors[size_t(i)] = factor;
        grid->addWidget(frame, i / 2, i % 2);
    }
    layout->addLayout(grid);

    QHBoxLayout *buttons = okCancelRow(this, m_ok, m_cancel);
    layout->addLayout(buttons);

    firstfamily::LoadFormStrings(this, strings());
    // Extends the text that LoadFormStrings left in the label, so it has to follow that call.
    dateLabel->setText(dateLabel->text() + QLatin1Char('(') + dates::savedShortDate() +
                       QLatin1Char(')'));
    // Kept before the suffix is added, so that a new file title can replace the old one instead of
    // being appended to it.
    setProperty(kCaptionWithoutFile, windowTitle());
    setWindowTitle(windowTitle() + QLatin1Char('-') + captionSuffix);
    resize(static_cast<int>(firstfamily::twipsToPixels(9450, logicalDpiX())),
           static_cast<int>(firstfamily::twipsToPixels(6400, logicalDpiY())));
    scaleWindow(this, screenFactors(this));

    // The boxes are filled before their signals are connected, so loading does not run showUnits()
    // for each factor; the one call after the loop sets the unit labels.
    const management::EnvironmentBoxes &loaded = editor.loadedBoxes();
    m_date->setText(loaded.date);
    for (int i = 0; i < management::kVariables; ++i) {
        m_factors[size_t(i)]->setCurrentIndex(loaded.factors[size_t(i)]);
        m_values[size_t(i)]->setText(loaded.values[size_t(i)]);
    }
    showUnits();

    m_validator = new firstfamily::BoxValidator(this);
    m_validator->addCancelButton(m_cancel);
    m_validator->addBox(m_date, [](const QString &text) { return dates::shownDateProblem(text); });
    // i is captured by value because the check runs after the loop has ended, and valueProblem()
    // needs the variable's number as well as the text.
    for (int i = 0; i < management::kVariables; ++i)
        m_validator->addBox(m_values[size_t(i)],
                            [i](const QString &text) { return management::valueProblem(i, text); });
    connect(m_validator, &firstfamily::BoxValidator::refused, this,
            [this](QLineEdit *edit, const QString &) {
                markBox(edit, true, palette().text().color());
            });
    connect(m_date, &QLineEdit::editingFinished, this, [this] {
        if (dates::shownDateProblem(m_date->text()).isEmpty())
            m_date->setText(dates::shownDate(*dates::readShownDate(m_date->text())));
    });
    // A change of text takes the mark off whether or not the new text is acceptable; runOk() can
    // set it again.
    for (QLineEdit *edit : m_values)
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit] { markBox(edit, false, palette().text().color()); });
    connect(m_date, &QLineEdit::textChanged, this,
            [this] { markBox(m_date, false, palette().text().color()); });
    for (QComboBox *factor : m_factors)
        connect(factor, &QComboBox::currentIndexChanged, this, &EnvironmentWindow::showUnits);
    connect(m_ok, &QPushButton::clicked, this, &EnvironmentWindow::runOk);
    connect(m_cancel, &QPushButton::clicked, this, &EnvironmentWindow::runCancel);
    auto *ctrlO = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    // Works only while the focus is in this window or its children, so several open windows using
    // the same keys do not clash. The shortcut does not move the focus, so runOk() may read a box
    // that is still being edited.
    ctrlO->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlO, &QShortcut::activated, this, &EnvironmentWindow::runOk);
    auto *ctrlN = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    ctrlN->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlN, &QShortcut::activated, this, &EnvironmentWindow::runCancel);
}

// Index 2 is the multiplying entry, so this depends on the order of factorWords(). With nothing
// selected the index is -1 and the unit stays visible.
void EnvironmentWindow::showUnits()
{
    // A factor multiplies: its value has no unit.
    for (int i = 0; i < management::kVariables; ++i)
        m_units[size_t(i)]->setVisible(m_factors[size_t(i)]->currentIndex() != 2);
}

management::EnvironmentBoxes EnvironmentWindow::boxes() const
{
    management::EnvironmentBoxes b;
    b.date = m_date->text();
    for (int i = 0; i < management::kVariables; ++i) {
        b.factors[size_t(i)] = m_factors[size_t(i)]->currentIndex();
        b.values[size_t(i)] = m_values[size_t(i)]->text();
    }
    return b;
}

bool EnvironmentWindow::runOk()
{
    const management::EnvironmentOk r = m_editor.ok(boxes());
    using Outcome = management::EnvironmentOk::Outcome;
    if (r.outcome == Outcome::Stored) {
        finish();
        return true;
    }
    // More than one box can be marked at a time. The marks are set before the message opens and
    // stay until the text of that box changes.
    for (int i = 0; i < management::kVariables; ++i)
        if (r.markValues[size_t(i)])
            markBox(m_values[size_t(i)], true, palette().text().color());
    if (r.markDate)
        markBox(m_date, true, palette().text().color());
    toolcommon::messageBox(this, QMessageBox::Warning, r.message);
    return false;
}

bool EnvironmentWindow::runCancel()
{
    // The editor's cancel runs first; endCancel() closes the window only if the returned status
    // reports success.
    return endCancel(m_editor.cancel());
}

} // namespace halvo::ui
