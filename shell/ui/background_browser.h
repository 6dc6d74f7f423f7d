#pragma once
// "Background": the suite's people, institutes and sites, one page each, every field in a
// labelled box bound to the record, a navigator and a record list. Edits are posted by the
// navigator, by moving to another record, by "Save Database Edits" and on closing.
#include "shell/core/background_database.h"
#include "shell/ui/shell_context.h"

#include <QDialog>
#include <functional>
#include <vector>

class QDataWidgetMapper;
class QLineEdit;
class QListView;
class QPushButton;
class QSqlTableModel;
class QTabWidget;

namespace shell
{

class BackgroundBrowser : public QDialog
{
    Q_OBJECT
public:
    explicit BackgroundBrowser(ShellContext context, QWidget *parent = nullptr);
    ~BackgroundBrowser() override;

    // The page shown: 0 People, 1 Institutes, 2 Sites.
    void setPage(int page);
    // Opens background.db of DataPath (asking for another folder when it is not there); done
    // before each showing.
    void InitDatabase();

    QTabWidget *pages() const { return m_pages; }
    // A field's box on a page; null when the page has no such field.
    QLineEdit *box(int page, const QString &column) const;
    QListView *recordList(int page) const;
    QSqlTableModel *model(int page) const;
    int currentRecord(int page) const;
    const BackgroundDatabase &database() const { return m_database; }

    // Tests answer the folder question here (empty: cancelled); unset, a dialog asks.
    std::function<QString(const QString &start)> chooseFolder;

public slots:
    void postShownPage(); // "Save Database Edits"
    void editDatabases(); // "Edit Databases"
    void navigate(int page, int action);

protected:
    void done(int result) override;

private:
    struct Page {
        QWidget *widget = nullptr;
        QSqlTableModel *model = nullptr;
        QDataWidgetMapper *mapper = nullptr;
        QListView *list = nullptr;
        std::vector<std::pair<QString, QLineEdit *>> boxes; // documented column, box
        bool dirty = false;
    };
    QWidget *buildPage(int index);
    void bind(int index);
    void unbindAll();
    void post(int index);
    void moveTo(int index, int row);

    ShellContext m_context;
    BackgroundDatabase m_database;
    QTabWidget *m_pages = nullptr;
    std::vector<Page> m_page;
};

} // namespace shell
