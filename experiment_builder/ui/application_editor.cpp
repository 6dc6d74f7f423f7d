/*
 * Builds one window that serves every application section, with the section's settings row
 * supplying captions, grid columns, shortcuts and messages. The constructor makes the widgets,
 * connects them, opens the session, and only then fills the years and shows the first level.
 * Harvest adds a crop list and Irrigation an efficiency box; elsewhere those pointers stay null,
 * so code that uses them tests them first. Level names, level numbers and the efficiency value are
 * written to the session as they are edited. The event filter passes window keys on from the lists
 * and hides the pick list when the user turns elsewhere.
 */
#include "experiment_builder/ui/application_editor.h"
#include "experiment_builder/ui/cell_delegate.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/levels.h"
#include "experiment_builder/core/frame/section_menus.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "formats/experiment/dates.h"
#include "tool_common/firstfamily/box_validator.h"
#include "tool_common/ui/message_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace ostrel::ui
{

using editors::ApplicationColumn;
using editors::ApplicationSection;

namespace
{

// Sections without a case of their own share the fertilizer name through the default branch.
QString objectNameFor(ApplicationSection section)
{
    switch (section) {
    case ApplicationSection::Irrigation:
        return QStringLiteral("irrigationEditor");
    case ApplicationSection::Residue:
        return QStringLiteral("organicAmendmentsEditor");
    case ApplicationSection::Chemical:
        return QStringLiteral("chemicalEditor");
    case ApplicationSection::Tillage:
        return QStringLiteral("tillageEditor");
    case ApplicationSection::Environment:
        return QStringLiteral("environmentEditor");
    case ApplicationSection::Harvest:
        return QStringLiteral("harvestEditor");
    default:
        return QStringLiteral("fertilizerEditor");
    }
}

// Twips of the layout tables, a little wider than the design's 15 twips a pixel so the
// captions of today's fonts fit.
int pixels(int twips)
{
    // Whole-number division drops the remainder: 820 twips give 68 pixels, where 15 twips a pixel
    // would give 54.
    return twips / 12;
}

// The section's own small picture when its file is absent: a tile in the section's colour with
// furrows and the dates of a season, drawn rather than shipped.
QPixmap builtInPicture(ApplicationSection section)
{
    static const QColor colours[] = {QColor(0x4f, 0x8a, 0x3c), QColor(0x2f, 0x6f, 0xb0),
                                     QColor(0x8a, 0x5a, 0x2b), QColor(0x9a, 0x3c, 0x6e),
                                     QColor(0x6b, 0x55, 0x3a), QColor(0x3a, 0x7f, 0x86),
                                     QColor(0xb0, 0x8a, 0x1e)};
    // The remainder keeps the index within the seven colours, whatever section is added to the end
    // of the enum; a value of 8 would reuse the colour at index 1.
    const QColor colour = colours[static_cast<int>(section) % 7];
    QPixmap picture(137, 113);
    // A new pixmap starts with undefined contents, so without this fill the corners outside the
    // rounded tile could show stray pixels.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour.lighter(170));
    p.setPen(QPen(colour, 2));
    // The rectangle is inset by one pixel so that the two-pixel outline, which straddles its edge,
    // ends exactly at the borders of the 137 by 113 picture.
    p.drawRoundedRect(QRectF(1, 1, 135, 111), 10, 10);
    // Furrows of a field, and the dates of a season as marks above them.
    p.setPen(QPen(colour.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
    // The lines start 8 pixels apart at the bottom and end 18 apart at the top, so they fan out:
    // the first runs from x 18 to 50, the last from x 50 to 122.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(18 + i * 8, 100), QPointF(50 + i * 18, 62));
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    // The dots stand at x 28, 55, 82 and 109 and alternate between y 30 and y 38.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(28 + i * 27, 30 + (i % 2) * 8), 7, 7);
    return picture;
}

} // namespace

// When the session can't be opened, the constructor still returns a complete window, but m_opened
// stays false and the window closes itself on the next turn of the event loop. OK and Cancel test
// m_opened for this case.
ApplicationEditor::ApplicationEditor(MainWindow &main, ApplicationSection section, QWidget *parent)
    : SectionEditor(main, editors::applicationSettings(section).form, {}, QString(),
                    editors::applicationSettings(section).titleText.toLower(), parent),
      m_settings(editors::applicationSettings(section)), m_session(database(), section),
      m_pattern(expfile::savedShortDate())
{
    setObjectName(objectNameFor(section));
    const QString title = text(m_settings.title, m_settings.titleText);
    setWindowTitle(title + QLatin1Char('-'));

    auto *heading = sectionTitle(m_settings.titleText, m_settings.title, this);
    m_levels = makeLevelList(this);
    // 1095 twips are 91 pixels, so the limit is 121 unless the list's own minimum height is
    // greater; a maximum below the minimum would contradict it.
    m_levels->setMaximumHeight(qMax(pixels(1095) + 30, m_levels->minimumHeight()));
    auto *levelDelegate = new CellDelegate(this, m_levels);
    m_levels->setItemDelegate(levelDelegate);
    const LevelButtons levelButtons = makeLevelButtons(this);
    m_addLevel = levelButtons.add;
    m_deleteLevel = levelButtons.remove;
    auto *top = new QHBoxLayout;
    QLabel *picture = sectionPicture(m_settings.smallPicture);
    if (!picture) {
        picture = new QLabel(this);
        picture->setPixmap(builtInPicture(section));
    }
    picture->setObjectName(QStringLiteral("sectionPicture"));
    top->addWidget(picture);
    top->addWidget(m_levels, 1);
    top->addLayout(levelButtons.layout);

    const CommandButtons buttons = makeCommandButtons(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    m_validator = makeBoxValidator(this, m_cancel);

    // The applications of the shown level.
    m_frame = new QGroupBox(text(m_settings.frameCaption, m_settings.frameCaptionText), this);
    m_levelLabel = makeLevelLabel(m_frame);
    m_years = new QComboBox(m_frame);
    m_years->setToolTip(
        text(1014, QStringLiteral("Available years.  Weather stations are selected in Fields "
                                  "section.")));
    m_yearBox = new QLineEdit(m_frame);
    m_yearBox->setReadOnly(true);
    m_yearBox->setMaximumWidth(70);
    // The read-only box starts hidden beside the year list; a hidden widget takes no room in the
    // layout.
    m_yearBox->hide();
    m_management = new QComboBox(m_frame);
    m_management->setToolTip(text(4142, QStringLiteral("Be sure that selected management is "
                                                       "consistent with Simulation/Management "
                                                       "section.")));
    m_management->setMinimumWidth(pixels(3735));
    auto *controls = new QHBoxLayout;
    controls->addWidget(m_levelLabel);
    controls->addSpacing(20);
    controls->addWidget(taggedLabel(QStringLiteral("Year"), 3009, m_frame));
    controls->addWidget(m_years);
    controls->addWidget(m_yearBox);
    // m_crops is made for Harvest alone and stays null for the other sections, which is why the
    // connection and the filling further down test it.
    if (section == ApplicationSection::Harvest) {
        m_crops = new QComboBox(m_frame);
        m_crops->setToolTip(
            text(3423, QStringLiteral("Crops defined in the Cultivar/crop section.")));
        controls->addSpacing(20);
        controls->addWidget(new QLabel(QStringLiteral("Crop"), m_frame));
        controls->addWidget(m_crops);
    }
    // The management list is hidden, not left out, so the code below can connect and fill it
    // without asking which section this is. The stretch takes up the room the list would have had
    // and keeps the other controls to the left.
    if (m_settings.datesOnly()) {
        // Dates only: no management to choose.
        m_management->hide();
        controls->addStretch(1);
    } else {
        controls->addSpacing(20);
        controls->addWidget(new QLabel(QStringLiteral("Management"), m_frame));
        controls->addWidget(m_management, 1);
    }

    // Grid column 0 holds the date or the day, so the settings' column c stands in grid column c +
    // 1. Code that goes from one to the other has to allow for that shift.
    m_grid = new QTableWidget(0, 1 + m_settings.columns.size(), m_frame);
    // Kept as a member because the paths for a close from outside use it to commit a cell that is
    // still being edited.
    m_delegate = new CellDelegate(this, m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setMinimumHeight(64);
    m_grid->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    m_grid->setWordWrap(false);
    // 820 twips come to 68 pixels, so the first column gets the minimum of 100.
    m_grid->setColumnWidth(0, qMax(pixels(820), 100));
    // Narrow design columns still show a number and a short heading.
    for (int c = 0; c < m_settings.columns.size(); ++c)
        m_grid->setColumnWidth(c + 1, qMax(pixels(m_settings.columns.at(c).width), 60));
    // The headings must be in place before fitHeadings, which widens the columns by their words.
    setHeadings();
    // A heading is never cut ("Daylength", "Precipitation"): its words set the least width.
    fitHeadings(m_grid);
    // Added up only after fitHeadings, so the window's first width counts the widened columns.
    int gridWidth = 0;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        gridWidth += m_grid->columnWidth(c);
    // As a child of the viewport the list lies over the cells, is placed in the viewport's
    // coordinates and is clipped at its edges; it is not a separate popup window.
    m_pick = new QListWidget(m_grid->viewport());
    m_pick->setObjectName(QStringLiteral("pickList"));
    m_pick->hide();

    m_addRow =
        tagged(new QPushButton(m_settings.addRowCaptionText, m_frame), m_settings.addRowCaption);
    m_deleteRow = tagged(new QPushButton(m_settings.deleteRowCaptionText, m_frame),
                         m_settings.deleteRowCaption);
    auto *rowButtons = new QHBoxLayout;
    rowButtons->addStretch();
    rowButtons->addWidget(m_addRow);
    rowButtons->addWidget(m_deleteRow);

    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addLayout(controls);
    if (section == ApplicationSection::Irrigation) {
        // Owned through a plain pointer and deleted in the destructor. The first function checks
        // what was typed, the second stores an accepted value.
        m_boxes = new NumberBoxes(
            m_validator,
            [](const QString &, const QString &typed) {
                // The result is the complaint; an empty text means the entry is accepted, as the
                // closing code also reads it.
                return editors::checkNumberBox(typed, 0, 999);
            },
            [this](const QString &column, const QVariant &value) {
                // Level 0 means that no level is shown, so there is no record to take the value.
                if (!m_level)
                    return;
                if (platform::Status s = m_session.setLevelValue(m_level, column, value); !s)
                    report(s.message);
            });
        auto *form = new QFormLayout;
        m_efficiency = m_boxes->add(QStringLiteral("EFFIRX"), QStringLiteral("Efficiency fraction"),
                                    3341, 5, form, m_frame);
        m_efficiency->setMaximumWidth(80);
        auto *efficiencyRow = new QHBoxLayout;
        efficiencyRow->addLayout(form);
        // The stretch keeps the short box at the left edge instead of letting the form spread over
        // the frame.
        efficiencyRow->addStretch(1);
        frameLayout->addLayout(efficiencyRow);
    }
    frameLayout->addWidget(m_grid, 1);
    frameLayout->addLayout(rowButtons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addWidget(m_frame, 1);
    layout->addLayout(buttons.layout);
    // Called once the window holds all its widgets, including the tagged labels and buttons.
    firstfamily::LoadFormStrings(this, strings());
    // The 80 pixels leave room around the grid: columns of 900 in total open the window 980 wide,
    // while columns of 600 fall back to 760.
    resize(qMax(760, gridWidth + 80), 600);

    connect(m_addLevel, &QPushButton::clicked, this, &ApplicationEditor::addLevel);
    connect(m_deleteLevel, &QPushButton::clicked, this, &ApplicationEditor::deleteLevel);
    connect(m_addRow, &QPushButton::clicked, this, &ApplicationEditor::addApplication);
    connect(m_deleteRow, &QPushButton::clicked, this, &ApplicationEditor::deleteApplication);
    connect(m_ok, &QPushButton::clicked, this, &ApplicationEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &ApplicationEditor::cancel);
    addCommandKeys([this] { addLevel(); }, [this] { deleteLevel(); }, m_ok);
    addShortcut(m_settings.addRowKey, [this] { addApplication(); });
    addShortcut(m_settings.deleteRowKey, [this] { deleteApplication(); });
    // The casts give the braced list a single element type, without which the loop would not
    // compile. These three widgets would otherwise take key presses before the window sees them.
    for (QWidget *w : {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_levels),
                       static_cast<QWidget *>(m_pick)})
        w->installEventFilter(this);
    // A click on the applications frame closes the pick list.
    m_frame->installEventFilter(this);

    editLevelList(
        m_levels,
        {[this](int level, const QString &typed) { return m_session.renumber(level, typed); },
         [this](int level, const QString &name) { return m_session.rename(level, name); },
         [this](int level) { refillLevels(level); }});
    connect(m_levels, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow) {
                // m_filling silences the handler while code refills the list. Moving between the
                // number and the name in one row keeps the same level, so nothing is reloaded.
                if (m_filling || row == previousRow)
                    return;
                // levelOfRow gives 0 for a row without a level, and the shown level then stays as
                // it is.
                if (const int level = levelOfRow(m_levels, row))
                    showLevel(level);
            });
    connect(m_grid, &QTableWidget::cellChanged, this, &ApplicationEditor::cellEdited);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (m_filling)
            return;
        if (isCodeColumn(column))
            openPickList(row, column);
        else
            m_pick->hide();
    });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // A second click on the cell whose list is open closes it.
        if (!isCodeColumn(column))
            return;
        // The row and column are packed into one number, so row 3, column 2 is 302; this is
        // unambiguous below 100 columns. A press that moves to a new cell opens the list before
        // its click arrives here, and pickJustShown keeps that same click from closing it again.
        if (m_pick->isVisible() && m_pickColumn == column &&
            m_grid->property("pickShownFor").toInt() == row * 100 + column &&
            !m_grid->property("pickJustShown").toBool()) {
            m_pick->hide();
            return;
        }
        // Clicking the cell that is already current gives no currentCellChanged, so the list has
        // to be opened from here.
        if (!m_pick->isVisible())
            openPickList(row, column);
    });
    // The list shows descriptions; the code to be stored travels in the item's user data.
    connect(m_pick, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { picked(item->data(Qt::UserRole).toString()); });
    // activated is sent only for a choice the user makes, so filling the lists or setting their
    // index from code does not run these handlers.
    connect(m_management, &QComboBox::activated, this, &ApplicationEditor::managementPicked);
    if (m_crops)
        connect(m_crops, &QComboBox::activated, this, &ApplicationEditor::cropPicked);

    // The management choices: dates or days after planting.
    QSqlQuery choices(database());
    choices.prepare(QStringLiteral("SELECT Code, Description FROM SimLookUp WHERE Type = ? AND "
                                   "Code IN ('D', 'R') ORDER BY rowid"));
    choices.addBindValue(m_settings.managementType);
    // Each item shows the description and carries the trimmed, upper-case code as its data. If the
    // query fails the list stays empty and the window still opens.
    if (choices.exec())
        while (choices.next())
            m_management->addItem(choices.value(1).toString().trimmed(),
                                  choices.value(0).toString().trimmed().toUpper());

    if (platform::Status s = m_session.open(); !s) {
        failed(s, QStringLiteral("Form_Load"));
        m_exitHandled = true;
        // Closing waits for the event loop because the window is still under construction and its
        // creator has yet to receive it.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // From here on OK and Cancel have a session to work with.
    m_opened = true;
    fillYears();
    const QList<QPair<int, QString>> levels = m_session.levels();
    // A level of 0 asks for none to be selected; with levels 2 and 5 in the section, 2 is shown
    // first.
    refillLevels(levels.isEmpty() ? 0 : levels.first().first);
    // The crops come after the first level is shown, so the window opens with no crop chosen
    // and no stages offered until the user picks one; later levels select their own.
    if (m_crops) {
        m_crops->addItems(m_session.stageCrops());
        // Adding items to an empty combo box makes the first one current, so the choice has to be
        // cleared explicitly.
        m_crops->setCurrentIndex(-1);
    }
}

// The boxes go before the base class destroys the child widgets, so the line edit they work with
// still exists. For sections other than Irrigation the pointer is null and the delete does
// nothing.
ApplicationEditor::~ApplicationEditor()
{
    delete m_boxes;
}

// Joins the parts into one sentence: a status of "Disk full" from Form_Load reads "Disk full in
// Form_Load/", then the settings' form name and a full stop.
void ApplicationEditor::failed(const platform::Status &status, const QString &procedure)
{
    toolcommon::messageBox(this, QMessageBox::NoIcon,
                           status.message + QStringLiteral(" in ") + procedure + QLatin1Char('/') +
                               m_settings.messageForm + QLatin1Char('.'));
}

// Only a handled window key is swallowed; the hiding of the pick list lets the event go on to the
// base class and its usual target.
bool ApplicationEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == m_grid || watched == m_levels || watched == m_pick)) {
        auto *k = static_cast<QKeyEvent *>(event);
        // While a cell is being edited its keys belong to the cell's editor, so that Enter or
        // Escape, for instance, can end the edit and not the window.
        if (isWindowKey(k) && !cellBeingEdited()) {
            keyPressEvent(k);
            return true;
        }
    }
    if (watched == m_pick && event->type() == QEvent::FocusOut)
        m_pick->hide();
    if (watched == m_frame && event->type() == QEvent::MouseButtonPress)
        m_pick->hide();
    return SectionEditor::eventFilter(watched, event);
}

} // namespace ostrel::ui
