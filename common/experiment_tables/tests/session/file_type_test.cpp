// What a file name says about the experiment's type.
#include "common/experiment_tables/session/file_type.h"

#include <gtest/gtest.h>

using exptables::FileType;
using exptables::fileTypeOf;

// Checks that fileTypeOf tells the four experiment types apart by extension, in upper and lower
// case alike.
TEST(FileTypes, FromTheExtensionInAnyCase)
{
    // The last name ends in a blank: "a.mzx " must still give Experimental, so trailing blanks do
    // not hide the extension.
    const std::pair<const char *, FileType> cases[] = {
        {"A.SNX", FileType::Seasonal},     {"a.snx", FileType::Seasonal},
        {"A.SQX", FileType::Sequence},     {"a.sqx", FileType::Sequence},
        {"A.GSX", FileType::Spatial},      {"a.gsx", FileType::Spatial},
        {"A.MZX", FileType::Experimental}, {"a.mzx ", FileType::Experimental},
    };
    for (const auto &[name, type] : cases)
        EXPECT_EQ(fileTypeOf(QString::fromLatin1(name)), type) << name;
}
