/*
 * Builds the experiment details form and the general information dialog, and keeps both in step
 * with one shared ExperimentDetails model. showBoxes() carries values from the model side into the
 * widgets. In the other direction, typing and picking call the model's setters at once through
 * signals that fire only for user actions, so filling the form does not write back. The general
 * information dialog differs: it holds its texts until OK and then stores them together. The
 * windows keep only a reference to the model, which must therefore outlive them.
 */
#include "quick_experiment/ui/details_window.h"
#include "quick_experiment/ui/editor_window.h"
#include "quick_experiment/ui/form_widgets.h"

#include "quick_experiment/ui/scaler.h"
#include "quick_experiment/ui/strings.h"

#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/firstfamily/scale_form.h"
#include "tool_common/firstfamily/string_table.h"
#include "tool_common/ui/message_box.h"

#include "platform/files.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace halvo::ui
{

namespace
{

// The lists are filled later, so the minimum of 20 characters gives an empty one a usable width.
QComboBox *list(const char *name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    combo->setMinimumContentsLength(20);
    return combo;
}

// Passing false restores the boxes' ordinary dark yellow text, not the palette's default colour.
void setRed(QLineEdit *edit, bool red)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, red ? QColor(255, 0, 0) : QColor(128, 128, 0));
    edit->setPalette(p);
}

} // namespace

// Builds the widgets first, then applies texts and scaling, and connects the signals last. The
// boxes stay empty until showBoxes() is called.
ExperimentDetailsWindow::ExperimentDetailsWindow(details::ExperimentDetails &model,
                                                 QString programFolder, QWidget *parent)
    : QWidget(parent), m_details(model), m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("experimentDetailsWindow"));
    // recaption() looks up the caption under this same number, 3066, so the two have to change
    // together.
    setProperty(firstfamily::kTagProperty, 3066);
    setWindowTitle(QString::fromLatin1(details::text::kCaption));

    auto *layout = new QVBoxLayout(this);
    auto *idFrame = new QGroupBox(QStringLiteral("Experiment Identifier ([Institute Code] + [Site "
                                                 "Code] + [Experimental Number])"),
                                  this);
    idFrame->setProperty(firstfamily::kTagProperty, 3065);
    auto *idLayout = new QGridLayout(idFrame);
    m_institute = box("instituteBox", 2, idFrame);
    m_site = box("siteBox", 2, idFrame);
    m_number = box("numberBox", 4, idFrame);
    m_number->setToolTip(text(2068, QStringLiteral("Example: 8901,  where  89 =  year and 01 = "
                                                   "number")));
    // The star also admits an empty text, so a code can be deleted completely. "UF" is accepted,
    // while a blank or a hyphen cannot be typed.
    const auto *codes =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), this);
    m_institute->setValidator(codes);
    m_site->setValidator(codes);
    m_crop = list("cropBox", idFrame);
    m_cultivar = list("cultivarBox", idFrame);
    idLayout->addWidget(tagged(QStringLiteral("Institute Code"), 3067, idFrame), 0, 0);
    idLayout->addWidget(tagged(QStringLiteral("Site Code"), 3068, idFrame), 0, 1);
    idLayout->addWidget(tagged(QStringLiteral("Experiment Number (four digits)"), 3412, idFrame), 0,
                        2);
    idLayout->addWidget(tagged(QStringLiteral("Crop Group "), 3413, idFrame), 0, 3);
    idLayout->addWidget(tagged(QStringLiteral("Cultivar"), 2004, idFrame), 0, 4);
    idLayout->addWidget(m_institute, 1, 0);
    idLayout->addWidget(m_site, 1, 1);
    idLayout->addWidget(m_number, 1, 2);
    idLayout->addWidget(m_crop, 1, 3);
    idLayout->addWidget(m_cultivar, 1, 4);
    layout->addWidget(idFrame);

    auto *nameRow = new QHBoxLayout;
    m_name = box("nameBox", 60, this);
    nameRow->addWidget(tagged(QStringLiteral("Experiment Name "), 3070, this));
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);

    auto *fieldFrame = new QGroupBox(QStringLiteral("Field Information"), this);
    fieldFrame->setProperty(firstfamily::kTagProperty, 4186);
    auto *fieldLayout = new QHBoxLayout(fieldFrame);
    auto *stationFrame = new QGroupBox(QStringLiteral("Weather Station"), fieldFrame);
    stationFrame->setProperty(firstfamily::kTagProperty, 3095);
    auto *stationLayout = new QVBoxLayout(stationFrame);
    m_station = list("stationBox", stationFrame);
    stationLayout->addWidget(tagged(QStringLiteral("Name"), 2034, stationFrame));
    stationLayout->addWidget(m_station);
    auto *soilFrame = new QGroupBox(QStringLiteral("Soil"), fieldFrame);
    soilFrame->setProperty(firstfamily::kTagProperty, 3096);
    auto *soilLayout = new QVBoxLayout(soilFrame);
    m_soilName = list("soilNameBox", soilFrame);
    m_soilId = list("soilIdBox", soilFrame);
    soilLayout->addWidget(tagged(QStringLiteral("Name"), 2034, soilFrame));
    soilLayout->addWidget(m_soilName);
    soilLayout->addWidget(tagged(QStringLiteral("Soil ID"), 3118, soilFrame));
    soilLayout->addWidget(m_soilId);
    fieldLayout->addWidget(stationFrame);
    fieldLayout->addWidget(soilFrame);
    layout->addWidget(fieldFrame);

    auto *initialFrame = new QGroupBox(QStringLiteral("Initial Soil Conditions"), this);
    initialFrame->setProperty(firstfamily::kTagProperty, 4053);
    auto *initialLayout = new QFormLayout(initialFrame);
    m_water = box("waterBox", 3, initialFrame);
    m_nitrogen = box("nitrogenBox", 5, initialFrame);
    initialLayout->addRow(tagged(QStringLiteral("Water (% Available)"), 4052, initialFrame),
                          m_water);
    initialLayout->addRow(tagged(QStringLiteral("Nitrogen (kg/ha)"), 3173, initialFrame),
                          m_nitrogen);
    // Sets the ordinary colour from the start, so that the return from red after a refusal ends in
    // the same colour.
    setRed(m_water, false);
    setRed(m_nitrogen, false);
    layout->addWidget(initialFrame);

    m_generalInfo = new QPushButton(QStringLiteral("General &Information"), this);
    m_generalInfo->setObjectName(QStringLiteral("generalInfoButton"));
    m_generalInfo->setProperty(firstfamily::kTagProperty, 3063);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("cropPicture"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_generalInfo, 0, Qt::AlignLeft | Qt::AlignTop);
    bottom->addStretch();
    bottom->addWidget(m_picture);
    layout->addLayout(bottom);
    layout->addStretch();

    // Runs once the widgets exist, since it works on the form's finished set of children; a
    // labelled widget added below this line would keep its built-in text.
    firstfamily::LoadFormStrings(this, strings());
    // A twip is 1/1440 inch, so the width of 9450 is 6.5625 inches, or 630 pixels at 96 dpi. The
    // screen factors are applied on top of this size.
    resize(static_cast<int>(firstfamily::twipsToPixels(9450, logicalDpiX())),
           static_cast<int>(firstfamily::twipsToPixels(6400, logicalDpiY())));
    scaleWindow(this, screenFactors(this));

    m_validator = new firstfamily::BoxValidator(this);
    m_validator->addBox(m_number, details::numberCheck);
    m_validator->addBox(m_water, details::waterCheck);
    m_validator->addBox(m_nitrogen, details::nitrogenCheck, QMessageBox::Warning);
    // Red marks a refused box. For water and nitrogen the colour goes back to normal at the next
    // keystroke, in their handlers below.
    connect(m_validator, &firstfamily::BoxValidator::refused, this,
            [](QLineEdit *edit, const QString &) { setRed(edit, true); });

    // textEdited, unlike textChanged, is not emitted by setText(), so showBoxes() can fill the
    // boxes without calling these setters. The three identifier parts also refresh the caption as
    // they are typed.
    connect(m_institute, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_details.setInstitute(t);
        recaption();
    });
    connect(m_site, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_details.setSite(t);
        recaption();
    });
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_details.setNumber(t);
        recaption();
    });
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_details.setName(t); });
    connect(m_water, &QLineEdit::textEdited, this, [this](const QString &t) {
        setRed(m_water, false);
        m_details.waterChanged(t);
    });
    connect(m_nitrogen, &QLineEdit::textEdited, this, [this](const QString &t) {
        setRed(m_nitrogen, false);
        m_details.nitrogenChanged(t);
    });
    // textActivated fires only when the user picks an entry, so clearing, refilling or selecting
    // in code does not run the pick methods. It fires even if the same entry is picked again.
    connect(m_crop, &QComboBox::textActivated, this, &ExperimentDetailsWindow::pickCrop);
    connect(m_cultivar, &QComboBox::textActivated, this, &ExperimentDetailsWindow::pickCultivar);
    connect(m_station, &QComboBox::textActivated, this, &ExperimentDetailsWindow::pickStation);
    connect(m_soilName, &QComboBox::textActivated, this, &ExperimentDetailsWindow::pickSoilName);
    connect(m_soilId, &QComboBox::textActivated, this, &ExperimentDetailsWindow::pickSoilId);
    connect(m_generalInfo, &QPushButton::clicked, this, [this] { showGeneralInfo(); });
    auto *ctrlI = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    ctrlI->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlI, &QShortcut::activated, this, [this] { showGeneralInfo(); });
    // The two boxes' mouse clicks pass through eventFilter(), which is how the soil reminder sees
    // them.
    m_water->installEventFilter(this);
    m_nitrogen->installEventFilter(this);
}

// Selects value and appends it first if the list lacks it, so a stored entry no longer on offer is
// still shown: "C" with a list of "A" and "B" becomes index 2. An empty value that is not listed
// clears the selection. The match is case-sensitive, so "c" would be added beside "C".
void ExperimentDetailsWindow::setComboText(QComboBox *combo, const QString &value)
{
    int i = combo->findText(value);
    if (i < 0 && !value.isEmpty()) {
        combo->addItem(value);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

// Fills the form from b, but takes the choices of the lists from the model. The model must already
// hold the same experiment, because cultivarList() and cropCode() depend on its state and not on
// b.
void ExperimentDetailsWindow::showBoxes(const details::Boxes &b)
{
    m_filling = true;
    m_institute->setText(b.institute);
    m_site->setText(b.site);
    m_number->setText(b.number);
    m_name->setText(b.name);
    m_crop->clear();
    m_crop->addItems(m_details.cropNames());
    setComboText(m_crop, b.crop);
    // Leaves no cultivar selected, so the stored one has to be set after this call.
    fillCultivars();
    setComboText(m_cultivar, b.cultivar);
    m_station->clear();
    m_station->addItems(m_details.stationNames());
    setComboText(m_station, b.stationName);
    m_soilName->clear();
    m_soilName->addItems(m_details.soilNames());
    setComboText(m_soilName, b.soilName);
    m_soilId->clear();
    // The profiles offered depend on the soil name, so the list is rebuilt for the name in b
    // before its ID is selected.
    m_soilId->addItems(m_details.soilIds(b.soilName));
    setComboText(m_soilId, b.soilId);
    m_water->setText(b.water);
    m_nitrogen->setText(b.nitrogen);
    m_filling = false;
    showCropPicture();
    recaption();
}

// A crop code "MZ" looks for "mz2.jpg" in the program folder. With no crop the first name is just
// "2.jpg", and normally the green picture is used.
void ExperimentDetailsWindow::showCropPicture()
{
    // The crop's picture, else the green one; without either the picture stays as it was.
    for (const QString &name :
         {m_details.cropCode().toLower() + QStringLiteral("2.jpg"), QStringLiteral("Green.jpg")}) {
        const QString found = platform::findFileCaseInsensitive(m_programFolder, name);
        QPixmap picture;
        // A file that is found but cannot be decoded counts as missing, and the next name is
        // tried. The height is fixed at 96 pixels and the width follows the picture's proportions.
        if (!found.isEmpty() && picture.load(found)) {
            m_picture->setPixmap(picture.scaledToHeight(96, Qt::SmoothTransformation));
            return;
        }
    }
}

void ExperimentDetailsWindow::fillCultivars()
{
    m_cultivar->clear();
    m_cultivar->addItems(m_details.cultivarList());
    // Adding items to an empty combo box selects the first one; this undoes that, so no cultivar
    // appears chosen before the user or showBoxes() sets one.
    m_cultivar->setCurrentIndex(-1);
}

// The caption goes to the parent widget as well, because that is the one whose title bar shows
// when this widget is embedded. The signal carries the model's shorter title() call instead of the
// caption text.
void ExperimentDetailsWindow::recaption()
{
    const QString caption =
        m_details.caption(text(3066, QString::fromLatin1(details::text::kCaption)));
    setWindowTitle(caption);
    if (parentWidget())
        parentWidget()->setWindowTitle(caption);
    emit captionChanged(m_details.title());
}

// A non-empty message from the model means the crop was refused: the selection is cleared, while
// cultivars, picture and caption stay as they were.
void ExperimentDetailsWindow::pickCrop(const QString &name)
{
    const QString message = m_details.cropChanged(name);
    if (!message.isEmpty()) {
        toolcommon::messageBox(this, QMessageBox::NoIcon, message);
        m_crop->setCurrentIndex(-1);
        return;
    }
    // These calls read the model, so they have to follow cropChanged(); run earlier, they would
    // show the previous crop's cultivars and picture.
    fillCultivars();
    showCropPicture();
    recaption();
}

void ExperimentDetailsWindow::pickCultivar(const QString &t)
{
    m_details.cultivarChanged(t);
}

void ExperimentDetailsWindow::pickStation(const QString &name)
{
    m_details.stationNameChanged(name);
}

void ExperimentDetailsWindow::pickSoilName(const QString &name)
{
    const QStringList ids = m_details.soilIds(name);
    m_soilId->clear();
    m_soilId->addItems(ids);
    if (ids.isEmpty())
        return;
    // Selecting in code does not trigger pickSoilId(), so the two model calls below do the storing
    // and reading themselves.
    m_soilId->setCurrentIndex(0);
    // The name's first profile: stored in the field and its layers read.
    m_details.soilNameChanged(name);
    // Has to follow soilNameChanged(), as it takes no argument and works from what the model then
    // holds.
    if (const QString message = m_details.FillSoilTable(); !message.isEmpty())
        toolcommon::messageBox(this, QMessageBox::NoIcon, message);
}

void ExperimentDetailsWindow::pickSoilId(const QString &id)
{
    const QString message = m_details.soilIdChanged(id);
    if (!message.isEmpty())
        toolcommon::messageBox(this, QMessageBox::NoIcon, message);
}

// Opens a window that does not block this one, and a further call opens another. The window
// deletes itself on closing, so the returned pointer must not be used after that.
GeneralInfoWindow *ExperimentDetailsWindow::showGeneralInfo()
{
    auto *window = new GeneralInfoWindow(m_details, m_details.caption(QString()), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Only reminds: the event is passed on to the base class and not consumed, so the click still
// reaches the box.
bool ExperimentDetailsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A click in the water or nitrogen box reminds of the soil the layers come from.
    if ((watched == m_water || watched == m_nitrogen) &&
        event->type() == QEvent::MouseButtonPress) {
        if (m_soilId->currentText().isEmpty())
            toolcommon::messageBox(
                this, QMessageBox::Warning,
                text(3060, QString::fromLatin1(details::text::kPleaseSelectSoil)));
    }
    return QWidget::eventFilter(watched, event);
}

bool ExperimentDetailsWindow::event(QEvent *e)
{
    // A box that holds only blanks is emptied each time the window becomes active.
    if (e->type() == QEvent::WindowActivate) {
        // Pairs each box with its setter, because clear() does not emit textEdited and the model
        // would otherwise keep the blanks.
        const struct {
            QLineEdit *edit;
            void (details::ExperimentDetails::*set)(const QString &);
        } boxes[] = {{m_name, &details::ExperimentDetails::setName},
                     {m_number, &details::ExperimentDetails::setNumber},
                     {m_institute, &details::ExperimentDetails::setInstitute},
                     {m_site, &details::ExperimentDetails::setSite}};
        for (const auto &b : boxes) {
            // Three blanks are cleared, but " A" is left untouched, including its leading blank.
            // An already empty box is skipped, so the model is not called without need.
            if (!b.edit->text().isEmpty() && b.edit->text().trimmed().isEmpty()) {
                b.edit->clear();
                (m_details.*b.set)(QString());
            }
        }
    }
    return QWidget::event(e);
}

// Edits copies of the three texts; the model is not changed before OK is pressed. The title
// argument is appended to the dialog's own caption.
GeneralInfoWindow::GeneralInfoWindow(details::ExperimentDetails &model, const QString &title,
                                     QWidget *parent)
    : QDialog(parent), m_details(model)
{
    setObjectName(QStringLiteral("generalInfoWindow"));
    setProperty(firstfamily::kTagProperty, 2035);
    setWindowTitle(QStringLiteral("General Information"));
    auto *form = new QFormLayout(this);
    m_people = box("peopleBox", 75, this);
    m_address = box("addressBox", 75, this);
    m_site = box("siteBox", 75, this);
    form->addRow(tagged(QStringLiteral("People"), 2037, this), m_people);
    form->addRow(tagged(QStringLiteral("Address"), 2036, this), m_address);
    form->addRow(tagged(QStringLiteral("Site"), 2038, this), m_site);
    QHBoxLayout *buttons = okCancelRow(this, m_ok, m_cancel);
    form->addRow(buttons);
    firstfamily::LoadFormStrings(this, strings());
    // Kept after the form's texts are loaded and before the title is appended, so the property
    // holds the caption alone.
    setProperty(kCaptionWithoutFile, windowTitle());
    setWindowTitle(windowTitle() + title);
    // The same nominal size as the details window, but half as high.
    resize(static_cast<int>(firstfamily::twipsToPixels(9450, logicalDpiX())),
           static_cast<int>(firstfamily::twipsToPixels(6400, logicalDpiY())) / 2);
    scaleWindow(this, screenFactors(this));

    const details::GeneralInfo info = m_details.generalInfo();
    m_people->setText(info.people);
    m_address->setText(info.address);
    m_site->setText(info.site);
    // If storing fails, the reason is shown and the dialog stays open with the typed texts, so the
    // user can try again or cancel. accept() is reached only after a successful store.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (platform::Status s =
                m_details.storeGeneralInfo({m_people->text(), m_address->text(), m_site->text()});
            !s) {
            toolcommon::messageBox(this, QMessageBox::Warning, s.message);
            return;
        }
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace halvo::ui
