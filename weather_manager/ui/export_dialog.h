#pragma once
// "Weather Data to Export": one page per station table with its dates, output (yearly or one
// file), file format, destination and flags; "  Write Files" exports the active page.
#include "weather_manager/core/daily_export.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;

namespace skyrel
{

class ExportDialog : public QDialog
{
    Q_OBJECT
public:
    ExportDialog(const Station &station, ProgramState &state, Host &host,
                 QWidget *parent = nullptr);
    void setPage(int page);
    int page() const;
    bool pageEnabled(int page) const;
    // The request of the active page and its table.
    ExportRequest request() const;
    TableKind kind() const;
    QLineEdit *destination(int page) const
    {
        return m_pages[static_cast<size_t>(page)].destination;
    }
    QDateEdit *firstDate(int page) const { return m_pages[static_cast<size_t>(page)].first; }
    QDateEdit *lastDate(int page) const { return m_pages[static_cast<size_t>(page)].last; }
    // Takes a destination typed into a page (as leaving the field does).
    void acceptDestination(int page);

private:
    struct Page {
        TableKind kind;
        QWidget *widget;
        QDateEdit *first, *last;
        QComboBox *output, *format;
        QLineEdit *destination;
        QCheckBox *flags;
    };
    ProgramState &m_state;
    Host &m_host;
    QTabWidget *m_tabs;
    std::array<Page, 3> m_pages{};
};

} // namespace skyrel
