/*
 * Lets the user choose how weather is generated or gaps are filled, for which dates and with which
 * options. One class serves both modes, repair having the shorter list of methods. Each change of
 * method goes through choiceChanged(), which sets the dates and decides whether OK is available;
 * the monthly-target method also asks for a file and takes its dates from it. The caller reads
 * choice() and months(), while the option checks are written to the program state when the dialog
 * closes.
 */
#include "weather_manager/ui/generate_dialog.h"

#include "formats/weather/dates.h"
#include "tool_common/ui/date_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/whole_text.h"
#include "weather_manager/core/monthly_targets.h"
#include "weather_manager/ui/window_host.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace skyrel
{

namespace
{
// The position in the list becomes the button id and, by a cast in choice(), the GeneratorChoice.
// choiceChanged() relies on the monthly time series being entry 3.
const char *const GenerateChoices[] = {
    "Generate with monthly means and stochastic rain", "Generate from monthly means",
    "Generate from calculated means && variances", "Generate to match monthly time series"};
// Same order as the first three generation methods, so ids 0 to 2 mean the same in both modes.
const char *const RepairChoices[] = {"Fill with monthly means and stochastic rain",
                                     "Fill from monthly means",
                                     "Fill from calculated means && variances"};
} // namespace

// state and desktop are held by reference and must outlive the dialog. An observed date of 0 or
// less counts as unknown.
GenerateDialog::GenerateDialog(Mode mode, ProgramState &state, int observedFirst, int observedLast,
                               toolcommon::Desktop &desktop, QWidget *parent)
    : QDialog(parent), m_desktop(desktop), m_mode(mode), m_state(state),
      m_observedFirst(observedFirst), m_observedLast(observedLast),
      m_choices(new QButtonGroup(this)), m_range(new QGroupBox(QStringLiteral("Range of Dates"))),
      m_first(new toolcommon::DateBox), m_last(new toolcommon::DateBox),
      m_variables(new QListWidget), m_options(new QListWidget)
{
    const bool repair = mode == Mode::Repair;
    setWindowTitle(repair ? QStringLiteral("Repair Weather Data")
                          : QStringLiteral("Generate Weather Data"));
    auto *pages = new QTabWidget(this);

    auto *generation = new QGroupBox(repair ? QStringLiteral("Data Fill Weather Generation Options")
                                            : QStringLiteral("Weather Generation Options"));
    auto *choiceLayout = new QVBoxLayout(generation);
    int i = 0;
    for (const char *text :
         repair
             ? std::vector<const char *>(std::begin(RepairChoices), std::end(RepairChoices))
             : std::vector<const char *>(std::begin(GenerateChoices), std::end(GenerateChoices))) {
        // "&&" is the caption's escaped ampersand.
        auto *b = new QRadioButton(QString::fromLatin1(text));
        choiceLayout->addWidget(b);
        // Ids are given explicitly from 0, and i ends as the number of choices, which limits the
        // saved method further down.
        m_choices->addButton(b, i++);
    }
    pages->addTab(generation, QStringLiteral("Generation"));

    auto *settings = new QWidget;
    auto *rangeLayout = new QVBoxLayout(m_range);
    for (QDateEdit *e : {m_first, m_last}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    m_first->setObjectName(QStringLiteral("firstDate"));
    m_last->setObjectName(QStringLiteral("lastDate"));
    rangeLayout->addWidget(new QLabel(QStringLiteral("First Date")));
    rangeLayout->addWidget(m_first);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Last Date")));
    rangeLayout->addWidget(m_last);
    auto *variablesBox = new QGroupBox(QStringLiteral("Variables to Generate"));
    auto *variablesLayout = new QVBoxLayout(variablesBox);
    variablesLayout->addWidget(m_variables);
    // The list informs only: the parameters decide which variables are generated.
    for (int v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        // The rows come from table entries 1 to 12; entry 0 is left out.
        auto *item = new QListWidgetItem(
            state.ImportLimitTable[static_cast<size_t>(v)].description.trimmed(), m_variables);
        item->setCheckState(Qt::Checked);
        // With this flag removed the check mark still shows, but the user cannot change it.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    toolcommon::keepItemsWhole(m_variables);
    auto *settingsLayout = new QHBoxLayout(settings);
    settingsLayout->addWidget(m_range);
    settingsLayout->addWidget(variablesBox, 1);
    pages->addTab(settings, QStringLiteral("Settings"));

    m_options->setObjectName(QStringLiteral("options"));
    auto *options = new QGroupBox(QStringLiteral("Options"));
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_options);
    // Row number and option index are the same here, and done() relies on that when it writes the
    // checks back.
    for (int o = 0; o < OptionCount; ++o) {
        auto *item = new QListWidgetItem(QString::fromLatin1(optionText(o)), m_options);
        item->setCheckState(state.OptionFlags[static_cast<size_t>(o)] ? Qt::Checked
                                                                      : Qt::Unchecked);
    }
    toolcommon::keepItemsWhole(m_options);
    pages->addTab(options, QStringLiteral("Options"));

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);

    // The saved method may not exist in this mode: 3 in repair mode, with its three choices,
    // becomes 2. The clamp also ensures that button() below finds a button.
    const int preferred = std::clamp(state.DataFillMethod, 0, static_cast<int>(i) - 1);
    m_choices->button(preferred)->setChecked(true);
    choiceLayout->addStretch();
    // idClicked reports clicks by the user only, so selecting a button from code needs its own
    // call to choiceChanged().
    connect(m_choices, &QButtonGroup::idClicked, this, [this] { choiceChanged(); });
    // Comes last because it uses m_ok and the date fields. With a saved method of 3 in generate
    // mode it opens the file selection while the dialog is still being built.
    choiceChanged();
}

// Selects a method from code with the same effects as a click, including the file selection for
// method 3. An index without a button is ignored.
void GenerateDialog::setChoice(int index)
{
    if (QAbstractButton *b = m_choices->button(index)) {
        b->setChecked(true);
        choiceChanged();
    }
}

GeneratorChoice GenerateDialog::choice() const
{
    return static_cast<GeneratorChoice>(m_choices->checkedId());
}

// Brings the dates and the OK button into line with the selected method. It runs on each click, so
// dates typed earlier are replaced, even when the same method is clicked again.
void GenerateDialog::choiceChanged()
{
    // Offers the observed period, with today in place of an unknown end.
    auto observedDates = [this] {
        m_first->setDate(m_observedFirst > 0 ? serialToDate(m_observedFirst)
                                             : QDate::currentDate());
        m_last->setDate(m_observedLast > 0 ? serialToDate(m_observedLast) : QDate::currentDate());
    };
    // These methods need no target file. Enabling both controls here also undoes the lock left by
    // a failed file choice.
    if (m_mode == Mode::Repair || m_choices->checkedId() != 3) {
        observedDates();
        m_ok->setEnabled(true);
        m_range->setEnabled(true);
        return;
    }
    m_targetFile = m_desktop.openFileName(
        this, QStringLiteral("Select file with monthly targets"), m_state.MonthlyDir,
        QStringLiteral("Monthly target files (*.MTH *.mth);;All files (*)"));
    // Evaluated left to right, so the file is read only if a name was chosen and the file exists.
    // If any test fails, OK and the dates stay disabled until another file or method is picked.
    const bool ok = !m_targetFile.isEmpty() && QFile::exists(m_targetFile) && readTargetPeriod();
    m_ok->setEnabled(ok);
    m_range->setEnabled(ok);
}

// Sets both date fields from the period in the target file. If it cannot be read, the user gets
// the message and the dates stay as they were.
bool GenerateDialog::readTargetPeriod()
{
    MonthlyTargetPeriod period;
    const platform::Status st = readMonthlyTargetPeriod(m_targetFile, period);
    if (!st) {
        warning(this, st.message);
        return false;
    }
    m_first->setDate(QDate(period.startYear, period.startMonth, 1));
    // Day 28 exists in every month, so the date is valid without working out the month's length. A
    // period from March 1990 to February 1991 gives 01/03/1990 to 28/02/1991.
    m_last->setDate(QDate(period.stopYear, period.stopMonth, 28));
    return true;
}

// Returns its result through the two references, converting the dates now in the fields to serials
// for wholeMonths().
void GenerateDialog::months(int &firstMonth, int &lastMonth) const
{
    wholeMonths(dateToSerial(m_first->date()), dateToSerial(m_last->date()), firstMonth, lastMonth);
}

// accept(), reject() and closing the window all arrive here, which makes it the one place to save
// the checks.
void GenerateDialog::done(int result)
{
    // The option checks are kept however the dialog closes.
    for (int o = 0; o < m_options->count(); ++o)
        m_state.OptionFlags[static_cast<size_t>(o)] =
            m_options->item(o)->checkState() == Qt::Checked;
    // The base call announces the result through signals, so the flags are stored before any
    // handler runs.
    QDialog::done(result);
}

} // namespace skyrel
