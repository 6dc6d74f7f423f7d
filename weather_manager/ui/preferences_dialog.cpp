#include "weather_manager/ui/preferences_dialog.h"

#include "platform/numbers.h"

#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/fixed_format.h"
#include "tool_common/core/program_settings.h"
#include "tool_common/ui/choosers.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/whole_text.h"
#include "weather_manager/ui/station_tools.h"
#include "weather_manager/ui/window_host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace skyrel
{

bool readProfileFolders(const QString &profile, const QString &driveRoot, ProfileFolders &out)
{
    std::vector<std::string> lines;
    if (!suiteprofile::readProfileLines(profile, lines))
        return false;
    ProfileFolders f;
    for (const std::string &line : lines) {
        if (line.empty())
            continue;
        const std::string code = platform::fixed::upper(suiteprofile::profileCode(line));
        // Stored folders keep their case: upper-casing them names another folder here.
        const QString folder =
            platform::nativeFromStored(suiteprofile::directoryText(line).trimmed(), driveRoot);
        if (code == "WED")
            f.weather = folder;
        else if (code == "WGD")
            f.generated = folder;
        else if (code == "CLD")
            f.climate = folder;
        else if (code == "WMD")
            f.monthly = folder;
    }
    out = f;
    return true;
}

PreferencesDialog::PreferencesDialog(ManagerSettings &settings, const QString &profileFile,
                                     const QString &driveRoot, toolcommon::Desktop &desktop,
                                     QWidget *parent)
    : QDialog(parent), m_desktop(desktop), m_settings(settings), m_driveRoot(driveRoot),
      m_fill(new QButtonGroup(this)), m_options(new QListWidget), m_directories(new QListWidget),
      m_directory(new QLineEdit), m_constants(new QTableWidget(MetConstantCount, 2)),
      m_sounds(new QCheckBox(QStringLiteral("Play sounds"))),
      m_lastStation(new QCheckBox(QStringLiteral("Load last station at startup"))),
      m_fromProfile(new QCheckBox(QStringLiteral("Load directories from KAVEL at startup"))),
      m_vista(new QCheckBox(QStringLiteral("Use VISTA Effects"))), m_language(new QComboBox),
      m_googleHeight(new QLineEdit), m_maxImport(new QLineEdit), m_skin(new QLineEdit),
      m_tabs(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Preferences"));
    // The suite's skins lie in its Skins folder, beside the profile.
    m_skinFolder = QFileInfo(profileFile).absoluteDir().filePath(QStringLiteral("Skins"));
    const ProgramState &st = settings.state;
    QTabWidget *tabs = m_tabs;

    auto *setup = new QWidget;
    auto *fillBox = new QGroupBox(QStringLiteral("Method of Data Fill"));
    auto *fillLayout = new QVBoxLayout(fillBox);
    const char *const fills[] = {
        "Fill with monthly means and stochastic rain", "Generate from monthly means",
        "Generate from calculated means && variances", "Generate to match monthly time series"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QRadioButton(QString::fromLatin1(fills[i]));
        m_fill->addButton(b, i);
        fillLayout->addWidget(b);
    }
    if (QAbstractButton *b = m_fill->button(std::clamp(st.DataFillMethod, 0, 3)))
        b->setChecked(true);
    m_options->setObjectName(QStringLiteral("options"));
    for (int o = 0; o < OptionCount; ++o) {
        auto *item = new QListWidgetItem(QString::fromLatin1(optionText(o)), m_options);
        item->setCheckState(st.OptionFlags[static_cast<size_t>(o)] ? Qt::Checked : Qt::Unchecked);
    }
    toolcommon::keepItemsWhole(m_options);
    auto *optionsBox = new QGroupBox(QStringLiteral("Options"));
    (new QVBoxLayout(optionsBox))->addWidget(m_options);
    auto *setupLayout = new QHBoxLayout(setup);
    setupLayout->addWidget(fillBox);
    setupLayout->addWidget(optionsBox, 1);
    tabs->addTab(setup, QStringLiteral("Setup"));

    auto *dirs = new QWidget;
    const char *const names[] = {"Observed weather data", "Generated weather data",
                                 "KAVELv4 climate files", "KAVELv4 weather file",
                                 "Skyrel database files", "Import directory",
                                 "KAVELPRO.fle",          "KAVELv4 monthly files"};
    const QString values[] = {
        st.WeatherDir,
        st.GeneratedWeatherDir,
        st.ClimateDir,
        st.OldWeatherDir,
        st.DatabaseDir,
        st.ImportDir,
        QFileInfo::exists(profileFile) ? profileFile : QStringLiteral("Enter path to KAVELPRO.v45"),
        st.MonthlyDir};
    m_directories->setObjectName(QStringLiteral("directories"));
    for (int i = 0; i < DirectoryCount; ++i) {
        auto *item = new QListWidgetItem(QString::fromLatin1(names[i]), m_directories);
        item->setData(Qt::UserRole, values[i]);
    }
    connect(m_directories, &QListWidget::currentRowChanged, this, [this](int row) {
        m_directory->setText(row >= 0 ? m_directories->item(row)->data(Qt::UserRole).toString()
                                      : QString());
    });
    connect(m_directory, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (QListWidgetItem *item = m_directories->currentItem())
            item->setData(Qt::UserRole, text);
    });
    auto *browse = new QPushButton(QStringLiteral("..."));
    connect(browse, &QPushButton::clicked, this, [this] {
        const int row = m_directories->currentRow();
        if (row < 0)
            return;
        const QString chosen =
            row == Profile
                ? m_desktop.openFileName(
                      this, QStringLiteral("Open file"), m_directory->text(),
                      QStringLiteral("KAVEL Profiles (*.v45);;Generic Profile (KAVELPRO.*)"))
                : m_desktop.folderName(this, QStringLiteral("Select folder"), m_directory->text());
        if (!chosen.isEmpty()) {
            m_directories->item(row)->setData(Qt::UserRole, chosen);
            m_directory->setText(chosen);
        }
    });
    auto *get = new QPushButton(QStringLiteral(" Get from KAVEL"));
    get->setObjectName(QStringLiteral("getFromProfile"));
    connect(get, &QPushButton::clicked, this, &PreferencesDialog::getFromProfile);
    auto *dirLayout = new QVBoxLayout(dirs);
    dirLayout->addWidget(m_directories, 1);
    auto *editRow = new QHBoxLayout;
    editRow->addWidget(m_directory, 1);
    editRow->addWidget(browse);
    dirLayout->addLayout(editRow);
    dirLayout->addWidget(get, 0, Qt::AlignLeft);
    tabs->addTab(dirs, QStringLiteral("Directories"));

    auto *met = new QWidget;
    m_constants->setObjectName(QStringLiteral("constants"));
    m_constants->horizontalHeader()->hide();
    m_constants->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MetConstants constants = st.Met;
    for (int r = 0; r < MetConstantCount; ++r) {
        m_constants->setVerticalHeaderItem(r, new QTableWidgetItem(metConstantKey(r)));
        m_constants->setItem(r, 0,
                             new QTableWidgetItem(QString::number(metConstant(constants, r))));
        m_constants->setItem(r, 1, new QTableWidgetItem(metConstantKey(r)));
    }
    auto *edit = new QPushButton(QStringLiteral("Edit"));
    connect(edit, &QPushButton::clicked, this, [this] {
        const int r = m_constants->currentRow();
        if (r < 0)
            return;
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, QStringLiteral("Input Value"), metConstantKey(r),
                                  QLineEdit::Normal, m_constants->item(r, 0)->text(), &ok);
        if (!ok)
            return;
        double value = 0;
        const int position = numberErrorPosition(text, value);
        if (position > 0) {
            warning(this, QStringLiteral("Error at position: %1").arg(position));
            return;
        }
        m_constants->item(r, 0)->setText(text);
    });
    auto *defaults = new QPushButton(QStringLiteral("Defaults"));
    connect(defaults, &QPushButton::clicked, this, &PreferencesDialog::defaultConstants);
    auto *metLayout = new QVBoxLayout(met);
    metLayout->addWidget(m_constants, 1);
    auto *metButtons = new QHBoxLayout;
    metButtons->addWidget(edit);
    metButtons->addWidget(defaults);
    metButtons->addStretch();
    metLayout->addLayout(metButtons);
    tabs->addTab(met, QStringLiteral("Met Constants"));

    auto *env = new QWidget;
    auto *startup = new QGroupBox(QStringLiteral("Startup Options"));
    auto *startupLayout = new QVBoxLayout(startup);
    for (QCheckBox *c : {m_sounds, m_lastStation, m_fromProfile, m_vista})
        startupLayout->addWidget(c);
    m_sounds->setChecked(settings.PlaySounds);
    m_lastStation->setChecked(settings.OpenLastStation);
    m_fromProfile->setChecked(settings.LoadFromSuiteProfile);
    m_vista->setChecked(settings.VistaOption);
    m_language->addItems({QStringLiteral("English"), QStringLiteral("French"),
                          QStringLiteral("Spanish"), QStringLiteral("Portugese"),
                          QStringLiteral("User")});
    m_language->setCurrentIndex(std::clamp(settings.Language, 0, 4));
    m_googleHeight->setText(QString::number(settings.GoogleEarthRange));
    m_maxImport->setText(QString::number(st.MaxImportValue, 'f', 1));
    auto *envLayout = new QFormLayout(env);
    envLayout->addRow(startup);
    m_skin->setObjectName(QStringLiteral("skinFileName"));
    m_skin->setText(settings.SkinFileName);
    m_skin->setReadOnly(true);
    auto *openSkin = new QPushButton(QStringLiteral("..."));
    openSkin->setObjectName(QStringLiteral("openSkin"));
    openSkin->setToolTip(QStringLiteral("Open skin"));
    connect(openSkin, &QPushButton::clicked, this, &PreferencesDialog::chooseSkin);
    auto *skinRow = new QHBoxLayout;
    skinRow->addWidget(m_skin, 1);
    skinRow->addWidget(openSkin);
    envLayout->addRow(QStringLiteral("Skin file name"), skinRow);
    envLayout->addRow(QStringLiteral("Language"), m_language);
    envLayout->addRow(QStringLiteral("Google Ht."), m_googleHeight);
    envLayout->addRow(QStringLiteral("Max. Import Value"), m_maxImport);
    auto *limits = new QPushButton(QStringLiteral(" Edit variable import limits      "));
    limits->setObjectName(QStringLiteral("editImportLimits"));
    connect(limits, &QPushButton::clicked, this, [this] {
        ImportLimitsDialog dialog(m_settings.state.ImportLimitTable, this);
        dialog.exec();
    });
    envLayout->addRow(limits);
    tabs->addTab(env, QStringLiteral("Environment"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral(" OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
}

void PreferencesDialog::chooseSkin()
{
    const QString current = m_settings.SkinFileName;
    const QString start =
        QFileInfo(current).isFile() ? current : toolcommon::dialogStart(current, m_skinFolder);
    const QString skin = toolcommon::Choosers::standard(m_desktop).skinFile(this, start);
    if (skin.isEmpty())
        return;
    if (loadSkin)
        loadSkin(skin);
    m_settings.SkinFileName = skin;
    m_skin->setText(skin);
    m_settings.RandomSkin = confirm(this, toolcommon::randomSkinQuestion());
}

QStringList missingFolderWarnings(const QString &observed, const QString &generated,
                                  const QString &climate, const QString &monthly)
{
    const std::pair<const QString &, const char *> checked[] = {
        {observed, "The observed weather file directory was not found ["},
        {generated, "The Generated weather file directory was not found ["},
        {climate, "The climate file directory was not found ["},
        {monthly, "The monthly targets file directory was not found ["}};
    QStringList out;
    for (const auto &[folder, text] : checked)
        if (!QFileInfo(folder).isDir())
            out << QString::fromLatin1(text) + folder +
                       QStringLiteral("].\nPlease define in the setup.");
    return out;
}

void PreferencesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_tabs->setCurrentIndex(0);
    // Said once the window stands, so that the warnings show over it.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        for (const QString &text : missingFolderWarnings(directory(Observed), directory(Generated),
                                                         directory(Climate), directory(Monthly)))
            warning(this, text);
    });
}

QString PreferencesDialog::directory(int entry) const
{
    return m_directories->item(entry)->data(Qt::UserRole).toString();
}

void PreferencesDialog::getFromProfile()
{
    ProfileFolders f;
    if (!readProfileFolders(directory(Profile), m_driveRoot, f)) {
        information(this, QStringLiteral("KAVEL configuration file KAVELPRO.v45 not found. Using "
                                         "defaults."));
        return;
    }
    const std::pair<int, QString> entries[] = {{Observed, f.weather},
                                               {Generated, f.generated},
                                               {Climate, f.climate},
                                               {OldWeather, f.weather},
                                               {Monthly, f.monthly}};
    for (const auto &[entry, value] : entries)
        m_directories->item(entry)->setData(Qt::UserRole, value);
    if (m_directories->currentRow() >= 0)
        m_directory->setText(directory(m_directories->currentRow()));
}

void PreferencesDialog::defaultConstants()
{
    MetConstants defaults;
    for (int r = 0; r < MetConstantCount; ++r)
        m_constants->item(r, 0)->setText(QString::number(metConstant(defaults, r)));
}

void PreferencesDialog::accept()
{
    ProgramState &st = m_settings.state;
    MetConstants constants = st.Met;
    for (int r = 0; r < MetConstantCount; ++r) {
        double v = 0;
        if (numberErrorPosition(m_constants->item(r, 0)->text(), v) > 0) {
            warning(this, QStringLiteral("'%1' is not a number (%2).")
                              .arg(m_constants->item(r, 0)->text(), metConstantKey(r).trimmed()));
            return;
        }
        metConstant(constants, r) = v;
    }
    const std::optional<double> maxImportRead = platform::parseNumber(m_maxImport->text());
    bool ok = maxImportRead.has_value();
    const double maxImport = maxImportRead.value_or(0);
    if (!ok) {
        warning(
            this,
            QStringLiteral("'%1' is not a number (Max. Import Value).").arg(m_maxImport->text()));
        return;
    }
    st.Met = constants;
    st.MaxImportValue = maxImport;
    m_settings.GoogleEarthRange =
        static_cast<int>(std::lround(platform::parseNumber(m_googleHeight->text()).value_or(0)));
    m_settings.PlaySounds = m_sounds->isChecked();
    m_settings.OpenLastStation = m_lastStation->isChecked();
    m_settings.LoadFromSuiteProfile = m_fromProfile->isChecked();
    m_settings.VistaOption = m_vista->isChecked();
    m_settings.Language = m_language->currentIndex();
    st.DataFillMethod = m_fill->checkedId();
    for (int o = 0; o < OptionCount; ++o)
        st.OptionFlags[static_cast<size_t>(o)] = m_options->item(o)->checkState() == Qt::Checked;
    QString *folders[] = {&st.WeatherDir,    &st.GeneratedWeatherDir, &st.ClimateDir,
                          &st.OldWeatherDir, &st.DatabaseDir,         &st.ImportDir,
                          nullptr,           &st.MonthlyDir};
    for (int i = 0; i < DirectoryCount; ++i)
        if (folders[i] && !directory(i).isEmpty())
            *folders[i] = directory(i);
    QDialog::accept();
}

} // namespace skyrel
