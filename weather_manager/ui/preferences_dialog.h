#pragma once
// "Preferences": data-fill method, processing options, the eight directories (with " Get from
// KAVEL"), the meteorological constants, and the start-up and environment settings. Nothing is
// applied until " OK".
#include "weather_manager/core/wm_settings.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTabWidget;
class QShowEvent;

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

// The warnings for the weather folders that are not there, each naming its folder.
QStringList missingFolderWarnings(const QString &observed, const QString &generated,
                                  const QString &climate, const QString &monthly);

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
    PreferencesDialog(ManagerSettings &settings, const QString &profileFile,
                      const QString &driveRoot, toolcommon::Desktop &desktop,
                      QWidget *parent = nullptr);
    QString directory(int entry) const;
    // " Get from KAVEL": the profile's folders into the list (not yet applied).
    void getFromProfile();
    // "Defaults" of the constants page.
    void defaultConstants();
    QListWidget *options() const { return m_options; }
    QLineEdit *skinField() const { return m_skin; }
    // Applies a skin the user chose ("Open skin"); unset, the choice is only stored.
    std::function<void(const QString &)> loadSkin;
    // "Open skin": the chosen skin is applied at once and kept, and the question whether to
    // draw one at random at start sets "RandomSkin".
    void chooseSkin();
    QTableWidget *constants() const { return m_constants; }

    // The list filled from the settings; a missing weather folder is warned about each time the
    // window opens.
    void showEvent(QShowEvent *event) override;
    // " OK": applies everything, or names the value that is not a number and stays open.
    void accept() override;

private:
    toolcommon::Desktop &m_desktop;
    ManagerSettings &m_settings;
    QString m_driveRoot, m_skinFolder;
    QButtonGroup *m_fill;
    QListWidget *m_options, *m_directories;
    QLineEdit *m_directory;
    QTableWidget *m_constants;
    QCheckBox *m_sounds, *m_lastStation, *m_fromProfile, *m_vista;
    QComboBox *m_language;
    QLineEdit *m_googleHeight, *m_maxImport, *m_skin;
    QTabWidget *m_tabs;
};

} // namespace skyrel
