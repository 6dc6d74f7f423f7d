#pragma once
// What the editor decides when it opens and saves: the file dialogs' filters and starting
// place, how a file is read by its name, and when a save or a close has something to write.
#include "formats/observed/atfile.h"
#include "formats/observed/document.h"
#include "observed_data_editor/core/tables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fentro::opensave
{

// The open dialog's entries, in the order the menu commands number them from 1.
QStringList openFilterEntries();

// The save dialog's filter ("|" between entries) and its selected entry, numbered from 1.
struct SaveFilter {
    QString text;
    int selected = 1;
};
// Before a crop is known: A and T files, the first chosen.
SaveFilter defaultSaveFilter();
// A crop's file kind is added and chosen: "MZA files (*.MZA)" as the third entry.
SaveFilter cropSaveFilter(const QString &cropCode, QChar kindLetter);
// Where the save dialog starts: beside the file being edited, under its own name, when it has
// a folder; else the crop's folder, else the folder last opened from, with fileName.
QString saveDialogStart(const QString &saveFolder, const QString &openFolder,
                        const QString &fileName, const QString &currentFile = {});
// A chosen name without an extension gets the one the chosen filter names: "MZA files
// (*.MZA)" gives ".MZA"; a kind's patterns ("A files (*.??a *.??A)") give the crop's file of
// that kind (".MZA") when the crop code is known, else nothing; "All files (*)" gives nothing.
QString withFilterExtension(const QString &chosenName, const QString &selectedFilter,
                            const QString &cropCode = {});

// How a file is read into the grids, by its name.
enum class LoadWay {
    ObservedFile,  // an A or T file: the third letter of the extension, any case
    Import,        // a table an import reader takes
    NotRecognized, // asked whether to read it as a text file
};
struct LoadChoice {
    LoadWay way = LoadWay::NotRecognized;
    tables::ImportKind import = tables::ImportKind::Text;
};
LoadChoice loadChoice(const QString &fileName);
// The kind an observed file is edited as: T when the extension's third letter is T, else A.
observed::Kind observedKindOf(const QString &fileName);

// An opened file may be written back byte for byte only while its first line is the header
// the editor composes for it: a header composed anew from another name is a change.
bool headerAsOpened(const QByteArray &openedBytes, const QByteArray &composedHeader);
// A save writes the opened bytes back when the document is as it was opened (the opened form
// is empty when the file may not be written back).
bool writesOpenedBytes(const QByteArray &openedComparable, const QByteArray &nowComparable);
// What reading a file left out of the grids (rows refused by the row rule, lines past what the
// grids hold), as the question a save asks before it writes the file without them; empty when
// everything was read.
QString notReadQuestion(const QString &fileName, const observed::ObservedFile &file);

// Closing asks about a save when the grids hold data that differs from what was last opened or
// saved (nothing opened or saved yet: any data).
bool asksSaveOnClose(bool hasDataCells, const QByteArray &savedComparable,
                     const QByteArray &nowComparable);

} // namespace fentro::opensave
