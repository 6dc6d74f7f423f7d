/*
 * Offers three export pages, one per table, and turns the active one into an export request. The
 * constructor fills the pages from the station and the saved settings; accepting the dialog writes
 * no file, so the caller reads kind() and request() afterwards. Both depend on the tab that is
 * current at that moment. Destinations take another path: they go to the program state as soon as
 * a field is left, so Cancel does not take them back.
 */
#include "weather_manager/ui/export_dialog.h"

#include "tool_common/ui/date_box.h"
#include "weather_manager/ui/window_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace skyrel
{

// state and host are kept by reference and must outlive the dialog.
ExportDialog::ExportDialog(const Station &station, ProgramState &state, Host &host, QWidget *parent)
    : QDialog(parent), m_state(state), m_host(host), m_tabs(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Weather Data to Export"));
    // The dialog is as wide as its three tabs, each caption whole.
    m_tabs->setElideMode(Qt::ElideNone);
    // Without scroll buttons or shortened captions, the tab bar has to claim the full width of its
    // tabs.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    const std::array<ExportPage, 3> pages = exportPages(station, state);
    for (size_t i = 0; i < 3; ++i) {
        const ExportPage &p = pages[i];
        Page &page = m_pages[i];
        page.kind = p.kind;
        page.widget = new QWidget;
        // A serial of 0 or less means the table has no date, and today stands in for it.
        page.first =
            new toolcommon::DateBox(p.first > 0 ? serialToDate(p.first) : QDate::currentDate());
        page.last =
            new toolcommon::DateBox(p.last > 0 ? serialToDate(p.last) : QDate::currentDate());
        for (QDateEdit *e : {page.first, page.last}) {
            e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            e->setCalendarPopup(true);
        }
        page.output = new QComboBox;
        page.output->addItems({QStringLiteral("Yearly"), QStringLiteral("Single File")});
        // Index 0 is yearly output, which request() tests for when reading the box back.
        page.output->setCurrentIndex(p.yearly ? 0 : 1);
        page.format = new QComboBox;
        page.format->addItems({QStringLiteral("MIRTA 1.0"), QStringLiteral("KAVEL v4")});
        // The list order must follow the numbering of WthLayout, since the index is cast from it
        // here and back to it in request().
        page.format->setCurrentIndex(static_cast<int>(p.layout));
        page.destination = new QLineEdit(p.destination);
        page.destination->setObjectName(QStringLiteral("destination"));
        page.flags = new QCheckBox(QStringLiteral("Write Flags to File"));
        page.flags->setChecked(p.flags);
        auto *write = new QPushButton(QStringLiteral("  Write Files"));
        write->setObjectName(QStringLiteral("writeFiles"));
        connect(write, &QPushButton::clicked, this, &QDialog::accept);
        // Fires on Enter as well as on leaving the field. i is captured by value, so each field
        // reports its own page.
        connect(page.destination, &QLineEdit::editingFinished, this,
                [this, i] { acceptDestination(static_cast<int>(i)); });
        auto *form = new QFormLayout(page.widget);
        form->addRow(QStringLiteral("First"), page.first);
        form->addRow(QStringLiteral("Last"), page.last);
        form->addRow(QStringLiteral("Output"), page.output);
        form->addRow(QStringLiteral("File Format"), page.format);
        form->addRow(QStringLiteral("Destination"), page.destination);
        form->addRow(page.flags);
        form->addRow(write);
        // Disables the page with its write button, while Cancel lies outside the tabs and stays
        // usable.
        page.widget->setEnabled(p.enabled);
        m_tabs->addTab(page.widget, p.caption);
    }
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
}

void ExportDialog::setPage(int page)
{
    m_tabs->setCurrentIndex(page);
}

int ExportDialog::page() const
{
    return m_tabs->currentIndex();
}

bool ExportDialog::pageEnabled(int page) const
{
    return m_pages[static_cast<size_t>(page)].widget->isEnabled();
}

TableKind ExportDialog::kind() const
{
    return m_pages[static_cast<size_t>(page())].kind;
}

// Reads the active page's widgets at the time of the call. The order of the two dates is not
// checked here.
ExportRequest ExportDialog::request() const
{
    const Page &p = m_pages[static_cast<size_t>(page())];
    // Text still being typed (Enter pressed in the field) counts as the field's date.
    p.first->interpretText();
    p.last->interpretText();
    ExportRequest r;
    r.first = dateToSerial(p.first->date());
    r.last = dateToSerial(p.last->date());
    r.layout = static_cast<weather::WthLayout>(p.format->currentIndex());
    r.yearly = p.output->currentIndex() == 0;
    r.flags = p.flags->isChecked();
    return r;
}

// Completes the path with a closing slash, so "/data/out" becomes "/data/out/", and submits it for
// the setting that belongs to the page's table. setText() does not emit editingFinished, so the
// change does not call this method again.
void ExportDialog::acceptDestination(int page)
{
    Page &p = m_pages[static_cast<size_t>(page)];
    if (!p.destination->text().endsWith(QLatin1Char('/')))
        p.destination->setText(p.destination->text() + QLatin1Char('/'));
    // A reference to the state's own member: generated data has its own directory, and any other
    // table kind uses WeatherDir.
    QString &setting =
        p.kind == TableKind::Generated ? m_state.GeneratedWeatherDir : m_state.WeatherDir;
    // The qualified name is needed because the member function of the same name hides the free
    // one.
    const platform::Status st = skyrel::acceptDestination(p.destination->text(), m_host, setting);
    if (!st)
        warning(this, st.message);
}

} // namespace skyrel
