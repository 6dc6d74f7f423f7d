#pragma once
// "Preferences": data-fill method, processing options, the eight directories (with " Get from
// KAVEL"), the meteorological constants, and the start-up and environment settings. Nothing is
// applied until " OK".
#include "weather_manager/core/wm_settings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace toolcommon
{
class Desktop;
}

namespace skyrel
{

// The folders the suite profile names: WED, WGD, CLD, WMD as native paths (empty when a code is
// absent; a later line wins). False, with nothing changed, when the profile cannot be read.
struct ProfileFolders {
    QString weather, generated, climate, monthly;
};
bool readProfileFolders(const QString &profile, const QString &driveRoot, ProfileFolders &out);

class PreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    enum DirectoryEntry {
        Observed,
        Generated,
        Climate,
        OldWeather,
        Database,
        Import,
        Profile,
        Monthly,
        DirectoryCount
    };
    // desktop: the main window's service, which asks for folders and the profile.
    PreferencesDialog(weather::ManagerSettings &settings, const QString &profileFile,
                      const QString &driveRoot, toolcommon::Desktop &desktop,
                      QWidget *parent = nullptr);
    QString directory(int entry) const;
    // " Get from KAVEL": the profile's folders into the list (not yet applied).
    void getFromProfile();
    // "Defaults" of the constants page.
    void defaultConstants();
    QListWidget *options() const { return m_options; }
    QTableWidget *constants() const { return m_constants; }

    // " OK": applies everything, or names the value that is not a number and stays open.
    void accept() override;

private:
    toolcommon::Desktop &m_desktop;
    weather::ManagerSettings &m_settings;
    QString m_driveRoot;
    QButtonGroup *m_fill;
    QListWidget *m_options, *m_directories;
    QLineEdit *m_directory;
    QTableWidget *m_constants;
    QCheckBox *m_sounds, *m_lastStation, *m_fromProfile, *m_vista;
    QComboBox *m_language;
    QLineEdit *m_googleHeight, *m_maxImport;
};

} // namespace skyrel
