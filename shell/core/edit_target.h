#pragma once
// Which program edits a file: by its extension, the experiment builder, the soil builder, the
// observed-data editor, the graph program, the price-file editor or the text editor.
#include "shell/core/crop_table.h"

#include <QString>
#include <QStringList>

namespace shell
{

// Where Edit was asked: the data tree (its button and pop-up item), or the New page's
// Experiments and Data tabs and the experiment and data lists' pop-up items.
enum class EditSource { DataTree, NewPage };

enum class EditProgram {
    None,         // the file is not edited (monthly weather)
    Experiment,   // the experiment builder
    Soil,         // the soil builder
    ObservedData, // the observed-data editor
    Graphics,     // the graph program
    Price,        // the price-file editor
    Text,         // the text editor
};

struct EditTarget {
    EditProgram program = EditProgram::None;
    QStringList arguments;
    QString workingFolder; // empty: no particular folder
    // Before the text editor opens a standard-data file from the data tree, the user is told
    // that the soil builder does not edit it.
    bool soilBuilderRefusal = false;
};

// fullFile: the file's full name; folder: the folder the lists show; profileCode: the soil
// profile's ten-character code (empty when none). A model output ending in A or T opens in the
// observed-data editor only when its extension is an experiment extension with the X made A or
// T (MZA, SNT); every other such file opens in the text editor.
EditTarget editTarget(const CropTable &table, const QString &fullFile, EditSource source,
                      const QString &suiteFolder, const QString &folder,
                      const QString &profileCode);

// The soil profile code of a data-tree node text ("*DEMO260001 ..." gives "DEMO260001").
QString profileCodeOfNode(const QString &nodeText);

} // namespace shell
