#pragma once
// A temporary database of the experiment builder for one test, with helpers to put rows in.
#include "common/experiment_tables/expfile/writer.h"
#include "common/experiment_tables/tests/common/missing_value.h"
#include "common/experiment_tables/tests/common/temp_db.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace writertest
{

using ebtest::TempDb;

// The file's lines without their CR LF.
inline std::vector<std::string> linesOf(const QByteArray &contents)
{
    std::vector<std::string> lines;
    qsizetype from = 0;
    while (from < contents.size()) {
        const qsizetype end = contents.indexOf("\r\n", from);
        if (end < 0) {
            lines.push_back(contents.mid(from).toStdString());
            break;
        }
        lines.push_back(contents.mid(from, end - from).toStdString());
        from = end + 2;
    }
    return lines;
}

inline const QVariant null()
{
    return QVariant();
}

} // namespace writertest
