/*
 * Shows the identification, general and plot data of one experiment and writes them to its
 * database when the window closes. The constructor builds the widgets, then fill loads them with
 * m_filling raised, so the change slots stay quiet until loading is done. Edits to the identifier,
 * name, type or crop reach the main window at once through codesChanged, while general and plot
 * texts wait for closeEvent, which compares them with the values kept at loading. The experiment
 * code lives in m_code, recomposed as the year or number changes. While the wizard runs, next
 * writes the crop code into the first cultivar and moves on.
 */
#include "experiment_builder/ui/identification_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/strings.h"

#include "common/experiment_tables/simctl/sim_defaults.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "platform/db/database.h"
#include "platform/notice.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/firstfamily/messages.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace ostrel::ui
{

using exptables::FileType;

namespace
{

// A number of 0 means the label gets no tag property and carries just its design text.
QLabel *label(int number, const QString &design, QWidget *parent)
{
    auto *l = new QLabel(design, parent);
    if (number)
        l->setProperty("tag", number);
    return l;
}

QLineEdit *box(int maxLength, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setMaxLength(maxLength);
    return b;
}

// The order matches the entries of the type list built below, so a list index serves directly as
// an index here: entry 1, Sequential, is FileType::Sequence. Reordering one without the other
// would select the wrong type.
constexpr FileType kTypes[] = {FileType::Experimental, FileType::Sequence, FileType::Seasonal,
                               FileType::Spatial};

// The position is shared with kPlotLengths, m_plot, editors::kPlotMaximum and the stored plot
// values, so a row has to move in all of them together. Positions 0 to 5 are shown under plot
// information, 6 to 9 under harvest information.
const char *const kPlotLabels[10] = {"Gross Plot Area per rep, m2",
                                     "Rows per Plot",
                                     "Plot Length, m",
                                     "Plots Relative to Drains, degrees",
                                     "Plot Spacing, cm",
                                     "Plot Layout",
                                     "Harvest Area, m-2",
                                     "Harvest Row Number",
                                     "Harvest Row Length, m",
                                     "Harvest Method"};
constexpr int kPlotLengths[10] = {4, 5, 3, 4, 4, 4, 3, 3, 3, 15};
// Counted for a whole text box, line breaks included, not for each line.
constexpr int kGeneralLength = 75;

// A box takes no more typed characters than it was designed for; a stored text that is longer
// is shown whole and may be shortened, so opening a file never cuts what it holds.
void showWhole(QLineEdit *box, int designed, const QString &text)
{
    // The limit is raised before the text is set, because setText cuts to the current maximum
    // length. With a designed length of 4, a stored text of 6 characters gives a limit of 6, and
    // one of 2 leaves it at 4.
    box->setMaxLength(std::max(designed, int(text.size())));
    box->setText(text);
}

// QPlainTextEdit has no maximum length of its own, so the limit is enforced after each change. It
// is read from the "limit" property every time, which lets showWhole raise it later; a limit of 0
// or less means no limit.
void limitTyping(QPlainTextEdit *box, int designed)
{
    box->setProperty("designedLength", designed);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const int limit = box->property("limit").toInt();
        const QString t = box->toPlainText();
        if (limit <= 0 || t.size() <= limit)
            return;
        // Characters typed or pasted past the limit are dropped where they went in.
        QTextCursor c = box->textCursor();
        // After an insertion the cursor stands behind the new characters, so the surplus is taken
        // from just before it. With a limit of 75, pasting 5 characters at position 10 into a text
        // of 73 gives 78 and puts the cursor at 15; over is 3, and positions 12 to 15 are removed.
        const int over = int(t.size()) - limit;
        const int end = c.position();
        // Removing text changes the box again; blocked signals keep this handler from calling
        // itself.
        const QSignalBlocker block(box);
        c.setPosition(std::max(0, end - over));
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        box->setTextCursor(c);
    });
}

// Relies on limitTyping having set the designed length. A stored text of 90 characters raises the
// limit from 75 to 90, and one of 20 leaves it at 75. Signals are blocked so that loading does not
// count as typing.
void showWhole(QPlainTextEdit *box, const QString &text)
{
    box->setProperty("limit", std::max(box->property("designedLength").toInt(), int(text.size())));
    const QSignalBlocker block(box);
    box->setPlainText(text);
}

} // namespace

// The order matters: build creates the widgets and their tags, the form strings are then loaded
// onto them, and fill comes last because it writes into the finished widgets.
IdentificationEditor::IdentificationEditor(MainWindow &main, QWidget *parent)
    : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("identificationEditor"));
    build();
    firstfamily::LoadFormStrings(this, strings());
    fill();
}

// Creates the widgets and connects them, but loads no experiment data. The crop list stays empty
// until fill.
void IdentificationEditor::build()
{
    setWindowTitle(QStringLiteral("General Information"));
    setProperty("tag", 2035);
    m_type = new QComboBox(this);
    // Keep these entries in the order of kTypes.
    m_type->addItems(
        {text(4155, QStringLiteral("Experimental")), text(4156, QStringLiteral("Sequential")),
         text(4157, QStringLiteral("Seasonal")), text(4153, QStringLiteral("Spatial"))});
    m_name = box(60, this);
    auto *top = new QHBoxLayout;
    top->addWidget(label(2048, QStringLiteral("File Type"), this));
    top->addWidget(m_type);
    top->addWidget(label(3070, QStringLiteral("Experiment Name "), this));
    top->addWidget(m_name, 1);

    auto *identifier = new QGroupBox(QStringLiteral("Experiment Identifier (file name)"), this);
    identifier->setProperty("tag", 3065);
    identifier->setToolTip(text(3146, QStringLiteral("File Name = [Institute Code]+[Site Code]+"
                                                     "[Year] + [Experimental Number]")));
    m_institute = box(2, identifier);
    m_site = box(2, identifier);
    m_year = box(4, identifier);
    m_number = box(2, identifier);
    m_crop = new QComboBox(identifier);
    auto *codes = new QFormLayout(identifier);
    codes->addRow(QStringLiteral("Institute Code"), m_institute);
    codes->addRow(QStringLiteral("Site Code"), m_site);
    codes->addRow(QStringLiteral("Year"), m_year);
    codes->addRow(QStringLiteral("Experiment Number"), m_number);
    codes->addRow(label(3413, QStringLiteral("Crop "), identifier), m_crop);

    auto *general = new QGroupBox(QStringLiteral("General Information"), this);
    general->setProperty("tag", 3063);
    m_people = new QPlainTextEdit(general);
    m_address = new QPlainTextEdit(general);
    m_siteText = new QPlainTextEdit(general);
    for (QPlainTextEdit *b : {m_people, m_address, m_siteText}) {
        limitTyping(b, kGeneralLength);
        // Sets a working limit from the start; showWhole replaces it once the stored text is
        // known.
        b->setProperty("limit", kGeneralLength);
    }
    auto *generalForm = new QFormLayout(general);
    generalForm->addRow(QStringLiteral("People"), m_people);
    generalForm->addRow(QStringLiteral("Address"), m_address);
    generalForm->addRow(QStringLiteral("Site"), m_siteText);

    auto *plot = new QGroupBox(QStringLiteral("Plot"), this);
    plot->setProperty("tag", 3019);
    auto *plotInfo = new QGroupBox(QStringLiteral("Plot Information"), plot);
    plotInfo->setProperty("tag", 3064);
    auto *harvestInfo = new QGroupBox(QStringLiteral("Harvest Information"), plot);
    harvestInfo->setProperty("tag", 3283);
    auto *plotForm = new QFormLayout(plotInfo);
    auto *harvestForm = new QFormLayout(harvestInfo);
    for (int i = 0; i < 10; ++i) {
        // The first six boxes belong to the plot group and the last four to the harvest group.
        QWidget *owner = i < 6 ? plotInfo : harvestInfo;
        m_plot[size_t(i)] = box(kPlotLengths[i], owner);
        (i < 6 ? plotForm : harvestForm)
            ->addRow(QString::fromLatin1(kPlotLabels[i]), m_plot[size_t(i)]);
    }
    auto *plotLayout = new QHBoxLayout(plot);
    plotLayout->addWidget(plotInfo);
    plotLayout->addWidget(harvestInfo);

    m_notes = new QPushButton(QStringLiteral("Additional &Information"), this);
    m_notes->setProperty("tag", 3060);
    m_next = new QPushButton(QStringLiteral("N&ext >"), this);
    m_next->setProperty("tag", 3090);
    m_next->setStyleSheet(QStringLiteral("border: 2px solid red; padding: 4px 12px;"));
    m_next->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_notes);
    buttons->addStretch();
    buttons->addWidget(m_next);

    // The crop of the experiment, in a picture of the program folder.
    m_cropPicture = new QLabel(this);
    m_cropPicture->setObjectName(QStringLiteral("cropPicture"));
    m_cropPicture->setFixedSize(137, 113);
    m_cropPicture->setScaledContents(true);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_cropPicture, 0, Qt::AlignTop);
    middle->addWidget(identifier);
    middle->addWidget(general, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(plot);
    layout->addLayout(buttons);

    m_validator = new firstfamily::BoxValidator(this);
    m_validator->addBox(m_institute, [](const QString &t) { return editors::checkCode(t, true); });
    m_validator->addBox(m_site, [](const QString &t) { return editors::checkCode(t, false); });
    m_validator->addBox(m_year, editors::checkYear);
    m_validator->addBox(m_number, editors::checkNumber);
    for (size_t i = 0; i < 10; ++i) {
        // A maximum of 0 marks a box without a numeric check, so it gets no validator. closeEvent
        // skips the same boxes.
        if (editors::kPlotMaximum[i] == 0)
            continue;
        const double maximum = editors::kPlotMaximum[i];
        m_validator->addBox(
            m_plot[i], [maximum](const QString &t) { return editors::checkPlotValue(t, maximum); });
    }
    // Boxes left blank hold the missing-value mark.
    for (QLineEdit *b : m_plot)
        connect(b, &QLineEdit::editingFinished, this, [b] {
            // Text made of spaces counts as blank too. Setting a text from code does not raise
            // editingFinished, so a blank value loaded from the database is not replaced merely by
            // being shown.
            if (b->text().trimmed().isEmpty())
                b->setText(QStringLiteral("-99"));
        });
    // Writing the 1 raises textChanged, so the experiment code is recomposed without a further
    // call here.
    connect(m_number, &QLineEdit::editingFinished, this, [this] {
        if (m_number->text().trimmed().isEmpty())
            m_number->setText(QStringLiteral("1"));
    });
    // These signals also fire when code changes a widget, not just the user, which is why the
    // slots test m_filling.
    connect(m_type, &QComboBox::currentIndexChanged, this, &IdentificationEditor::fileTypeChosen);
    connect(m_crop, &QComboBox::currentIndexChanged, this, &IdentificationEditor::cropChosen);
    // Year and number take the longer way through yearOrNumberChanged because they are parts of
    // m_code. Institute, site and name are read straight from their boxes.
    connect(m_year, &QLineEdit::textChanged, this, &IdentificationEditor::yearOrNumberChanged);
    connect(m_number, &QLineEdit::textChanged, this, &IdentificationEditor::yearOrNumberChanged);
    connect(m_institute, &QLineEdit::textChanged, this, &IdentificationEditor::codesChanged);
    connect(m_site, &QLineEdit::textChanged, this, &IdentificationEditor::codesChanged);
    connect(m_name, &QLineEdit::textChanged, this, &IdentificationEditor::codesChanged);
    connect(m_notes, &QPushButton::clicked, &m_main, &MainWindow::showNotesEditor);
    connect(m_next, &QPushButton::clicked, this, &IdentificationEditor::next);
}

void IdentificationEditor::fill()
{
    // Without this flag each widget set below would send a half-loaded identification to the main
    // window, and selecting the type could refill the simulation defaults.
    m_filling = true;
    const QSqlDatabase db = m_main.workbench().database();
    const frame::Identification id = m_main.identification();
    m_crops = editors::cropChoices(db);
    // Entry 0 is blank and stands for no crop, so the crop at position i of m_crops sits at list
    // index i + 1.
    m_crop->addItem(QString());
    for (const editors::CropChoice &c : m_crops)
        m_crop->addItem(c.name, c.code);
    const FileType type = m_main.workbench().fileType();
    int typeIndex = 0;
    for (int i = 0; i < 4; ++i)
        if (kTypes[i] == type)
            typeIndex = i;
    m_type->setCurrentIndex(typeIndex);
    // The type can be changed only for a new file that was not started with New and whose
    // identification is not deactivated. Otherwise the list just shows the type.
    m_type->setEnabled(m_main.isNewFile() && !m_main.startedWithNew() &&
                       !m_main.identificationDeactivated());
    if (m_type->isEnabled()) {
        m_type->setToolTip(text(1019, QStringLiteral("Crop selection is available only for "
                                                     "Experimental files.")));
        m_crop->setToolTip(text(2052, QStringLiteral("Selected crop corresponds to directory for "
                                                     "the experimental file.")));
    }
    m_crop->setEnabled(type == FileType::Experimental);
    // A stored code the list lacks is shown as the code, never cleared by showing it.
    int cropIndex = m_crop->findData(id.cropCode, Qt::UserRole, Qt::MatchFixedString);
    // The search ignores case, so a code stored in lower case still finds its entry and no
    // duplicate is added.
    if (cropIndex < 0 && !id.cropCode.isEmpty()) {
        m_crop->addItem(id.cropCode, id.cropCode);
        cropIndex = m_crop->count() - 1;
    }
    // A search that found nothing gives -1, which becomes 0, the blank entry.
    m_crop->setCurrentIndex(qMax(0, cropIndex));
    // The crop code of the file's extension (MZ of .MZX); none for a new file.
    const QString path = m_main.currentFilePath();
    showCropPicture(m_cropPicture, m_main.workbench().paths().programFolder,
                    m_main.isNewFile() || path.size() < 3 ? QString() : path.right(3).left(2));
    m_institute->setText(id.INSTE.trimmed());
    m_site->setText(id.SITEE.trimmed());
    m_name->setText(id.ENAME);
    m_code = id.EXPTNO.trimmed();
    if (!m_main.isNewFile()) {
        // An opened file's code is the one in its name.
        const QString name = QFileInfo(m_main.currentFilePath()).fileName();
        // For UFGA8201.MZX the four characters from position 4 are 8201. A name shorter than 8
        // characters leaves the stored code in use.
        if (name.size() >= 8)
            m_code = name.mid(4, 4);
    }
    if (!m_code.isEmpty()) {
        const editors::YearAndNumber split = editors::splitExperimentCode(m_code);
        m_year->setText(split.year);
        m_number->setText(split.number);
    }
    const editors::GeneralAndPlot general = editors::loadGeneralAndPlot(db);
    // Kept as the reference that closeEvent compares with to decide whether these rows need
    // writing.
    m_loaded = general;
    showWhole(m_people, general.people);
    showWhole(m_address, general.address);
    showWhole(m_siteText, general.site);
    for (size_t i = 0; i < 10; ++i)
        showWhole(m_plot[i], kPlotLengths[i], general.plot[i]);
    m_next->setVisible(m_main.wizardRunning());
    // Lowered before the calls below, since fileTypeChosen and codesChanged both return at once
    // while it is raised.
    m_filling = false;
    // Taken from the widgets rather than from id, so trimming a code or using the one in the file
    // name does not count as an edit at closing.
    m_loadedId = current();
    // A new experiment gets its type's simulation defaults once; showing the editor again later
    // (after the wizard's planting, say) keeps the start date and treatment it has since.
    if (m_main.isNewFile() && !m_main.simControlsEdited() &&
        platform::db::rowCount(db, QStringLiteral("SimulationControl")) <= 0)
        fileTypeChosen(typeIndex);
    // Hands the loaded state to the main window in a single call, after all boxes are filled.
    codesChanged();
}

// Gathers the identification from the widgets, with the code from m_code and not from the year and
// number boxes. The crop code is left empty when the list is disabled and the file is not
// experimental, even if a crop is still selected in it.
frame::Identification IdentificationEditor::current() const
{
    frame::Identification id;
    id.INSTE = m_institute->text().trimmed();
    id.SITEE = m_site->text().trimmed();
    id.EXPTNO = m_code;
    id.ENAME = m_name->text();
    id.cropCode = m_crop->isEnabled() || m_main.workbench().fileType() == FileType::Experimental
                      ? m_crop->currentData().toString()
                      : QString();
    return id;
}

void IdentificationEditor::codesChanged()
{
    if (m_filling)
        return;
    m_main.setIdentification(current());
}

void IdentificationEditor::yearOrNumberChanged()
{
    if (m_filling)
        return;
    // The result replaces m_code before codesChanged runs, because current reads the code from
    // there.
    m_code = editors::composeExperimentCode(m_year->text(), m_number->text(), m_code);
    codesChanged();
}

// Runs when the user picks a type, and once from fill for a new file whose simulation controls are
// still empty. An index of -1, meaning no selection, and files that are not new are ignored.
void IdentificationEditor::fileTypeChosen(int index)
{
    if (m_filling || index < 0 || index > 3 || !m_main.isNewFile())
        return;
    const FileType type = kTypes[index];
    // Set before anything reports the identification, since current asks the workbench for the
    // type when it decides on the crop code.
    m_main.setFileType(type);
    if (type == FileType::Sequence)
        m_crop->setCurrentIndex(0);
    m_crop->setEnabled(type == FileType::Experimental);
    // Once the simulation controls have been edited, a change of type no longer overwrites them
    // with defaults.
    if (!m_main.simControlsEdited()) {
        const QSqlDatabase db = m_main.workbench().database();
        // Failures of the crop model lookup are collected while the defaults are read and shown
        // afterwards, so they do not stop the filling.
        platform::CollectingSink lookupFailures;
        const exptables::SimDefaults defaults =
            exptables::ReadSimDefaults(m_main.workbench().paths().programFolder, type,
                                       exptables::cropModelCheck(db, &lookupFailures));
        for (const platform::Notice &n : lookupFailures.notices)
            firstfamily::showNotice(this, n);
        const platform::Status s =
            lookups::FillDefaltSim(db, [&](const QString &c) { return defaults.value(c); });
        // The message already names the routine that failed.
        if (!s)
            toolcommon::messageBox(this, QMessageBox::NoIcon, s.message);
    }
    // Stays empty when no crop is selected or the code is not in m_crops, and newFileFolder is
    // then called with an empty crop folder.
    QString folder;
    for (const editors::CropChoice &c : m_crops)
        if (c.code == m_crop->currentData().toString())
            folder = c.folder;
    m_main.setNewFileFolder(
        editors::newFileFolder(m_main.workbench().paths().suiteFolder, type, folder));
    codesChanged();
}

void IdentificationEditor::cropChosen(int index)
{
    // The blank entry changes neither picture nor folder but still has to be reported, as it
    // clears the crop code. During loading codesChanged returns by itself.
    if (m_filling || index <= 0)
        return codesChanged();
    const QString code = m_crop->itemData(index).toString();
    showCropPicture(m_cropPicture, m_main.workbench().paths().programFolder, code);
    for (const editors::CropChoice &c : m_crops)
        if (c.code == code && m_main.isNewFile())
            m_main.setNewFileFolder(editors::newFileFolder(
                m_main.workbench().paths().suiteFolder, m_main.workbench().fileType(), c.folder));
    // Picking a crop completes a blank experiment number with 1; the text change recomposes m_code
    // before the report below.
    if (m_number->text().trimmed().isEmpty())
        m_number->setText(QStringLiteral("1"));
    codesChanged();
}

void IdentificationEditor::next()
{
    // Ctrl+E arrives here even when the button is hidden, so the shortcut works only while the
    // button is on screen.
    if (!m_next->isVisible())
        return;
    const QSqlDatabase db = m_main.workbench().database();
    const FileType type = m_main.workbench().fileType();
    QSqlQuery q(db);
    // Only the first cultivar row receives the crop. With no row in the table the crop is not
    // asked for, and the wizard moves straight on.
    if (q.exec(QStringLiteral("SELECT rowid FROM Cultivars ORDER BY rowid LIMIT 1")) && q.next()) {
        const QVariant first = q.value(0);
        QString code;
        if (type == FileType::Experimental) {
            code = m_crop->currentData().toString();
            // Returning before the button is hidden keeps the wizard on this page, so the user can
            // pick a crop and try again.
            if (code.isEmpty()) {
                toolcommon::messageBox(this, QMessageBox::Warning,
                                       QStringLiteral("Please select Crop."));
                return;
            }
        }
        QSqlQuery w(db);
        w.prepare(QStringLiteral("UPDATE Cultivars SET CODE = ? WHERE rowid = ?"));
        w.addBindValue(code);
        w.addBindValue(first);
        w.exec();
        showCropPicture(m_cropPicture, m_main.workbench().paths().programFolder, code);
    }
    // Hidden before the next form opens, so a repeated Ctrl+E stops at the visibility test above.
    m_next->hide();
    // The wizard goes on with the cultivars; without that editor it ends here.
    if (!m_main.showForm(frame::SectionForm::cultivars))
        m_main.setWizardRunning(false);
}

// Sees only keys that the focused child has not used itself. Other modifiers may be held along
// with Ctrl, and unhandled keys go on to QWidget.
void IdentificationEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_E)
            return next();
        if (event->key() == Qt::Key_I)
            return m_main.showNotesEditor();
    }
    QWidget::keyPressEvent(event);
}

void IdentificationEditor::closeEvent(QCloseEvent *event)
{
    // The flag is set before any message box can open, so a further close event arriving meanwhile
    // goes directly to the base class and nothing is stored twice.
    if (!m_stored) {
        m_stored = true;
        // Plot values are checked as if left; a refusal is shown and the window closes anyway.
        for (size_t i = 0; i < 10; ++i) {
            if (editors::kPlotMaximum[i] == 0)
                continue;
            const QString refused =
                editors::checkPlotValue(m_plot[i]->text(), editors::kPlotMaximum[i]);
            if (!refused.isEmpty())
                toolcommon::messageBox(this, QMessageBox::Critical, refused);
        }
        editors::GeneralAndPlot values;
        values.people = m_people->toPlainText();
        values.address = m_address->toPlainText();
        values.site = m_siteText->toPlainText();
        for (size_t i = 0; i < 10; ++i)
            values.plot[i] = m_plot[i]->text();
        // Unedited rows stay as they are, so opening and closing changes no byte of the file.
        const QSqlDatabase db = m_main.workbench().database();
        if (!(values == m_loaded))
            if (const platform::Status s = editors::storeGeneralAndPlot(db, values); !s)
                toolcommon::messageBox(this, QMessageBox::Critical, s.message);
        const frame::Identification id = current();
        m_main.setIdentification(id);
        // An opened file is written only if one of the five fields differs from its loaded value,
        // for example a changed experiment name. A new file is written even when nothing was
        // edited.
        if (!(id.INSTE == m_loadedId.INSTE && id.SITEE == m_loadedId.SITEE &&
              id.EXPTNO == m_loadedId.EXPTNO && id.ENAME == m_loadedId.ENAME &&
              id.cropCode == m_loadedId.cropCode) ||
            m_main.isNewFile())
            if (const platform::Status s =
                    frame::storeIdentification(db, id, m_main.workbench().fileType());
                !s)
                toolcommon::messageBox(this, QMessageBox::Critical, s.message);
    }
    QWidget::closeEvent(event);
}

} // namespace ostrel::ui
