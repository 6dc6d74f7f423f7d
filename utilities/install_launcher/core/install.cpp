/*
 * Copies the suite from an installation medium into a target folder as a manifest directs, and
 * writes a desktop entry for it. installSuite reads the whole manifest and checks that each listed
 * file is on the medium before it creates anything; then it copies entry by entry, into a
 * temporary folder for a new target or straight into an existing suite. Failures travel back as a
 * Status that names the file concerned. Writing the desktop entry is a separate step, which
 * installSuite does not take.
 */
#include "utilities/install_launcher/core/install.h"

#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace kavelinstall
{

using platform::Status;

namespace
{

// Manifest paths are joined to both the medium's tree and the suite folder. QDir::filePath returns
// an absolute path unchanged, dropping the folder, and ".." would climb out of it, so both are
// refused here, before a path is used.
bool safeRelativePath(const QString &path)
{
    // A leading ":" would make Qt take the path for one of its resources, wherever the tree is.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char(':')) ||
        path.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    // Splitting keeps empty parts, so "a//b" gives "a", "" and "b" and is refused, as is a path
    // ending in "/".
    for (const QString &part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// Copies source to target atomically, keeping the source's permissions. A failure names shown,
// the file as it will stand in the suite, not the hidden folder a fresh install fills first.
Status copyInto(const QString &source, const QString &target, const QString &shown)
{
    if (!QDir().mkpath(QFileInfo(target).path()))
        return Status::failure(QStringLiteral("Cannot create the folder %1.")
                                   .arg(QDir::toNativeSeparators(QFileInfo(shown).path())),
                               shown);
    // Passing the source's permissions is what keeps the programs executable after the copy.
    Status st = platform::copyFileAtomically(source, target, QFile::permissions(source));
    // An error about the source keeps its name, as the user has to look at the medium. Any other
    // is renamed: a file under ".KAVEL45-install-..." is reported under "KAVEL45".
    if (!st && st.file != source)
        st.file = shown;
    return st;
}

// Escapes a value for one line of the entry; a raw line break in a path would otherwise end the
// key early. Each character is looked at once, so the backslashes added here are not escaped
// again.
QString desktopString(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// One Exec argument, quoted as the desktop entry rules ask; "%" is doubled.
QString execArgument(const QString &argument)
{
    // A quote, backquote, dollar or backslash gets a backslash before it, and "%" is doubled
    // because a single one starts a field code in Exec. So a$b% becomes "a\$b%%", quotes included.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

} // namespace

// Stops at the first bad line. The list is emptied at the start but not on failure, so it may then
// hold the entries before that line; use it only after success.
Status readManifest(const QString &path, std::vector<ManifestEntry> &entries)
{
    entries.clear();
    std::vector<std::string> lines;
    if (Status st = platform::readTextLines(path, lines); !st)
        return st;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Trimming also removes the "\r" of a file with Windows line ends, which would otherwise
        // be refused as a control character in the path.
        const QString line = QString::fromUtf8(lines[i].c_str()).trimmed();
        // Counts from 1 and includes blank and comment lines, so it matches what an editor shows.
        const int number = static_cast<int>(i) + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first blank separates, so "keep Maize/DEMO 2601.MZX" keeps the blank in its
        // file name. Without one, indexOf gives -1, left(-1) returns the whole line and the file
        // stays empty: "replace" alone passes the kind test and is refused by the path test.
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString kind = line.left(blank);
        const QString file = blank < 0 ? QString() : line.mid(blank + 1);
        ManifestEntry e;
        if (kind == QLatin1String("replace"))
            e.kind = ManifestEntry::Kind::Replace;
        else if (kind == QLatin1String("keep"))
            e.kind = ManifestEntry::Kind::Keep;
        else
            return Status::failure(
                QStringLiteral("%1, line %2: \"replace\" or \"keep\" and a file expected.")
                    .arg(QDir::toNativeSeparators(path))
                    .arg(number),
                path, number);
        if (!safeRelativePath(file))
            return Status::failure(
                QStringLiteral("%1, line %2: \"%3\" is not a file inside the suite folder.")
                    .arg(QDir::toNativeSeparators(path))
                    .arg(number)
                    .arg(file),
                path, number);
        e.path = file;
        entries.push_back(e);
    }
    return Status::success();
}

// The counterpart of readManifest, which passes over the two heading lines as comments. Paths are
// written unchecked, so one that readManifest refuses makes the result unreadable to it.
QByteArray manifestBytes(const std::vector<ManifestEntry> &entries)
{
    QByteArray out = "# Files of the suite: \"replace\" ones are put in place at every install,\n"
                     "# \"keep\" ones only when the installed suite does not have them.\n";
    for (const ManifestEntry &e : entries)
        out += (e.kind == ManifestEntry::Kind::Replace ? "replace " : "keep ") + e.path.toUtf8() +
               '\n';
    return out;
}

InstallResult installSuite(const QString &medium, const QString &target,
                           platform::Feedback *feedback)
{
    InstallResult result;
    const QString tree = QDir(medium).filePath(QString::fromLatin1(SuiteFolderName));
    if (!QFileInfo(tree).isDir()) {
        result.status = Status::failure(
            QStringLiteral("I could not find %1.").arg(QDir::toNativeSeparators(tree)), tree);
        return result;
    }
    std::vector<ManifestEntry> entries;
    result.status = readManifest(QDir(medium).filePath(QString::fromLatin1(ManifestName)), entries);
    if (!result.status)
        return result;
    // A separate pass over all entries, so that an incomplete medium is noticed before the target
    // is touched. It covers "keep" files too, even those the installed suite already has.
    for (const ManifestEntry &e : entries) {
        const QString source = QDir(tree).filePath(e.path);
        if (!QFileInfo(source).isFile()) {
            result.status = Status::failure(
                QStringLiteral("I could not find %1.").arg(QDir::toNativeSeparators(source)),
                source);
            return result;
        }
    }

    // Made absolute and cleaned because the parent and the last name are taken from it below; with
    // a trailing "/" the file name would be empty.
    const QString suite = QDir::cleanPath(QDir(target).absolutePath());
    const bool fresh = !QFileInfo::exists(suite);
    std::unique_ptr<QTemporaryDir> staging;
    QString destination = suite;
    if (fresh) {
        const QString parent = QFileInfo(suite).path();
        if (!QDir().mkpath(parent)) {
            result.status = Status::failure(QStringLiteral("Cannot create the folder %1.")
                                                .arg(QDir::toNativeSeparators(parent)),
                                            parent);
            return result;
        }
        // Placed in the target's own parent so that the final step can be a plain rename within
        // one file system. For KAVEL45 the name is ".KAVEL45-install-" and six random characters.
        // Until auto-removal is switched off, each return below deletes the folder with its
        // content.
        staging = std::make_unique<QTemporaryDir>(QDir(parent).filePath(
            QStringLiteral(".%1-install-XXXXXX").arg(QFileInfo(suite).fileName())));
        if (!staging->isValid()) {
            result.status = Status::failure(QStringLiteral("Cannot write in the folder %1.")
                                                .arg(QDir::toNativeSeparators(parent)),
                                            parent);
            return result;
        }
        destination = staging->path();
    } else if (!QFileInfo(suite).isDir()) {
        result.status = Status::failure(
            QStringLiteral("%1 is a file, not a folder.").arg(QDir::toNativeSeparators(suite)),
            suite);
        return result;
    }

    const int total = static_cast<int>(entries.size());
    for (int i = 0; i < total; ++i) {
        // Asked before each file, never in the middle of one. After the last file it is not asked
        // again, so a cancel that late no longer stops the install. In an existing suite the files
        // already copied stay.
        if (platform::cancelled(feedback)) {
            result.cancelled = true;
            result.status = Status::failure(QStringLiteral("The installation was cancelled."));
            return result; // a fresh install's hidden folder goes with `staging`
        }
        const ManifestEntry &e = entries[static_cast<size_t>(i)];
        const QString to = QDir(destination).filePath(e.path);
        // In a fresh install the destination starts empty, so "keep" files are copied as well and
        // count as added.
        if (e.kind == ManifestEntry::Kind::Keep && QFileInfo::exists(to)) {
            ++result.kept;
        } else {
            if (feedback)
                feedback->message(e.path);
            result.status = copyInto(QDir(tree).filePath(e.path), to, QDir(suite).filePath(e.path));
            if (!result.status)
                return result;
            // The conditional picks which counter to raise. A "replace" file counts as replaced
            // even if none was there before.
            ++(e.kind == ManifestEntry::Kind::Replace ? result.replaced : result.added);
        }
        // Kept files advance the progress too: 4 entries report 25, 50, 75 and 100. 100LL makes
        // the product 64 bits wide, so a long manifest cannot overflow it.
        if (feedback)
            feedback->progress(static_cast<int>((i + 1) * 100LL / std::max(total, 1)));
    }
    if (fresh) {
        // QTemporaryDir creates its folder for the owner alone. The usual rights of a program
        // folder are set before the rename, so the suite never stands under its final name closed
        // to other users.
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther);
        if (!QDir().rename(destination, suite)) {
            result.status = Status::failure(
                QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(suite)),
                suite);
            return result;
        }
        // Only after the rename has succeeded: switched off earlier, a failed rename would leave
        // the hidden folder behind.
        staging->setAutoRemove(false);
    }
    result.status = Status::success();
    return result;
}

// Exec goes through two layers, the argument quoting first and the string escaping over it: "$"
// becomes "\$" and then "\\$". Path is no command line and gets the second layer only. Cleaning
// does not make the folder absolute, so a relative one gives a relative Exec and Path.
QByteArray desktopEntry(const QString &suiteFolder)
{
    const QString suite = QDir::cleanPath(suiteFolder);
    const QString shell = QDir(suite).filePath(QStringLiteral("KAVEL45"));
    // Both values go into a single arg call, which fills the places in one pass; with chained
    // calls a "%2" inside the first path would be taken for a place.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=KAVEL v4.5\n"
                                        "Comment=Crop growth simulation suite\n"
                                        "Exec=%1\n"
                                        "Path=%2\n"
                                        "Terminal=false\n"
                                        "Categories=Science;\n")
                             .arg(desktopString(execArgument(shell)), desktopString(suite));
    return text.toUtf8();
}

Status writeDesktopEntry(const QString &applicationsFolder, const QString &suiteFolder)
{
    // mkpath also succeeds when the folder already exists, so writing the entry again simply
    // replaces the old one.
    if (!QDir().mkpath(applicationsFolder))
        return Status::failure(QStringLiteral("Cannot create the folder %1.")
                                   .arg(QDir::toNativeSeparators(applicationsFolder)),
                               applicationsFolder);
    return platform::writeFileAtomically(
        QDir(applicationsFolder).filePath(QString::fromLatin1(DesktopFileName)),
        desktopEntry(suiteFolder));
}

} // namespace kavelinstall
