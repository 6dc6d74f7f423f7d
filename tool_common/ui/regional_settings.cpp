#include "tool_common/ui/regional_settings.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace toolcommon
{

RegionalSettingsDialog::RegionalSettingsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RegionalSettings"));
    setWindowTitle(QStringLiteral("International Settings"));

    m_locales = new QComboBox;
    m_locales->setObjectName(QStringLiteral("LocaleBox"));
    // Every language and country Qt knows, by name; the current default selected.
    QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    std::sort(all.begin(), all.end(),
              [](const QLocale &a, const QLocale &b) { return a.name() < b.name(); });
    QStringList seen;
    for (const QLocale &locale : all) {
        if (locale.language() == QLocale::C || seen.contains(locale.name()))
            continue;
        seen << locale.name();
        m_locales->addItem(QLocale::languageToString(locale.language()) + QStringLiteral(" (") +
                               QLocale::territoryToString(locale.territory()) +
                               QStringLiteral(") ") + locale.name(),
                           locale.name());
    }
    m_locales->setCurrentIndex(indexOfUserLocale());

    m_sample = new QLabel;
    m_sample->setObjectName(QStringLiteral("SampleLabel"));
    connect(m_locales, &QComboBox::currentIndexChanged, this, &RegionalSettingsDialog::showSample);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Language and country:"), m_locales);
    form->addRow(QStringLiteral("Sample:"), m_sample);
    auto *note = new QLabel(QStringLiteral(
        "These settings apply to this program only, until it ends. Data files always use the "
        "point as the decimal separator."));
    note->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    showSample();
}

// The user's own locale: the program's default when one was chosen, else the desktop's. A
// desktop without one (no LANG, the C locale) shows English (United States), whose formats the C
// locale's are; never the first name of the list.
int RegionalSettingsDialog::indexOfUserLocale() const
{
    QLocale user = QLocale();
    if (user.language() == QLocale::C)
        user = QLocale::system();
    if (user.language() == QLocale::C)
        user = QLocale(QLocale::English, QLocale::UnitedStates);
    int index = m_locales->findData(user.name());
    if (index < 0) // a country the list does not pair with the language: the language's own
        index = m_locales->findData(QLocale(user.language()).name());
    if (index < 0)
        index = m_locales->findData(QStringLiteral("en_US"));
    return std::max(0, index);
}

QLocale RegionalSettingsDialog::chosenLocale() const
{
    return QLocale(m_locales->currentData().toString());
}

void RegionalSettingsDialog::showSample()
{
    const QLocale locale = chosenLocale();
    m_sample->setText(locale.toString(1234567.89, 'f', 2) + QStringLiteral("   ") +
                      locale.toString(QDate(2011, 12, 31), QLocale::ShortFormat));
}

void RegionalSettingsDialog::accept()
{
    QLocale::setDefault(chosenLocale());
    QDialog::accept();
}

} // namespace toolcommon
