/*
 * Shows the tables of a background database as tabs, each with text boxes, navigation buttons and
 * a record list. The constructor builds the pages with disabled boxes; InitDatabase opens the
 * file, and bind gives each page whose table exists a table model and a mapper joining the boxes
 * to one row. Typed text goes through the mapper into the model and from there into the table,
 * both in post, which runs before a move to another record, on closing and before the file is
 * handed to the utility. Models use the database connection, so unbindAll has to come before
 * m_database is closed.
 */
#include "shell/ui/background_browser.h"
#include "platform/db/database.h"

#include "shell/core/application_list.h"
#include "tool_common/ui/message_box.h"

#include <QDataWidgetMapper>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// navigate receives these values as plain int.
enum Navigate { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

struct NavigatorButton {
    Navigate action;
    const char *text;
    const char *hint;
    const char *name;
};

// The buttons appear in this order. Each page gets its own set with the same object names, so a
// search by name has to start from the page's widget, not from the dialog.
const NavigatorButton navigatorButtons[] = {
    {First, "|<", "First record", "firstButton"},
    {Prior, "<", "Prior record", "priorButton"},
    {Next, ">", "Next record", "nextButton"},
    {Last, ">|", "Last record", "lastButton"},
    {Insert, "+", "Insert record", "insertButton"},
    {Delete, "-", "Delete record", "deleteButton"},
    {Edit, "Edit", "Edit record", "editButton"},
    {Post, "Post", "Post edit", "postButton"},
    {Cancel, "Cancel", "Cancel edit", "cancelButton"},
    {Refresh, "Refresh", "Refresh data", "refreshButton"},
};

} // namespace

BackgroundBrowser::BackgroundBrowser(ShellContext context, QWidget *parent)
    : QDialog(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("backgroundBrowser"));
    setWindowTitle(QStringLiteral("Background"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("backgroundPages"));
    // Sized before any page is built: buildPage writes to the element at its index, and resizing
    // later could move the elements while a reference is held.
    m_page.resize(static_cast<size_t>(backgroundPages().size()));
    for (int i = 0; i < backgroundPages().size(); ++i)
        m_pages->addTab(buildPage(i), QString::fromLatin1(backgroundPages()[i].caption));

    auto *editDatabasesButton = new QPushButton(QStringLiteral("Edit Databases"));
    editDatabasesButton->setObjectName(QStringLiteral("editDatabasesButton"));
    auto *save = new QPushButton(QStringLiteral("Save Database Edits"));
    save->setObjectName(QStringLiteral("saveEditsButton"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(editDatabasesButton);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(820, 560);

    connect(editDatabasesButton, &QPushButton::clicked, this, &BackgroundBrowser::editDatabases);
    connect(save, &QPushButton::clicked, this, &BackgroundBrowser::postShownPage);
    // accept ends in done, which posts the edits and closes the file.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The second build names the page shown in its caption ("Background - Sites").
    if (isSecondBuild(m_context.edition)) {
        const auto caption = [this](int index) {
            if (index >= 0 && index < backgroundPages().size())
                setWindowTitle(QStringLiteral("Background - ") +
                               QString::fromLatin1(backgroundPages()[index].caption));
        };
        // Connected after the tabs were added, so the signal for the first tab has already passed;
        // the call below sets the caption for it.
        connect(m_pages, &QTabWidget::currentChanged, this, caption);
        caption(m_pages->currentIndex());
    }
}

BackgroundBrowser::~BackgroundBrowser()
{
    // Members are destroyed before the dialog's child objects. The models and mappers are
    // children, so without this they would still exist when m_database goes away.
    unbindAll();
}

// Creates the widgets of one page from its description, without touching the database. The
// handlers capture the index rather than a reference and look the page up when they run.
QWidget *BackgroundBrowser::buildPage(int index)
{
    const BackgroundPage &description = backgroundPages()[index];
    Page &page = m_page[static_cast<size_t>(index)];
    page.widget = new QWidget;
    auto *fields = new QVBoxLayout;
    for (const BackgroundGroup &group : description.groups) {
        auto *box = new QGroupBox(QString::fromLatin1(group.caption));
        auto *form = new QFormLayout(box);
        // Makes one box, registers it under its column for bind and box, and leaves it disabled
        // until a column is bound to it.
        auto makeBox = [&](const BackgroundField &field) {
            auto *edit = new QLineEdit;
            const QString column = QString::fromLatin1(field.column);
            edit->setObjectName(QString::fromLatin1(description.table) + QLatin1Char('_') + column);
            edit->setEnabled(false);
            // textEdited comes from typing only. The mapper fills the boxes by setting their text,
            // which does not mark the page dirty.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, index] { m_page[static_cast<size_t>(index)].dirty = true; });
            page.boxes.emplace_back(column, edit);
            return edit;
        };
        for (qsizetype f = 0; f < group.fields.size(); ++f) {
            const BackgroundField &field = group.fields[f];
            QLineEdit *edit = makeBox(field);
            // A latitude or longitude has its direction beside it.
            const bool directionNext =
                f + 1 < group.fields.size() && (qstrcmp(group.fields[f + 1].column, "LA") == 0 ||
                                                qstrcmp(group.fields[f + 1].column, "LO") == 0);
            if (!directionNext) {
                form->addRow(QString::fromLatin1(field.label), edit);
                continue;
            }
            // Takes the next field too, so the loop does not give the direction a row of its own.
            // If fields 0 and 1 are a latitude and its LA column, both go into one row and the
            // loop continues with field 2.
            const BackgroundField &direction = group.fields[++f];
            QLineEdit *directionEdit = makeBox(direction);
            directionEdit->setMaximumWidth(60);
            auto *row = new QHBoxLayout;
            row->addWidget(edit, 1);
            row->addWidget(new QLabel(QString::fromLatin1(direction.label)));
            row->addWidget(directionEdit);
            form->addRow(QString::fromLatin1(field.label), row);
        }
        fields->addWidget(box);
    }
    fields->addStretch(1);

    auto *navigator = new QHBoxLayout;
    for (const NavigatorButton &b : navigatorButtons) {
        auto *button = new QToolButton;
        button->setText(QString::fromLatin1(b.text));
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setObjectName(QString::fromLatin1(b.name));
        const int action = b.action;
        connect(button, &QToolButton::clicked, this,
                [this, index, action] { navigate(index, action); });
        navigator->addWidget(button);
    }
    navigator->addStretch(1);

    page.list = new QListView;
    page.list->setObjectName(QString::fromLatin1(description.table) + QStringLiteral("RecordList"));
    // The list only selects records; values are changed in the boxes, where typing sets the dirty
    // flag.
    page.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page.list->setMaximumWidth(220);

    auto *left = new QVBoxLayout;
    left->addLayout(fields, 1);
    left->addLayout(navigator);
    auto *layout = new QHBoxLayout(page.widget);
    layout->addLayout(left, 1);
    layout->addWidget(page.list);
    return page.widget;
}

// Column names are compared without regard to case. An unknown column or a page out of range gives
// null.
QLineEdit *BackgroundBrowser::box(int page, const QString &column) const
{
    if (page < 0 || page >= static_cast<int>(m_page.size()))
        return nullptr;
    for (const auto &[name, edit] : m_page[static_cast<size_t>(page)].boxes)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return edit;
    return nullptr;
}

QListView *BackgroundBrowser::recordList(int page) const
{
    return m_page.at(static_cast<size_t>(page)).list;
}

// Null while the page is not bound, that is before InitDatabase, after closing and when the
// database lacks the page's table.
QSqlTableModel *BackgroundBrowser::model(int page) const
{
    return m_page.at(static_cast<size_t>(page)).model;
}

// Gives -1 both for an unbound page and for a table without records.
int BackgroundBrowser::currentRecord(int page) const
{
    const Page &p = m_page.at(static_cast<size_t>(page));
    return p.mapper ? p.mapper->currentIndex() : -1;
}

void BackgroundBrowser::setPage(int page)
{
    // Out-of-range pages go to the nearest end: -1 opens the first tab.
    m_pages->setCurrentIndex(std::clamp(page, 0, m_pages->count() - 1));
}

void BackgroundBrowser::done(int result)
{
    // Edits still in a box are posted, not lost, and the tables are closed.
    for (int i = 0; i < static_cast<int>(m_page.size()); ++i)
        post(i);
    // Follows the posts, which need the models, and precedes the close, which needs them gone.
    unbindAll();
    m_database.close();
    QDialog::done(result);
}

// Returns every page to its state before bind; calling it on unbound pages is harmless, as
// deleting null does nothing. The list lets go of the model first, then the mapper is deleted,
// then the model both were using. Text still in the boxes is dropped, so callers that want it kept
// post first.
void BackgroundBrowser::unbindAll()
{
    for (Page &page : m_page) {
        if (page.list)
            page.list->setModel(nullptr);
        delete page.mapper;
        page.mapper = nullptr;
        delete page.model;
        page.model = nullptr;
        page.dirty = false;
        for (auto &[column, edit] : page.boxes) {
            edit->clear();
            edit->setEnabled(false);
        }
    }
}

// Can be called again: it first releases whatever was open. Each early return leaves all pages
// empty and disabled.
void BackgroundBrowser::InitDatabase()
{
    unbindAll();
    m_database.close();
    const QString folder = m_context.settings->DataPath.trimmed();
    QString file = BackgroundDatabase::fileIn(folder);
    if (file.isEmpty()) {
        const QString expected = QDir(folder).filePath(BackgroundFileName);
        if (!toolcommon::askYesNo(this, QStringLiteral("The file ") +
                                            QDir::toNativeSeparators(expected) +
                                            QStringLiteral(" was not found. Browse for it?")))
            return;
        // chooseFolder, where set, answers in place of the launcher's dialog. The folder serves
        // this opening only; DataPath is not changed here.
        const QString chosen =
            chooseFolder ? chooseFolder(QDir::currentPath())
                         : m_context.launcher->folderName(this, QStringLiteral("Select folder"),
                                                          QDir::currentPath());
        file = BackgroundDatabase::fileIn(chosen);
        if (file.isEmpty())
            return;
    }
    const platform::Status status = m_database.open(file);
    if (!status.ok) {
        toolcommon::showWarning(this, status.describe());
        return;
    }
    for (int i = 0; i < static_cast<int>(m_page.size()); ++i)
        bind(i);
}

void BackgroundBrowser::bind(int index)
{
    const BackgroundPage &description = backgroundPages()[index];
    const QString table = m_database.tableName(QString::fromLatin1(description.table));
    if (table.isEmpty())
        return; // the page stays empty
    Page &page = m_page[static_cast<size_t>(index)];
    page.model = new QSqlTableModel(this, m_database.database());
    page.model->setTable(table);
    // Changes stay in the model until submitAll, which lets post take back a refused record and
    // Cancel drop an unposted one.
    page.model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    page.model->select();
    // Some database drivers deliver rows in batches, and rowCount counts only those fetched. Last,
    // Insert and the range check in moveTo rely on the full count.
    while (page.model->canFetchMore())
        page.model->fetchMore();
    page.mapper = new QDataWidgetMapper(this);
    page.mapper->setModel(page.model);
    // Leaving a box does not write it to the model; that waits for submit in post.
    page.mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    for (auto &[column, edit] : page.boxes) {
        // A column the table does not have leaves its box disabled.
        const QString stored = m_database.columnName(table, column);
        const int field = stored.isEmpty() ? -1 : page.model->fieldIndex(stored);
        edit->setEnabled(field >= 0);
        if (field >= 0)
            page.mapper->addMapping(edit, field);
    }
    // Setting the model gives the list a new selection model, so the connection below has to be
    // made after it and again at every bind.
    page.list->setModel(page.model);
    const QString listColumn =
        m_database.columnName(table, QString::fromLatin1(description.listColumn));
    page.list->setModelColumn(listColumn.isEmpty() ? 0 : page.model->fieldIndex(listColumn));
    connect(page.list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, index](const QModelIndex &now) {
                if (now.isValid() && now.row() != currentRecord(index))
                    moveTo(index, now.row());
            });
    // The mapper moves first. When the list follows, its row equals currentRecord, and the handler
    // above does not start a move.
    page.mapper->toFirst();
    page.list->setCurrentIndex(
        page.model->index(page.mapper->currentIndex(), page.list->modelColumn()));
}

// Writes the page's typed text to its table and returns to the same row. It does nothing on an
// unbound page and is called freely before other steps.
void BackgroundBrowser::post(int index)
{
    Page &page = m_page[static_cast<size_t>(index)];
    if (!page.model || !page.mapper)
        return;
    // Remembered now because a successful submitAll repopulates the model and the mapper loses its
    // place.
    const int row = page.mapper->currentIndex();
    // submit writes every mapped box into the row, so it runs only after typing or an insert;
    // otherwise merely looking at a record would mark it as changed.
    if (page.dirty)
        page.mapper->submit();
    page.dirty = false;
    if (!page.model->isDirty())
        return;
    if (!page.model->submitAll()) {
        // A refused value is said in the program's terms, not the engine's.
        toolcommon::showWarning(this,
                                platform::db::describeRefusal(page.model->lastError()).message);
        // Drops the refused changes, including a record just inserted. With 3 stored records the
        // new one is row 3; after the revert min(3, 2) = 2 shows the last stored record, and
        // setting the index refills the boxes.
        page.model->revertAll();
    }
    while (page.model->canFetchMore())
        page.model->fetchMore();
    page.mapper->setCurrentIndex(std::min(row, page.model->rowCount() - 1));
}

void BackgroundBrowser::moveTo(int index, int row)
{
    Page &page = m_page[static_cast<size_t>(index)];
    // The range check lives here so that callers need none: Prior on the first record asks for row
    // -1, Next on the last for rowCount, and both stay where they are.
    if (!page.mapper || row < 0 || row >= page.model->rowCount())
        return;
    // Moving to another record posts the one being left.
    post(index);
    page.mapper->setCurrentIndex(row);
    // The mapper has already moved; with the signals blocked, selecting the row in the list does
    // not call the row handler again.
    const QSignalBlocker block(page.list->selectionModel());
    page.list->setCurrentIndex(page.model->index(row, page.list->modelColumn()));
}

void BackgroundBrowser::navigate(int index, int action)
{
    Page &page = m_page[static_cast<size_t>(index)];
    if (!page.mapper)
        return;
    // Taken before any case changes the model, since removing, reverting or selecting again can
    // lose the mapper's place.
    const int row = page.mapper->currentIndex();
    switch (action) {
    case First:
        moveTo(index, 0);
        break;
    case Prior:
        moveTo(index, row - 1);
        break;
    case Next:
        moveTo(index, row + 1);
        break;
    case Last:
        moveTo(index, page.model->rowCount() - 1);
        break;
    case Insert: {
        // The record being left is posted before the row count is read, because posting can change
        // it. The new row is appended, so its index equals the old count.
        post(index);
        const int added = page.model->rowCount();
        page.model->insertRow(added);
        page.mapper->setCurrentIndex(added);
        // Marks the new record as edited even if nothing is typed, so the next post carries its
        // boxes to the model.
        page.dirty = true;
        for (auto &[column, edit] : page.boxes)
            if (edit->isEnabled()) {
                edit->setFocus();
                break;
            }
        break;
    }
    case Delete:
        if (row >= 0 &&
            toolcommon::messageBox(this, QMessageBox::Question, QStringLiteral("Delete record?"),
                                   QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No) == QMessageBox::Yes) {
            // Typed text belongs to the record being removed, so it is discarded instead of
            // posted. Deleting row 4 of 5 leaves 4 records, and min(4, 3) = 3 then shows the new
            // last one.
            page.dirty = false;
            page.model->removeRow(row);
            page.model->submitAll();
            page.mapper->setCurrentIndex(std::min(row, page.model->rowCount() - 1));
        }
        break;
    case Edit:
        // Only moves the focus to the first usable box; there is no separate edit mode to enter.
        for (auto &[column, edit] : page.boxes)
            if (edit->isEnabled()) {
                edit->setFocus();
                break;
            }
        break;
    case Post:
        post(index);
        break;
    case Cancel:
        // The text in the boxes is given up as well: setting the mapper's index below loads the
        // stored values over it.
        page.dirty = false;
        page.model->revertAll();
        page.mapper->setCurrentIndex(std::min(row, page.model->rowCount() - 1));
        break;
    case Refresh:
        // select would discard changes not yet submitted, so they are posted first.
        post(index);
        page.model->select();
        page.mapper->setCurrentIndex(std::min(row, page.model->rowCount() - 1));
        break;
    }
}

void BackgroundBrowser::postShownPage()
{
    // Covers the visible tab only; edits on the other tabs wait for a move there or for closing.
    post(m_pages->currentIndex());
}

void BackgroundBrowser::editDatabases()
{
    // The utility gets the file to itself while it runs.
    for (int i = 0; i < static_cast<int>(m_page.size()); ++i)
        post(i);
    // The path is taken while the database is still open, before the close below.
    const QString file = m_database.file();
    unbindAll();
    m_database.close();
    // The utility is started while this argument is evaluated, and the text it returns is then
    // shown. The database is opened again only after showInformation returns.
    toolcommon::showInformation(this, startDatabaseUtility(m_context, file));
    InitDatabase();
}

} // namespace shell
