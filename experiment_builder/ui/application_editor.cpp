#include "experiment_builder/ui/application_editor.h"

#include "experiment_builder/ui/editor_parts.h"
#include "experiment_builder/ui/main_window.h"
#include "experiment_builder/ui/strings.h"

#include "experiment_builder/core/editors/levels.h"
#include "experiment_builder/core/frame/section_menus.h"
#include "experiment_builder/core/lookups/dates.h"
#include "experiment_builder/core/lookups/experiment_routines.h"
#include "experiment_builder/core/lookups/lookups.h"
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
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace ostrel::ui
{

using editors::ApplicationColumn;
using editors::ApplicationSection;

namespace
{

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
    return twips / 12;
}

// The keys the window runs whatever control has the focus: Enter, Esc and the Ctrl commands.
bool isWindowKey(const QKeyEvent *k)
{
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape)
        return true;
    if (!(k->modifiers() & Qt::ControlModifier))
        return false;
    switch (k->key()) {
    case Qt::Key_A:
    case Qt::Key_D:
    case Qt::Key_L:
    case Qt::Key_N:
    case Qt::Key_O:
    case Qt::Key_P:
        return true;
    default:
        return false;
    }
}

// The section's own small picture when its file is absent: a tile in the section's colour with
// furrows and the dates of a season, drawn rather than shipped.
QPixmap builtInPicture(ApplicationSection section)
{
    static const QColor colours[] = {QColor(0x4f, 0x8a, 0x3c), QColor(0x2f, 0x6f, 0xb0),
                                     QColor(0x8a, 0x5a, 0x2b), QColor(0x9a, 0x3c, 0x6e),
                                     QColor(0x6b, 0x55, 0x3a), QColor(0x3a, 0x7f, 0x86),
                                     QColor(0xb0, 0x8a, 0x1e)};
    const QColor colour = colours[static_cast<int>(section) % 7];
    QPixmap picture(137, 113);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour.lighter(170));
    p.setPen(QPen(colour, 2));
    p.drawRoundedRect(QRectF(1, 1, 135, 111), 10, 10);
    // Furrows of a field, and the dates of a season as marks above them.
    p.setPen(QPen(colour.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(18 + i * 8, 100), QPointF(50 + i * 18, 62));
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(28 + i * 27, 30 + (i % 2) * 8), 7, 7);
    return picture;
}

} // namespace

// The grids' cell editing: a window key typed in a cell first stores the cell, then runs.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(QWidget *window, QObject *parent) : QStyledItemDelegate(parent), m_window(window)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_open = editor;
        return editor;
    }
    // A cell editor the view has closed (Enter, Tab, a click elsewhere) edits nothing any more,
    // though it is deleted only later.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        if (m_open == editor)
            m_open = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    bool editing() const { return m_open; }
    // Stores the cell being edited, as leaving it would.
    void commitOpen()
    {
        if (QWidget *editor = m_open) {
            m_open = nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    // Inside a cell the keys edit the cell (Enter stores it, Ctrl+A selects its text); the
    // window's keys act once no cell is being edited.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QPointer<QWidget> m_window;
    mutable QPointer<QWidget> m_open;
};

ApplicationEditor::ApplicationEditor(MainWindow &main, ApplicationSection section, QWidget *parent)
    : SectionEditor(main, editors::applicationSettings(section).form, {}, QString(),
                    editors::applicationSettings(section).titleText.toLower(), parent),
      m_settings(editors::applicationSettings(section)), m_session(database(), section),
      m_pattern(lookups::savedShortDate())
{
    setObjectName(objectNameFor(section));
    const QString title = text(m_settings.title, m_settings.titleText);
    setWindowTitle(title + QLatin1Char('-'));

    auto *heading = sectionTitle(m_settings.titleText, m_settings.title, this);
    m_levels = makeLevelList(this);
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
    if (section == ApplicationSection::Harvest) {
        m_crops = new QComboBox(m_frame);
        m_crops->setToolTip(
            text(3423, QStringLiteral("Crops defined in the Cultivar/crop section.")));
        controls->addSpacing(20);
        controls->addWidget(new QLabel(QStringLiteral("Crop"), m_frame));
        controls->addWidget(m_crops);
    }
    if (m_settings.datesOnly()) {
        // Dates only: no management to choose.
        m_management->hide();
        controls->addStretch(1);
    } else {
        controls->addSpacing(20);
        controls->addWidget(new QLabel(QStringLiteral("Management"), m_frame));
        controls->addWidget(m_management, 1);
    }

    m_grid = new QTableWidget(0, 1 + m_settings.columns.size(), m_frame);
    m_delegate = new CellDelegate(this, m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setMinimumHeight(64);
    m_grid->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    m_grid->setWordWrap(false);
    m_grid->setColumnWidth(0, qMax(pixels(820), 100));
    // Narrow design columns still show a number and a short heading.
    for (int c = 0; c < m_settings.columns.size(); ++c)
        m_grid->setColumnWidth(c + 1, qMax(pixels(m_settings.columns.at(c).width), 60));
    setHeadings();
    // A heading is never cut ("Daylength", "Precipitation"): its words set the least width.
    fitHeadings(m_grid);
    int gridWidth = 0;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        gridWidth += m_grid->columnWidth(c);
    m_pick = new QListWidget(m_grid->viewport());
    m_pick->setObjectName(QStringLiteral("pickList"));
    m_pick->hide();

    m_addRow = tagged(new QPushButton(QStringLiteral("Add A&pplication"), m_frame), 4263);
    m_deleteRow = tagged(new QPushButton(QStringLiteral("Delete App&lication"), m_frame), 4264);
    auto *rowButtons = new QHBoxLayout;
    rowButtons->addStretch();
    rowButtons->addWidget(m_addRow);
    rowButtons->addWidget(m_deleteRow);

    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addLayout(controls);
    if (section == ApplicationSection::Irrigation) {
        m_boxes = new NumberBoxes(
            m_validator,
            [](const QString &, const QString &typed) {
                return editors::checkNumberBox(typed, 0, 999);
            },
            [this](const QString &column, const QVariant &value) {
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
    firstfamily::LoadFormStrings(this, strings());
    resize(qMax(760, gridWidth + 80), 600);

    connect(m_addLevel, &QPushButton::clicked, this, &ApplicationEditor::addLevel);
    connect(m_deleteLevel, &QPushButton::clicked, this, &ApplicationEditor::deleteLevel);
    connect(m_addRow, &QPushButton::clicked, this, &ApplicationEditor::addApplication);
    connect(m_deleteRow, &QPushButton::clicked, this, &ApplicationEditor::deleteApplication);
    connect(m_ok, &QPushButton::clicked, this, &ApplicationEditor::ok);
    connect(m_cancel, &QPushButton::clicked, this, &ApplicationEditor::cancel);
    addCommandKeys([this] { addLevel(); }, [this] { deleteLevel(); }, m_ok);
    addShortcut(Qt::Key_P, [this] { addApplication(); });
    addShortcut(Qt::Key_L, [this] { deleteApplication(); });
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
                if (m_filling || row == previousRow)
                    return;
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
        if (m_pick->isVisible() && m_pickColumn == column &&
            m_grid->property("pickShownFor").toInt() == row * 100 + column &&
            !m_grid->property("pickJustShown").toBool()) {
            m_pick->hide();
            return;
        }
        if (!m_pick->isVisible())
            openPickList(row, column);
    });
    connect(m_pick, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { picked(item->data(Qt::UserRole).toString()); });
    connect(m_management, &QComboBox::activated, this, &ApplicationEditor::managementPicked);
    if (m_crops)
        connect(m_crops, &QComboBox::activated, this, &ApplicationEditor::cropPicked);

    // The management choices: dates or days after planting.
    QSqlQuery choices(database());
    choices.prepare(QStringLiteral("SELECT Code, Description FROM SimLookUp WHERE Type = ? AND "
                                   "Code IN ('D', 'R') ORDER BY rowid"));
    choices.addBindValue(m_settings.managementType);
    if (choices.exec())
        while (choices.next())
            m_management->addItem(choices.value(1).toString().trimmed(),
                                  choices.value(0).toString().trimmed().toUpper());

    if (platform::Status s = m_session.open(); !s) {
        failed(s, QStringLiteral("Form_Load"));
        m_exitHandled = true;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_opened = true;
    if (m_crops)
        m_crops->addItems(m_session.stageCrops());
    fillYears();
    const QList<QPair<int, QString>> levels = m_session.levels();
    refillLevels(levels.isEmpty() ? 0 : levels.first().first);
}

ApplicationEditor::~ApplicationEditor()
{
    delete m_boxes;
}

void ApplicationEditor::failed(const platform::Status &status, const QString &procedure)
{
    toolcommon::messageBox(this, QMessageBox::NoIcon,
                           status.message + QStringLiteral(" in ") + procedure + QLatin1Char('/') +
                               m_settings.messageForm + QLatin1Char('.'));
}

bool ApplicationEditor::isCodeColumn(int gridColumn) const
{
    if (gridColumn < 1 || gridColumn > m_settings.columns.size())
        return false;
    const ApplicationColumn::Kind kind = m_settings.columns.at(gridColumn - 1).kind;
    return kind == ApplicationColumn::Code || kind == ApplicationColumn::Stage;
}

void ApplicationEditor::selectCropOf(int level)
{
    if (!m_crops)
        return;
    int index = m_crops->count() == 1 ? 0 : -1;
    if (index < 0 && level) {
        QString name;
        for (const auto &[number, levelName] : m_session.levels())
            if (number == level)
                name = levelName.trimmed();
        if (!name.isEmpty())
            index = m_crops->findText(name);
    }
    m_crops->setCurrentIndex(index);
    // No crop chosen: no stages to offer.
    m_session.setStageCrop(index >= 0 ? m_crops->itemText(index) : QString());
}

void ApplicationEditor::cropPicked(int index)
{
    if (index < 0 || !m_level)
        return;
    const QString crop = m_crops->itemText(index);
    m_session.setStageCrop(crop);
    // A level without a name takes its crop's: the name is the level's crop memory.
    for (const auto &[number, name] : m_session.levels())
        if (number == m_level && name.trimmed().isEmpty()) {
            if (platform::Status s = m_session.rename(m_level, crop); !s)
                report(s.message);
            refillLevels(m_level);
            return;
        }
}

void ApplicationEditor::selectLevel(int level)
{
    const int row = rowOfLevel(m_levels, level);
    if (row >= 0)
        m_levels->setCurrentCell(row, 0);
}

int ApplicationEditor::gridRowOf(qint64 rowid) const
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (rowid && rowidOfRow(r) == rowid)
            return r;
    return -1;
}

qint64 ApplicationEditor::rowidOfRow(int row) const
{
    const QTableWidgetItem *item = row >= 0 ? m_grid->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

qint64 ApplicationEditor::commandRowid() const
{
    // The new-row line is no source: the level's first row is.
    if (const qint64 rowid = rowidOfRow(m_grid->currentRow()))
        return rowid;
    return rowidOfRow(0);
}

void ApplicationEditor::refillLevels(int select)
{
    showLevel(refillLevelList(m_levels, m_session.levels(), select));
}

void ApplicationEditor::showLevel(int level)
{
    m_level = level;
    m_levelLabel->setText(level ? levelCaption(level) : QString());
    m_management->setCurrentIndex(m_management->findData(m_session.management(level)));
    if (m_boxes)
        m_boxes->show(
            {{QStringLiteral("EFFIRX"), m_session.levelValue(level, QStringLiteral("EFFIRX"))}});
    m_pick->hide();
    m_frame->setEnabled(level != 0);
    selectCropOf(level);
    fillGrid();
}

void ApplicationEditor::fillYears()
{
    const QSqlDatabase db = database();
    if (lookups::ReferenceLookups *l = m_main.workbench().lookups())
        lookups::FindFieldDate(db, l->WeatherFolder);
    QSqlQuery years(db);
    m_years->clear();
    if (years.exec(QStringLiteral("SELECT DISTINCT Year FROM FieldYears ORDER BY Year")))
        while (years.next())
            m_years->addItem(years.value(0).toString().trimmed());
    m_years->setVisible(m_years->count() > 0);
    m_yearBox->setVisible(m_years->count() == 0);
}

void ApplicationEditor::fillGrid(qint64 selectRowid, int selectColumn)
{
    const bool days = m_session.useDays();
    const QList<editors::ApplicationRow> rows = m_session.rows(m_level);
    m_filling = true;
    setHeadings();
    const int iirv = [this] {
        for (int c = 0; c < m_settings.columns.size(); ++c)
            if (m_settings.columns.at(c).name == QLatin1String("IIRV"))
                return c + 1;
        return -1;
    }();
    if (iirv > 0)
        m_grid->setColumnHidden(iirv, !m_session.iirvInUse(m_level));
    m_grid->setRowCount(0);
    m_grid->setRowCount(m_level ? rows.size() + 1 : 0);
    auto put = [this](int r, int c, const QString &shown, qint64 rowid) {
        auto *item = new QTableWidgetItem(shown);
        // Code columns take a pick from their list; only factor letters can be typed.
        if (isCodeColumn(c) && !m_settings.columns.at(c - 1).typedCode)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == 0)
            item->setData(Qt::UserRole, rowid);
        m_grid->setItem(r, c, item);
    };
    for (int r = 0; r < rows.size(); ++r) {
        const editors::ApplicationRow &row = rows.at(r);
        QString date;
        if (!row.date.isNull())
            date = days ? row.date.toString() : row.date.toDate().toString(m_pattern);
        put(r, 0, date, row.rowid);
        for (int c = 0; c < row.values.size(); ++c)
            put(r, c + 1, shownValue(row.values.at(c)), row.rowid);
    }
    if (m_level)
        for (int c = 0; c <= m_settings.columns.size(); ++c)
            put(rows.size(), c, QString(), 0);
    const int select = gridRowOf(selectRowid);
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(select >= 0 ? select : 0, selectRowid ? selectColumn : 0);
    m_filling = false;

    // The year controls follow the date mode; in dates the level's first date gives the year.
    for (QWidget *w : {static_cast<QWidget *>(m_years), static_cast<QWidget *>(m_yearBox)})
        w->setEnabled(!days);
    if (!days && !rows.isEmpty() && !rows.first().date.isNull()) {
        const QString year = QString::number(rows.first().date.toDate().year());
        m_yearBox->setText(year);
        m_years->setCurrentIndex(m_years->findText(year));
    }
}

void ApplicationEditor::setHeadings()
{
    m_grid->setHorizontalHeaderItem(
        0, new QTableWidgetItem(m_session.useDays()
                                    ? text(3008, QStringLiteral("Day"))
                                    : text(3021, QStringLiteral("Date")) + QStringLiteral(" (") +
                                          m_pattern + QLatin1Char(')')));
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const ApplicationColumn &column = m_settings.columns.at(c);
        m_grid->setHorizontalHeaderItem(
            c + 1, new QTableWidgetItem(column.caption ? text(column.caption, column.captionText)
                                                       : column.captionText));
    }
}

void ApplicationEditor::cellEdited(int row, int column)
{
    if (m_filling || !m_level)
        return;
    const QTableWidgetItem *item = m_grid->item(row, column);
    if (!item)
        return;
    const QString typed = item->text();
    qint64 rowid = rowidOfRow(row);
    bool created = false;
    if (!rowid) {
        // The new-row line: typing into it makes a row of the shown level.
        if (typed.trimmed().isEmpty())
            return;
        if (platform::Status s = m_session.newRow(m_level, &rowid); !s) {
            report(s.message);
            fillGrid();
            return;
        }
        created = true;
    }
    const platform::Status s = column == 0 ? m_session.setDate(rowid, typed, m_pattern)
                                           : m_session.setValue(rowid, column - 1, typed);
    if (!s) {
        if (created)
            m_session.deleteApplication(rowid);
        report(s.message);
        fillGrid(created ? 0 : rowid, column);
        return;
    }
    if (created) {
        // The row's other cells now edit the new row.
        m_filling = true;
        m_grid->item(row, 0)->setData(Qt::UserRole, rowid);
        m_filling = false;
    }
    // The grid is shown again so the rows keep their order; the edited cell stays current.
    QTimer::singleShot(0, this, [this, rowid, column] {
        if (!m_delegate->editing())
            fillGrid(rowid, column);
    });
}

void ApplicationEditor::openPickList(int row, int column)
{
    if (!isCodeColumn(column) || !m_level)
        return;
    m_pickColumn = column;
    m_pick->clear();
    for (const auto &[code, description] : m_session.choices(column - 1)) {
        auto *item = new QListWidgetItem(description, m_pick);
        item->setData(Qt::UserRole, code);
    }
    const QTableWidgetItem *cell = m_grid->item(row, column);
    const QRect rect = cell ? m_grid->visualItemRect(cell) : QRect();
    const double factor = m_settings.columns.at(column - 1).pickWidth;
    m_pick->setGeometry(rect.left(), rect.bottom() + 1,
                        qMax(160, int(m_grid->columnWidth(column) * factor)), 110);
    m_pick->show();
    m_pick->raise();
    m_grid->setProperty("pickShownFor", row * 100 + column);
    m_grid->setProperty("pickJustShown", true);
    QTimer::singleShot(0, m_grid, [grid = m_grid] { grid->setProperty("pickJustShown", false); });
}

void ApplicationEditor::picked(const QString &code)
{
    const int row = m_grid->currentRow();
    const int column = m_pickColumn;
    m_pick->hide();
    if (row < 0 || !isCodeColumn(column) || !m_level)
        return;
    qint64 rowid = rowidOfRow(row);
    bool created = false;
    if (!rowid) {
        if (platform::Status s = m_session.newRow(m_level, &rowid); !s) {
            report(s.message);
            return;
        }
        created = true;
    }
    if (platform::Status s = m_session.pick(rowid, column - 1, code); !s) {
        if (created)
            m_session.deleteApplication(rowid);
        report(s.message);
    }
    fillGrid(rowid, column);
}

void ApplicationEditor::managementPicked(int index)
{
    const QString code = m_management->itemData(index).toString();
    if (code.isEmpty() || !m_level || !settle())
        return;
    if (platform::Status s = m_session.setManagement(m_level, code); !s) {
        failed(s, QStringLiteral("DBComboManagement_Click"));
        return;
    }
    fillGrid();
}

bool ApplicationEditor::settle()
{
    m_delegate->commitOpen();
    if (auto *d = dynamic_cast<CellDelegate *>(m_levels->itemDelegate()))
        d->commitOpen();
    return m_validator->checkAll();
}

void ApplicationEditor::addLevel()
{
    if (!settle())
        return;
    if (!m_level && !m_settings.datesOnly()) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    int added = 0;
    if (platform::Status s = m_session.addLevel(m_level, &added); !s) {
        if (s.message == QLatin1String("Please add applications.") ||
            s.message == QLatin1String("Please enter the planting date."))
            toolcommon::messageBox(this, QMessageBox::Warning, s.message);
        else if (s.message == QLatin1String("Invalid entry."))
            report(s.message);
        else
            failed(s, QStringLiteral("CmdAdd1_Click"));
        return;
    }
    refillLevels(added);
}

void ApplicationEditor::deleteLevel()
{
    if (!settle())
        return;
    const int level = m_level;
    if (!level) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    if (levelInUse(editors::treatmentsUsingLevel(database(), m_settings.levelColumn, level),
                   text(m_settings.levelKind, m_settings.levelKindText)))
        return;
    if (!askDeleteLevel(this, level))
        return;
    bool last = false;
    if (platform::Status s = m_session.deleteLevel(level, &last); !s) {
        failed(s, QStringLiteral("CmdDelete1_Click"));
        return;
    }
    if (last) {
        // The section has no level left: nothing to write back, the home editor comes forward.
        finish();
        return;
    }
    const QList<QPair<int, QString>> left = m_session.levels();
    refillLevels(left.last().first);
}

void ApplicationEditor::addApplication()
{
    if (!settle() || !m_level)
        return;
    const QString missing =
        m_session.useDays() ? m_settings.dayMessage : QStringLiteral("Please enter date.");
    const qint64 rowid = commandRowid();
    if (!rowid) {
        toolcommon::messageBox(this, QMessageBox::Warning, missing);
        return;
    }
    qint64 added = 0;
    if (platform::Status s = m_session.addApplication(rowid, &added); !s) {
        if (s.message == missing)
            toolcommon::messageBox(this, QMessageBox::Warning, missing);
        else
            failed(s, QStringLiteral("CmdAdd2_Click"));
        return;
    }
    fillGrid(added, 0);
}

void ApplicationEditor::deleteApplication()
{
    if (!settle() || !m_level)
        return;
    const qint64 rowid = commandRowid();
    if (!rowid) {
        report(QStringLiteral("Invalid entry."));
        return;
    }
    // The only application of a level goes with its level.
    if (m_session.rowCount(m_level) == 1) {
        deleteLevel();
        return;
    }
    const int row = gridRowOf(rowid);
    m_grid->selectRow(row);
    QString question =
        text(3427, QStringLiteral("Are you sure you want to delete application on "));
    if (!question.endsWith(QLatin1Char(' ')))
        question += QLatin1Char(' ');
    question += QLatin1Char(' ') + m_grid->item(row, 0)->text() + QLatin1Char('?');
    // Enter keeps the application.
    if (toolcommon::messageBox(this, QMessageBox::Question, question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) != QMessageBox::Yes)
        return;
    if (platform::Status s = m_session.deleteApplication(rowid); !s) {
        failed(s, QStringLiteral("cmdDeleteLayers"));
        return;
    }
    fillGrid();
    if (m_grid->rowCount() > 1)
        m_grid->setCurrentCell(m_grid->rowCount() - 2, 0);
}

void ApplicationEditor::ok()
{
    if (!m_opened || !settle())
        return;
    editors::ApplicationRefusal refusal;
    if (platform::Status s = m_session.ok(&refusal); !s) {
        if (refusal.rowid) {
            // The row that has nothing to write is shown and selected.
            selectLevel(refusal.level);
            if (m_level != refusal.level)
                showLevel(refusal.level);
            const int row = gridRowOf(refusal.rowid);
            if (row >= 0)
                m_grid->setCurrentCell(row, 0);
            toolcommon::messageBox(this, QMessageBox::Warning, refusal.message);
        } else {
            failed(s, QStringLiteral("cmdOK_Click"));
        }
        return;
    }
    accept();
}

void ApplicationEditor::cancel()
{
    if (!m_opened) {
        finish();
        return;
    }
    const bool menuMadeLevel =
        m_main.autoLevelFlags()[static_cast<size_t>(m_settings.menuSection)] == -1;
    if (platform::Status s = m_session.cancel(menuMadeLevel); !s) {
        failed(s, QStringLiteral("cmdCancel_Click"));
        return;
    }
    finish();
}

bool ApplicationEditor::refusesOutsideClose()
{
    if (!m_opened || !m_session.isOpen())
        return false;
    // OK's write-back; a row it refuses keeps the editor open on that row, with its message.
    m_delegate->commitOpen();
    if (m_efficiency && m_level && editors::checkNumberBox(m_efficiency->text(), 0, 999).isEmpty())
        m_session.setLevelValue(m_level, QStringLiteral("EFFIRX"),
                                editors::numberOrNull(m_efficiency->text().trimmed().isEmpty()
                                                          ? QStringLiteral("-99")
                                                          : m_efficiency->text()));
    editors::ApplicationRefusal refusal;
    if (platform::Status s = m_session.ok(&refusal); !s) {
        if (!refusal.rowid) {
            failed(s, QStringLiteral("cmdOK_Click"));
            return false;
        }
        selectLevel(refusal.level);
        if (m_level != refusal.level)
            showLevel(refusal.level);
        const int row = gridRowOf(refusal.rowid);
        if (row >= 0)
            m_grid->setCurrentCell(row, 0);
        toolcommon::messageBox(this, QMessageBox::Warning, refusal.message);
        return true;
    }
    return false;
}

void ApplicationEditor::closedFromOutside()
{
    if (!m_opened || !m_session.isOpen())
        return;
    // As OK, without its questions: what the grid and the efficiency box hold is kept.
    m_delegate->commitOpen();
    if (m_efficiency && m_level && editors::checkNumberBox(m_efficiency->text(), 0, 999).isEmpty())
        m_session.setLevelValue(m_level, QStringLiteral("EFFIRX"),
                                editors::numberOrNull(m_efficiency->text().trimmed().isEmpty()
                                                          ? QStringLiteral("-99")
                                                          : m_efficiency->text()));
    if (platform::Status s = m_session.ok(nullptr, true); !s)
        failed(s, QStringLiteral("cmdOK_Click"));
}

bool ApplicationEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == m_grid || watched == m_levels || watched == m_pick)) {
        auto *k = static_cast<QKeyEvent *>(event);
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
