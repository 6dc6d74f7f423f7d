#pragma once
// The application list: the suite's tools, accessories and reference documents, and the user's
// own programs, as two parallel trees (labels and targets) kept here as one list of nodes in
// tree order. At start it is checked against the disk and gives the items of the main window's
// buttons bar and the rows of its program list.
#include "shell/core/shell_settings.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace shell
{

// Sections of the buttons bar, in order.
enum BarSection : int {
    SectionTools,
    SectionAccessories,
    SectionUtilities,
    SectionReference,
    SectionMyShortcuts,
    BarSectionCount
};
// How many items each section holds; entries beyond that are not shown.
int barSectionCapacity(int section);
QString barSectionCaption(int section);

// Default image numbers of the main window's image lists.
enum DefaultImage : int {
    ImageProgram = 3,
    ImageAccessory = 15,
    ImageDocument = 19,
    ImagePresentation = 23,
    ImageSpreadsheet = 24,
    ImageMyProgramsGroup = 36,
    ImageMyProgram = 44,
};

struct ApplicationNode {
    QString label;      // text of the label tree's node
    QString target;     // text of the target tree's node: a full file name as stored
    bool group = false; // a top-level group node
    bool found = false; // the target tree's check: the file existed at start
    int stateIndex = 0; // the page's "Application" mark: 0 enabled, -1 not; 1 user nodes
    int image = -1;     // tree image; -1 for the design image
};

struct BarItem {
    QString text;     // the entry's label
    QString hint;     // the full path a click starts
    int image = -1;   // a default image number, or -1 when iconFile gives the icon
    QString iconFile; // a file whose own icon the item shows (empty: the default image)
};

// One row of the main window's program list.
struct ExeInfo {
    QString fileName;    // the full file name (the row's caption)
    QString description; // the file name without folder when the file carries none
    QString version;     // "No Version Information" when the file carries none
    QString size;        // "<bytes> bytes"
    QString date;        // "hh:mm:ss, dddd, d mmmm yyyy"
};

// What ReadApplications hands to the main window.
struct ApplicationsView {
    std::array<std::vector<BarItem>, BarSectionCount> sections;
    std::vector<ExeInfo> programs;
};

class ApplicationList
{
public:
    static inline const QString MyProgramsGroup = QStringLiteral("MyPrograms");

    // The design content: groups Tools, Accessories and Documents with the suite's entries.
    ApplicationList();

    // The user's entries ("MyProgs"): a "MyPrograms" group at the end, labels the file names.
    void loadUserEntries(const QStringList &targets);

    const std::vector<ApplicationNode> &nodes() const { return m_nodes; }
    int count() const { return static_cast<int>(m_nodes.size()); }
    const ApplicationNode &node(int index) const { return m_nodes.at(static_cast<size_t>(index)); }
    // The group node an entry belongs to; -1 for a group or a bad index.
    int parentOf(int index) const;
    // The group's name of an entry, right-trimmed; empty for a group.
    QString groupOf(int index) const;

    // Checks every target against the disk (marks found entries) and lays the found ones out
    // in the bar's sections; the program list gets the programs of programFolder first, then
    // every found Tools and Accessories entry. driveRoot stands for the design drive "C:".
    ApplicationsView ReadApplications(const QString &programFolder, const QString &driveRoot);

    // Adds a user entry (label = the full name until the next start).
    void AddShortCut(const QString &fileName);

    enum class DeleteResult { NoSelection, Group, NotUserEntry, Deleted };
    // Deletes a user entry, and the "MyPrograms" group with its last entry.
    DeleteResult deleteEntry(int index);

    void setTarget(int index, const QString &target);
    void setStateIndex(int index, int state);

    // The targets of the nodes after the "MyPrograms" group, in order, for the registry.
    QStringList userTargets() const;
    bool hasUserGroup() const;
    // Copies the user's entries into the settings block before Write_Registry.
    void storeUserEntries(ProgramSettings &settings) const;

    // A stored target as a path here: the design drive (any "C:") stands for driveRoot, and a
    // program named with ".exe" is also found without it.
    static QString targetPath(const QString &stored, const QString &driveRoot);

private:
    std::vector<ApplicationNode> m_nodes;
};

// The program-list row of one file. Suite programs carry the suite's release numbers.
ExeInfo GetEXEInfo(const QString &fileName);
// The same of a file already looked at: the disk is not asked again what it is.
ExeInfo GetEXEInfo(const QFileInfo &file);

} // namespace shell
