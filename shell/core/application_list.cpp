#include "shell/core/application_list.h"

#include "platform/files.h"
#include "platform/fixed_format.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/core/version_block.h"
#include "tool_common/run/model_run.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace shell
{

namespace
{

struct DesignEntry {
    const char *group;
    const char *label;
    const char *target;
};

// The design drive "C:" stands for the drive the suite lies on.
const DesignEntry designEntries[] = {
    {"Tools", "Crop Management Data", "C:\\KAVEL45\\Tools\\Ostrel\\Ostrel.exe"},
    {"Tools", "Graphical Display", "C:\\KAVEL45\\Tools\\Penvik\\Penvik.exe"},
    {"Tools", "Soil Data", "C:\\KAVEL45\\Tools\\Druma\\Druma.exe"},
    {"Tools", "Experimental Data", "C:\\KAVEL45\\Tools\\Fentro\\Fentro.exe"},
    {"Tools", "Weather Data", "C:\\KAVEL45\\Tools\\Skyrel\\Skyrel.exe"},
    {"Tools", "Seasonal Analysis", "C:\\KAVEL45\\Tools\\Lomeda\\Lomeda.exe"},
    {"Tools", "Rotational Analysis", "C:\\KAVEL45\\Tools\\Zidador\\Zidador.exe"},
    {"Tools", "Morvit", "C:\\KAVEL45\\Tools\\Morvit\\Tandor.exe"},
    {"Accessories", "Halvo", "C:\\KAVEL45\\Tools\\Halvo\\Halvo.exe"},
    {"Accessories", "GLUE Coefficient Estimator", "C:\\KAVEL45\\Tools\\GLUE\\Virmel.exe"},
    {"Accessories", "Plotvane", "C:\\KAVEL45\\Tools\\Plotvane\\Plotvane.exe"},
    {"Accessories", "Olbrek", "C:\\KAVEL45\\Tools\\Olbrek\\Olbrek.exe"},
    {"Accessories", "Zumbric", "C:\\KAVEL45\\Tools\\Zumbric\\Zumbric.apr"},
    {"Accessories", "Prisal", "C:\\KAVEL45\\Tools\\Cultivar\\Prisal.exe"},
    {"Accessories", "Sensitivity Analysis", "C:\\KAVEL45\\TOOLS\\SENS\\CASTIV.EXE"},
    {"Accessories", "Nuvrak", "C:\\KAVEL45\\Tools\\Nuvrak\\Nuvrak.exe"},
    {"Documents", "KAVEL4 vol1", "C:\\KAVEL45\\Documentation\\KAVELv45\\KAVEL4 Volume 1.pdf"},
    {"Documents", "KAVEL4 vol2", "C:\\KAVEL45\\Documentation\\KAVELv45\\KAVEL4 Volume 2.pdf"},
    {"Documents", "KAVEL4 vol3", "C:\\KAVEL45\\Documentation\\KAVELv45\\KAVEL4 Volume 3.pdf"},
    {"Documents", "KAVEL4 vol4", "C:\\KAVEL45\\Documentation\\KAVELv45\\KAVEL4 Volume 4.pdf"},
};

QString fileNameOf(const QString &path)
{
    // Stored targets may be in Windows form; either separator ends the folder.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString extensionOf(const QString &name)
{
    const QString file = fileNameOf(name);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.mid(dot).toUpper();
}

// The files of a folder as a listing of files by name shows them, hidden ones left out: the
// names are read first and only those entries are looked at, so a folder costs a system call
// per file it holds rather than a sorted listing's set-up for every start.
QFileInfoList filesBeside(const QString &folder)
{
    QFileInfoList files;
#ifdef Q_OS_UNIX
    const QString dir = QDir(folder).absolutePath();
    DIR *listing = ::opendir(QFile::encodeName(dir).constData());
    if (!listing)
        return files;
    while (const dirent *e = ::readdir(listing)) {
        if (e->d_name[0] == '.')
            continue; // ".", ".." and hidden files
        QFileInfo file(dir + QLatin1Char('/') + QFile::decodeName(e->d_name));
        // Regular files and links to them; folders, devices and dangling links are no files.
        if (file.isFile())
            files.append(file);
    }
    ::closedir(listing);
    std::sort(files.begin(), files.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.fileName() < b.fileName(); });
#else
    files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
#endif
    return files;
}

} // namespace

int barSectionCapacity(int section)
{
    static constexpr std::array<int, BarSectionCount> capacity{8, 9, 4, 4, 13};
    return section >= 0 && section < BarSectionCount ? capacity[static_cast<size_t>(section)] : 0;
}

QString barSectionCaption(int section)
{
    switch (section) {
    case SectionTools:
        return QStringLiteral("Tools");
    case SectionAccessories:
        return QStringLiteral("Accessories");
    case SectionUtilities:
        return QStringLiteral("Utilities");
    case SectionReference:
        return QStringLiteral("Reference");
    case SectionMyShortcuts:
        return QStringLiteral("My Shortcuts");
    default:
        return {};
    }
}

ApplicationList::ApplicationList()
{
    // The design content is made once: every list starts as a copy of it, whose texts share
    // their characters with it until one is edited.
    static const std::vector<ApplicationNode> design = [] {
        std::vector<ApplicationNode> nodes;
        QString group;
        for (const DesignEntry &entry : designEntries) {
            if (group != QLatin1String(entry.group)) {
                group = QLatin1String(entry.group);
                ApplicationNode node;
                node.label = group;
                node.target = group;
                node.group = true;
                nodes.push_back(node);
            }
            ApplicationNode node;
            node.label = QString::fromLatin1(entry.label);
            node.target = QString::fromLatin1(entry.target);
            nodes.push_back(node);
        }
        return nodes;
    }();
    m_nodes = design;
}

void ApplicationList::loadUserEntries(const QStringList &targets)
{
    if (targets.isEmpty())
        return;
    ApplicationNode group;
    group.label = group.target = MyProgramsGroup;
    group.group = true;
    group.stateIndex = 1;
    group.image = ImageMyProgram;
    m_nodes.push_back(group);
    for (const QString &target : targets) {
        ApplicationNode node;
        node.target = target;
        node.label = fileNameOf(target);
        node.stateIndex = 1;
        node.image = ImageMyProgram;
        m_nodes.push_back(node);
    }
}

int ApplicationList::parentOf(int index) const
{
    if (index < 0 || index >= count() || node(index).group)
        return -1;
    for (int i = index - 1; i >= 0; --i)
        if (node(i).group)
            return i;
    return -1;
}

QString ApplicationList::groupOf(int index) const
{
    const int parent = parentOf(index);
    if (parent < 0)
        return {};
    return platform::fixed::trimmed(node(parent).label, platform::fixed::Spaces,
                                    platform::fixed::Ends::Right);
}

QString ApplicationList::targetPath(const QString &stored, const QString &driveRoot)
{
    // A target is found as the model is: the suite's programs carry no ".exe" here.
    return toolcommon::run::resolveProgramPath(stored.trimmed(), driveRoot);
}

ApplicationsView ApplicationList::ReadApplications(const QString &programFolder,
                                                   const QString &driveRoot)
{
    ApplicationsView view;

    // The programs beside the shell: Windows programs by their extension, programs here by
    // their executable mark.
    const QFileInfoList beside = filesBeside(programFolder);
    view.programs.reserve(static_cast<size_t>(beside.size()) + m_nodes.size());
    for (const QFileInfo &info : beside) {
        const bool exe = info.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0;
        if (exe || (info.isExecutable() && info.suffix().isEmpty()))
            view.programs.push_back(GetEXEInfo(QFileInfo(info.absoluteFilePath())));
    }

    // The whole list is checked in one go, writing nothing: the folders its entries pass
    // through are looked at once for all of them.
    platform::PathLookups lookups;
    // One place for what the disk said of each target, each entry's answer replacing the last
    // (an entry without a target is passed over before it is asked).
    QFileInfo file;
    for (int i = 0; i < count(); ++i) {
        ApplicationNode &entry = m_nodes[static_cast<size_t>(i)];
        if (entry.group) {
            entry.found = false;
            continue;
        }
        // The target is looked at once: whether it is a file, its size and its date.
        const QString target =
            toolcommon::run::resolveProgramPath(entry.target.trimmed(), driveRoot, &file, &lookups);
        // Whether it exists is kept from the look-up, found or not; a target that is not there
        // is not asked about again.
        if (target.isEmpty() || !file.exists() || !file.isFile()) {
            entry.found = false;
            continue;
        }
        entry.found = true;
        const QString group = groupOf(i);
        int section = -1;
        int defaultImage = ImageProgram;
        if (group == QLatin1String("Tools")) {
            view.programs.push_back(GetEXEInfo(file));
            section = SectionTools;
        } else if (group == QLatin1String("Accessories")) {
            view.programs.push_back(GetEXEInfo(file));
            section = SectionAccessories;
            defaultImage = ImageAccessory;
        } else if (group == QLatin1String("Documents")) {
            section = SectionReference;
            defaultImage = ImageDocument;
        } else if (group == MyProgramsGroup) {
            section = SectionMyShortcuts;
        }
        if (section < 0)
            continue;
        auto &items = view.sections[static_cast<size_t>(section)];
        if (static_cast<int>(items.size()) >= barSectionCapacity(section))
            continue; // the section has no item left for it
        items.reserve(static_cast<size_t>(barSectionCapacity(section)));
        BarItem item;
        item.text = entry.label;
        item.hint = target;
        item.image = defaultImage;
        if (section == SectionMyShortcuts) {
            const QString targetExt = extensionOf(target);
            const QString labelExt = extensionOf(entry.label);
            if (targetExt == QLatin1String(".LNK")) {
                // A shortcut shows the desktop's icon for it.
                item.image = -1;
                item.iconFile = target;
            } else if (labelExt == QLatin1String(".PPT")) {
                item.image = ImagePresentation;
            } else if (labelExt == QLatin1String(".XLS")) {
                item.image = ImageSpreadsheet;
            } else {
                item.image = ImageProgram;
            }
        }
        items.push_back(item);
    }
    return view;
}

void ApplicationList::AddShortCut(const QString &fileName)
{
    ApplicationNode node;
    node.label = fileName;
    node.target = fileName;
    node.stateIndex = 1;
    node.image = ImageMyProgram;
    const bool lastIsUserEntry =
        !m_nodes.empty() && !m_nodes.back().group && groupOf(count() - 1) == MyProgramsGroup;
    const bool lastIsEmptyGroup =
        !m_nodes.empty() && m_nodes.back().group && m_nodes.back().label == MyProgramsGroup;
    if (!lastIsUserEntry && !lastIsEmptyGroup) {
        ApplicationNode group;
        group.label = group.target = MyProgramsGroup;
        group.group = true;
        group.stateIndex = 1;
        group.image = ImageMyProgramsGroup;
        m_nodes.push_back(group);
    }
    m_nodes.push_back(node);
}

ApplicationList::DeleteResult ApplicationList::deleteEntry(int index)
{
    if (index < 0 || index >= count())
        return DeleteResult::NoSelection;
    if (node(index).group)
        return DeleteResult::Group;
    if (groupOf(index) != MyProgramsGroup)
        return DeleteResult::NotUserEntry;
    m_nodes.erase(m_nodes.begin() + index);
    if (!m_nodes.empty() && m_nodes.back().group && m_nodes.back().label == MyProgramsGroup)
        m_nodes.pop_back();
    return DeleteResult::Deleted;
}

void ApplicationList::setTarget(int index, const QString &target)
{
    if (index >= 0 && index < count())
        m_nodes[static_cast<size_t>(index)].target = target;
}

void ApplicationList::setStateIndex(int index, int state)
{
    if (index >= 0 && index < count())
        m_nodes[static_cast<size_t>(index)].stateIndex = state;
}

bool ApplicationList::hasUserGroup() const
{
    for (const ApplicationNode &n : m_nodes)
        if (n.target == MyProgramsGroup)
            return true;
    return false;
}

QStringList ApplicationList::userTargets() const
{
    // Every node after the group node counts, as the registry has always been written.
    QStringList targets;
    bool counting = false;
    for (const ApplicationNode &n : m_nodes) {
        if (counting)
            targets.append(n.target);
        else if (n.target == MyProgramsGroup)
            counting = true;
    }
    return targets;
}

void ApplicationList::storeUserEntries(ProgramSettings &settings) const
{
    settings.hasMyPrograms = hasUserGroup();
    settings.MyPrograms = userTargets();
}

ExeInfo GetEXEInfo(const QString &fileName)
{
    return GetEXEInfo(QFileInfo(fileName));
}

ExeInfo GetEXEInfo(const QFileInfo &file)
{
    // The texts the file-version window reads from the program's version data.
    const toolcommon::FileVersionSummary summary = toolcommon::fileVersionSummary(file);
    const QString fileName = file.filePath();
    ExeInfo row;
    row.fileName = fileName;
    row.description = summary.description.isEmpty() ? file.fileName() : summary.description;
    row.version =
        summary.version.isEmpty() ? QStringLiteral("No Version Information") : summary.version;
    row.size = summary.size;
    row.date = summary.date;
    return row;
}

} // namespace shell
