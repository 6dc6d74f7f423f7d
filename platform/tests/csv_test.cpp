/*
 * Checks how CSV fields are quoted, how a quoted record reads back and how a delimiter is
 * detected. The reading tests pass readRecord a list of lines and an index, which it moves past
 * every line the record took, so repeated calls walk through the list.
 */
#include "platform/csv.h"

#include <gtest/gtest.h>

namespace
{

TEST(Csv, QuotesOnlyWhatMustBeQuoted)
{
    const struct {
        const char *text, *written;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"1.5", "1.5"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"semi;colon", "semi;colon"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::csv::field(QString::fromLatin1(c.text)), QString::fromLatin1(c.written))
            << c.text;
    // What needs quotes depends on the delimiter: the same text stayed bare above, where the comma
    // is the default.
    EXPECT_EQ(platform::csv::field(QStringLiteral("semi;colon"), QLatin1Char(';')),
              QStringLiteral("\"semi;colon\""));
    EXPECT_EQ(platform::csv::row({QStringLiteral("a"), QStringLiteral("b,c"), QString()}),
              QStringLiteral("a,\"b,c\","));
}

TEST(Csv, WrittenRowsReadBackFieldForField)
{
    const QStringList fields = {QStringLiteral("DATE"),
                                QStringLiteral("a,b"),
                                QStringLiteral("q\"uote"),
                                QStringLiteral("two\nlines"),
                                QString(),
                                QStringLiteral("-99")};
    // The writer's line break inside a field splits the text into two lines of a file.
    const std::string text = platform::csv::row(fields).toStdString();
    std::vector<std::string> lines;
    size_t from = 0;
    // The lines go in without their "\n"; the one break inside a field makes two of them, so
    // readRecord must put it back.
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    // A row behind the record shows that reading stops where the record ends.
    lines.push_back("next,row");
    size_t next = 0;
    const std::vector<std::string> record = platform::csv::readRecord(lines, next, ',');
    ASSERT_EQ(record.size(), static_cast<size_t>(fields.size()));
    for (qsizetype k = 0; k < fields.size(); ++k)
        EXPECT_EQ(record[static_cast<size_t>(k)], fields[k].toStdString()) << k;
    EXPECT_EQ(next, 2u);
    EXPECT_EQ(platform::csv::readRecord(lines, next, ','),
              (std::vector<std::string>{"next", "row"}));
    EXPECT_EQ(next, 3u);
}

TEST(Csv, AnUnclosedQuoteEndsWithTheFile)
{
    const std::vector<std::string> lines = {"a,\"open", "still open"};
    size_t next = 0;
    // With no closing quote the field takes all remaining lines, and the index stops at the list's
    // size.
    EXPECT_EQ(platform::csv::readRecord(lines, next, ','),
              (std::vector<std::string>{"a", "open\nstill open"}));
    EXPECT_EQ(next, 2u);
}

TEST(Csv, DetectsTheDelimiterThatSplitsEvenly)
{
    EXPECT_EQ(platform::csv::detectDelimiter({"a;b;c", "1;2;3"}), ';');
    EXPECT_EQ(platform::csv::detectDelimiter({"a\tb", "1\t2"}), '\t');
    // No delimiter splits this line, so the comma is the fallback.
    EXPECT_EQ(platform::csv::detectDelimiter({"abc"}), ',');
}

} // namespace
