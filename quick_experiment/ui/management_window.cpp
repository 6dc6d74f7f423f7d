/*
 * Builds the management form, fills it from a ManagementEditor and sends the user's changes back
 * to it. The constructor makes the widgets, loads their captions, copies in the editor's values
 * and connects the signals afterwards, so filling the boxes sets off no handler. Box entries stay
 * in the widgets until runOk passes them to the editor as one Boxes value, while the grid buttons
 * call the editor at once and then reload their model. A refused entry is coloured by markBox, and
 * typing again restores the normal colour. The window stays open as long as the editor's OK result
 * is not stored.
 */
#include "quick_experiment/ui/management_window.h"
#include "quick_experiment/ui/form_widgets.h"

#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/management/table_rows.h"
#include "quick_experiment/ui/applications_grid.h"
#include "quick_experiment/ui/editor_window.h"
#include "quick_experiment/ui/scaler.h"
#include "quick_experiment/ui/strings.h"

#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace halvo::ui
{

namespace
{

const QColor kDarkRed(128, 0, 0);

// The object name identifies the widget in code, and the tag is the number of its caption in the
// string table, so the tag has to be set before LoadFormStrings runs. The caption given here is
// just the starting text.
QPushButton *button(const char *name, const QString &caption, int tag, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty(firstfamily::kTagProperty, tag);
    return b;
}

// Appends the pattern without a space: with a saved pattern of M/d/yyyy, "Date" becomes
// "Date(M/d/yyyy)". Calling it twice on the same label would append the pattern twice.
QString withPattern(const QString &label)
{
    return label + QLatin1Char('(') + dates::savedShortDate() + QLatin1Char(')');
}

// A date box's check: blank is no date; a typed date must be a day this program can store.
QString dateBoxCheck(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    return dates::shownDateProblem(text);
}

} // namespace

// Changes the text colour alone, on a copy of the box's own palette, so its other colours are
// kept. setColor without a colour group covers the active, inactive and disabled states, so a
// disabled harvest date box is coloured too. When refused is true, normal is not used.
void markBox(QLineEdit *box, bool refused, const QColor &normal)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, refused ? QColor(255, 0, 0) : normal);
    box->setPalette(p);
}

// The editor is kept by reference and must outlive the window. The order of the steps matters:
// widgets first, then captions, then loaded values, then checks and signals.
ManagementWindow::ManagementWindow(management::ManagementEditor &editor,
                                   const QString &captionSuffix, const QString &stationCode,
                                   QWidget *parent)
    : EditorWindow(parent), m_editor(editor)
{
    namespace t = management::text;
    setObjectName(QStringLiteral("managementWindow"));
    setProperty(firstfamily::kTagProperty, 4020);
    setWindowTitle(QString::fromLatin1(t::kCaption));
    auto *layout = new QGridLayout(this);

    // Planting.
    auto *plantFrame = new QGroupBox(QStringLiteral("Planting"), this);
    plantFrame->setProperty(firstfamily::kTagProperty, 3276);
    auto *plantLayout = new QFormLayout(plantFrame);
    m_plantingDate = box("plantingDateBox", dates::shownDateLength(), plantFrame);
    m_plants = box("plantsBox", 5, plantFrame);
    m_rowSpacing = box("rowSpacingBox", 5, plantFrame);
    auto *dateLabel = tagged(QStringLiteral("Date"), 3021, plantFrame);
    plantLayout->addRow(dateLabel, m_plantingDate);
    plantLayout->addRow(tagged(QStringLiteral("Plant Population, m-2"), 3270, plantFrame),
                        m_plants);
    plantLayout->addRow(tagged(QStringLiteral("Row Spacing, cm"), 3272, plantFrame), m_rowSpacing);
    layout->addWidget(plantFrame, 0, 0);

    // Harvest.
    auto *harvestFrame = new QGroupBox(QStringLiteral("Harvest"), this);
    harvestFrame->setProperty(firstfamily::kTagProperty, 3174);
    auto *harvestLayout = new QVBoxLayout(harvestFrame);
    // Both options start without a caption and get it after LoadFormStrings. Having harvestFrame
    // as their common parent makes them exclusive, so checking one unchecks the other.
    m_atMaturity = new QRadioButton(harvestFrame);
    m_atMaturity->setObjectName(QStringLiteral("atMaturityOption"));
    m_onDate = new QRadioButton(harvestFrame);
    m_onDate->setObjectName(QStringLiteral("onDateOption"));
    m_harvestDate = box("harvestDateBox", dates::shownDateLength(), harvestFrame);
    harvestLayout->addWidget(m_atMaturity);
    harvestLayout->addWidget(m_onDate);
    harvestLayout->addWidget(m_harvestDate);
    layout->addWidget(harvestFrame, 0, 1);

    // Weather years.
    auto *yearFrame = new QGroupBox(this);
    auto *yearLayout = new QVBoxLayout(yearFrame);
    yearLayout->addWidget(tagged(QStringLiteral("Available weather years:"), 4202, yearFrame));
    // The quotes are added only around a real code: ABCD is shown as 'ABCD', while an empty code
    // leaves the label blank instead of showing two bare quotes.
    auto *station = new QLabel(
        stationCode.isEmpty() ? QString() : QLatin1Char('\'') + stationCode + QLatin1Char('\''),
        yearFrame);
    station->setObjectName(QStringLiteral("weatherStationLabel"));
    yearLayout->addWidget(station);
    m_years = new QListWidget(yearFrame);
    m_years->setObjectName(QStringLiteral("yearList"));
    yearLayout->addWidget(m_years);
    // The year list covers rows 0 and 1 of the third column, which leaves row 2 of that column for
    // OK and Cancel.
    layout->addWidget(yearFrame, 0, 2, 2, 1);

    // One header text serves the date column of both grids. It goes to the models as a plain
    // string, so it has to be complete before they are built.
    const QString dateHeader = withPattern(text(3021, QStringLiteral("Date")));
    // Irrigation applications.
    auto *irrFrame = new QGroupBox(QStringLiteral("Irrigation Applications"), this);
    irrFrame->setProperty(firstfamily::kTagProperty, 3207);
    auto *irrLayout = new QGridLayout(irrFrame);
    // The model is given its table, the column that holds the level and the shown columns with
    // their headers. Which level it shows is set further down by setLevel.
    m_irrigation = new ApplicationsGrid(
        new ApplicationsModel(
            editor.database(), QStringLiteral("IrrigApplications"), QStringLiteral("LNIR"),
            {{QStringLiteral("DATE"), dateHeader},
             {QStringLiteral("DESCRIPTION"), text(4191, QStringLiteral("Type"))},
             {QStringLiteral("AMT"), text(3222, QStringLiteral(" Amount, depth of water, mm"))}}),
        editor.irrigationOperations(), irrFrame);
    m_irrigation->setObjectName(QStringLiteral("irrigationGrid"));
    m_irrigationAdd = button("irrigationAddButton", QStringLiteral("Add"), 1002, irrFrame);
    m_irrigationDelete = button("irrigationDeleteButton", QStringLiteral("Delete"), 1004, irrFrame);
    irrLayout->addWidget(m_irrigation, 0, 0, 3, 1);
    irrLayout->addWidget(m_irrigationAdd, 0, 1);
    irrLayout->addWidget(m_irrigationDelete, 1, 1);
    layout->addWidget(irrFrame, 1, 0, 1, 2);

    // Fertilizer applications.
    auto *ferFrame = new QGroupBox(QStringLiteral("Fertilizer applications"), this);
    ferFrame->setProperty(firstfamily::kTagProperty, 3076);
    auto *ferLayout = new QGridLayout(ferFrame);
    m_fertilizer = new ApplicationsGrid(
        new ApplicationsModel(editor.database(), QStringLiteral("Fertilization"),
                              QStringLiteral("LNFERT"),
                              {{QStringLiteral("DATE"), dateHeader},
                               {QStringLiteral("DESCRIPTION"), text(4191, QStringLiteral("Type"))},
                               {QStringLiteral("ANFER"),
                                text(3078, QStringLiteral("N in applied fertilizer, kg/ha"))}}),
        editor.fertilizerMaterials(), ferFrame);
    m_fertilizer->setObjectName(QStringLiteral("fertilizerGrid"));
    m_fertilizerAdd = button("fertilizerAddButton", QStringLiteral("Add"), 1002, ferFrame);
    m_fertilizerDelete = button("fertilizerDeleteButton", QStringLiteral("Delete"), 1004, ferFrame);
    ferLayout->addWidget(m_fertilizer, 0, 0, 3, 1);
    ferLayout->addWidget(m_fertilizerAdd, 0, 1);
    ferLayout->addWidget(m_fertilizerDelete, 1, 1);
    layout->addWidget(ferFrame, 2, 0, 1, 2);

    m_ok = button("okButton", QStringLiteral("&OK"), 1001, this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = button("cancelButton", QStringLiteral("Ca&ncel"), 1000, this);
    // Tab does not stop at Cancel; a mouse click still gives it the focus.
    m_cancel->setFocusPolicy(Qt::ClickFocus);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons, 2, 2);

    firstfamily::LoadFormStrings(this, strings());
    // The date captions carry the short-date pattern the boxes take.
    m_onDate->setText(withPattern(dateLabel->text()));
    m_atMaturity->setText(text(3179, QString::fromLatin1(t::kAtMaturity)));
    dateLabel->setText(withPattern(dateLabel->text()));
    // The caption is stored before the suffix is added, so the property keeps the bare caption and
    // the title alone carries the suffix.
    setProperty(kCaptionWithoutFile, windowTitle());
    setWindowTitle(windowTitle() + QLatin1Char('-') + captionSuffix);
    // The size is given in twips, 1440 to the inch, so it follows the screen's resolution: at 96
    // dpi, 9450 twips are 630 pixels.
    resize(static_cast<int>(firstfamily::twipsToPixels(9450, logicalDpiX())),
           static_cast<int>(firstfamily::twipsToPixels(6400, logicalDpiY())));
    scaleWindow(this, screenFactors(this));

    // What the editor loaded.
    const management::Boxes &loaded = editor.loadedBoxes();
    // No textChanged handler is connected yet, so these calls neither recolour the boxes nor
    // rewrite the dates.
    m_plantingDate->setText(loaded.plantingDate);
    m_plants->setText(loaded.plants);
    m_rowSpacing->setText(loaded.rowSpacing);
    m_harvestDate->setText(loaded.harvestDate);
    m_onDate->setChecked(loaded.harvestOnDate);
    m_atMaturity->setChecked(!loaded.harvestOnDate);
    // The date box can be edited only while harvest on a date is chosen; chooseDate and
    // chooseMaturity keep this rule later.
    m_harvestDate->setEnabled(loaded.harvestOnDate);
    markBox(m_plantingDate, false, kDarkRed);
    // The levels are set before updateDeleteButtons, because that method goes by the row counts of
    // the two models.
    m_irrigation->applications()->setLevel(editor.irrigationLevel());
    m_fertilizer->applications()->setLevel(editor.fertilizerLevel());
    updateDeleteButtons();
    m_years->addItems(editor.years());

    // Box checks as the focus leaves a box; Cancel and the Delete buttons do not check.
    m_validator = new firstfamily::BoxValidator(this);
    m_validator->addBox(m_plantingDate, dateBoxCheck);
    // An empty harvest date passes the check, because harvest at maturity leaves this box empty.
    m_validator->addBox(m_harvestDate, [](const QString &text) {
        return text.isEmpty() ? QString() : dates::shownDateProblem(text);
    });
    m_validator->addBox(m_plants, management::amountProblem);
    m_validator->addBox(m_rowSpacing, management::amountProblem);
    for (QWidget *w : {static_cast<QWidget *>(m_cancel), static_cast<QWidget *>(m_irrigationDelete),
                       static_cast<QWidget *>(m_fertilizerDelete)})
        m_validator->addCancelButton(w);
    // The validator reports the refused box and the colour is set here. The normal colour passed
    // along has no effect while refused is true.
    connect(m_validator, &firstfamily::BoxValidator::refused, this,
            [this](QLineEdit *edit, const QString &) {
                markBox(edit, true, edit == m_plantingDate ? kDarkRed : palette().text().color());
            });
    // An accepted date is shown again in the short-date pattern.
    for (QLineEdit *dateBox : {m_plantingDate, m_harvestDate})
        connect(dateBox, &QLineEdit::editingFinished, this, [dateBox] {
            // readShownDate is dereferenced without a test of its own, so this relies on
            // shownDateProblem returning an empty text only for a date that readShownDate can
            // read. setText does not emit editingFinished, so the handler does not call itself.
            if (dates::shownDateProblem(dateBox->text()).isEmpty())
                dateBox->setText(dates::shownDate(*dates::readShownDate(dateBox->text())));
        });
    // Runs on each change of the text, including one made by pickYear, so a mark that should last
    // has to be set after the text.
    connect(m_plantingDate, &QLineEdit::textChanged, this,
            [this] { markBox(m_plantingDate, false, kDarkRed); });
    for (QLineEdit *edit : {m_plants, m_rowSpacing, m_harvestDate})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            // An empty box has no text to colour, so a red mark is left alone until the first
            // character is typed.
            if (!edit->text().isEmpty())
                markBox(edit, false, palette().text().color());
        });

    // Without a station code there is no station whose weather could be missing, so an empty list
    // then gives no warning.
    if (m_years->count() == 0 && !stationCode.isEmpty())
        toolcommon::messageBox(this, QMessageBox::Warning,
                               text(4203, QString::fromLatin1(t::kNoWeatherYear)));
    connect(m_years, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pickYear(item->text()); });
    // clicked is used and not toggled: setChecked emits only toggled, so the constructor,
    // chooseDate and chooseMaturity can set the options without raising the harvest question
    // again.
    connect(m_onDate, &QRadioButton::clicked, this, &ManagementWindow::chooseDate);
    connect(m_atMaturity, &QRadioButton::clicked, this, &ManagementWindow::chooseMaturity);
    connect(m_irrigationAdd, &QPushButton::clicked, this, &ManagementWindow::addIrrigation);
    connect(m_irrigationDelete, &QPushButton::clicked, this, &ManagementWindow::deleteIrrigation);
    connect(m_fertilizerAdd, &QPushButton::clicked, this, &ManagementWindow::addFertilizer);
    connect(m_fertilizerDelete, &QPushButton::clicked, this, &ManagementWindow::deleteFertilizer);
    connect(m_irrigation, &QTableView::pressed, this, &ManagementWindow::updateDeleteButtons);
    connect(m_fertilizer, &QTableView::pressed, this, &ManagementWindow::updateDeleteButtons);
    connect(m_ok, &QPushButton::clicked, this, &ManagementWindow::runOk);
    connect(m_cancel, &QPushButton::clicked, this, &ManagementWindow::runCancel);
    auto *ctrlO = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    // The shortcut works only while the focus is in this window or one of its children, so other
    // windows can use the same keys for their own OK.
    ctrlO->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlO, &QShortcut::activated, this, &ManagementWindow::runOk);
    auto *ctrlN = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    ctrlN->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlN, &QShortcut::activated, this, &ManagementWindow::runCancel);
}

// The values are matched to the fields of Boxes by position, and four of the five are strings, so
// two of them swapped would still compile. The texts go out as typed, and checking them is left to
// the editor.
management::Boxes ManagementWindow::boxes() const
{
    return {m_plantingDate->text(), m_plants->text(), m_rowSpacing->text(), m_onDate->isChecked(),
            m_harvestDate->text()};
}

// Puts the placeholder for the year into the planting date box and shows it as refused until the
// user edits it. The mark must follow setText, whose textChanged handler would otherwise turn the
// text back to dark red.
void ManagementWindow::pickYear(const QString &year)
{
    m_plantingDate->setText(management::yearPlaceholder(year));
    markBox(m_plantingDate, true, kDarkRed);
}

// Called by a click on the option and by chooseMaturity when the user keeps the date. In the
// second case the click has already moved the choice to maturity, so setChecked is needed to move
// it back.
void ManagementWindow::chooseDate()
{
    m_onDate->setChecked(true);
    m_harvestDate->setEnabled(true);
}

// Runs after the click has checked the maturity option. With no date typed there is nothing to
// lose and the box is just disabled. Otherwise the user is asked first: Yes clears the date, and
// another answer returns to harvest on a date with the text intact.
void ManagementWindow::chooseMaturity()
{
    if (m_harvestDate->text().isEmpty()) {
        m_harvestDate->setEnabled(false);
        return;
    }
    if (toolcommon::messageBox(this, QMessageBox::Question,
                               text(4109, QString::fromLatin1(management::text::kNoHarvestDate)),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        m_harvestDate->clear();
        m_harvestDate->setEnabled(false);
        m_atMaturity->setChecked(true);
    } else {
        chooseDate();
    }
}

// Goes by the number of rows and not by the selection, so it must be called again after each
// reload.
void ManagementWindow::updateDeleteButtons()
{
    m_irrigationDelete->setEnabled(m_irrigation->applications()->rowCount() > 0);
    m_fertilizerDelete->setEnabled(m_fertilizer->applications()->rowCount() > 0);
}

// The editor makes the new row, and the grid learns of it only through reload. The reload also
// runs after a failure, so the grid shows the current rows either way. The selection then goes to
// the last row by position: with three rows, that is row 2.
void ManagementWindow::addIrrigation()
{
    if (platform::Status s = m_editor.addIrrigation(m_irrigation->currentRowid()); !s)
        toolcommon::messageBox(this, QMessageBox::Warning, s.describe());
    m_irrigation->applications()->reload();
    m_irrigation->selectRow(m_irrigation->applications()->rowCount() - 1);
    updateDeleteButtons();
}

// Works as addIrrigation does, on the fertilizer table.
void ManagementWindow::addFertilizer()
{
    if (platform::Status s = m_editor.addFertilizer(m_fertilizer->currentRowid()); !s)
        toolcommon::messageBox(this, QMessageBox::Warning, s.describe());
    m_fertilizer->applications()->reload();
    m_fertilizer->selectRow(m_fertilizer->applications()->rowCount() - 1);
    updateDeleteButtons();
}

// The rowid is read once, so the question and the deletion concern the same row. A rowid of 0
// means no current row; then, or when the editor has no question to ask, nothing happens.
void ManagementWindow::deleteIrrigation()
{
    const qint64 rowid = m_irrigation->currentRowid();
    const QString question =
        rowid ? m_editor.deleteQuestion(QStringLiteral("IrrigApplications"), rowid) : QString();
    if (question.isEmpty())
        return;
    // Selects the whole row, so the user sees which application the question is about.
    m_irrigation->selectRow(m_irrigation->currentIndex().row());
    // No is the default button, so pressing Enter keeps the application.
    if (toolcommon::messageBox(this, QMessageBox::Question, question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes)
        m_editor.deleteIrrigation(rowid);
    m_irrigation->applications()->reload();
    updateDeleteButtons();
}

// Follows the same steps as deleteIrrigation, with the Fertilization table.
void ManagementWindow::deleteFertilizer()
{
    const qint64 rowid = m_fertilizer->currentRowid();
    const QString question =
        rowid ? m_editor.deleteQuestion(QStringLiteral("Fertilization"), rowid) : QString();
    if (question.isEmpty())
        return;
    m_fertilizer->selectRow(m_fertilizer->currentIndex().row());
    if (toolcommon::messageBox(this, QMessageBox::Question, question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes)
        m_editor.deleteFertilizer(rowid);
    m_fertilizer->applications()->reload();
    updateDeleteButtons();
}

// Warnings are shown first, whether or not the data was stored. If it was not, the place at fault
// is marked, the message follows and the result is false, so the window stays open. finish is
// reached only after a successful store.
bool ManagementWindow::runOk()
{
    const management::OkResult r = m_editor.ok(boxes());
    for (const QString &w : r.warnings)
        toolcommon::messageBox(this, QMessageBox::Warning, text(4205, w));
    if (!r.stored()) {
        using Box = management::OkResult::Box;
        switch (r.box) {
        case Box::PlantingDate:
            markBox(m_plantingDate, true, kDarkRed);
            break;
        case Box::Plants:
            markBox(m_plants, true, palette().text().color());
            break;
        case Box::RowSpacing:
            markBox(m_rowSpacing, true, palette().text().color());
            break;
        case Box::HarvestDate:
            markBox(m_harvestDate, true, palette().text().color());
            break;
        case Box::FertilizerGrid:
            // The reload comes first, so that selectRowid looks for the row among the current
            // ones.
            m_fertilizer->applications()->reload();
            m_fertilizer->selectRowid(r.rowid);
            break;
        // The refusal belongs to no single box, so the message alone reports it.
        case Box::None:
            break;
        }
        toolcommon::messageBox(this, QMessageBox::Warning, r.message);
        return false;
    }
    finish();
    return true;
}

// The editor undoes its work first, and endCancel decides from that result whether the window
// closes.
bool ManagementWindow::runCancel()
{
    return endCancel(m_editor.cancel());
}

} // namespace halvo::ui
