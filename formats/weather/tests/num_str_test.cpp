/*
 * Pins down how words and fixed-column numbers are cut out of a text line, with tables of named
 * cases whose name is printed on failure. Columns and words count from 1. The word tests settle
 * what separates words and what an absent one returns; the field tests settle which texts count as
 * numbers and what the output holds after a failure. Callers depend on those failure values, so a
 * changed expectation here means changed behaviour for them.
 */
#include "formats/weather/num_str.h"

#include <gtest/gtest.h>

#include <string>

using namespace weather;

namespace
{

std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

std::string repeat(std::string_view piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

} // namespace

TEST(WordCount, CountsBlankSeparatedWordsOnly)
{
    // Only the blank separates words, so tabs and control characters belong to them. The count is
    // kept in 8 bits: 300 words come back as 44.
    struct Case {
        const char *name;
        std::string line;
        int words;
    } cases[] = {
        {"empty", "", 0},
        {"only_blanks", "     ", 0},
        {"repeated_and_edge_blanks", "  12  3.5 x ", 3},
        {"tab_is_part_of_a_word", "A\tB", 1},
        {"control_chars_are_words", "\x01 \x02", 2},
        {"count_wraps_at_256", repeat("a ", 300), 300 - 256},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordCount(c.line), c.words) << c.name;
}

TEST(WordPosition, FindsTheNthWordFromTheStartColumn)
{
    // Column 0 means not found. A start inside a word treats the rest of it as a word, so column 4
    // of "  abc  de" is itself the first hit. The search ends at column 255, the largest an 8-bit
    // result can hold.
    struct Case {
        const char *name;
        int start, n;
        std::string line;
        int column;
    } cases[] = {
        {"second_word", 1, 2, "  ab  cd", 7},
        {"start_inside_word_counts_tail", 4, 1, "  abc  de", 4},
        {"too_few_words", 1, 3, "ab cd ", 0},
        {"word_zero", 1, 0, "ab", 0},
        {"start_beyond_line", 3, 1, "ab", 0},
        {"start_on_last_char", 2, 1, "ab", 2},
        {"empty_line", 1, 1, "", 0},
        {"start_zero_scans_from_column_one", 0, 1, " ab", 2},
        {"word_at_column_255", 1, 1, blanks(254) + "x", 255},
        {"word_beyond_column_255_not_found", 1, 1, blanks(255) + "x", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordPosition(static_cast<std::uint8_t>(c.start), static_cast<std::uint8_t>(c.n),
                               c.line),
                  c.column)
            << c.name;
}

TEST(ExtractWords, KeepsInnerBlanksAndDropsTrailingOnes)
{
    // Blanks between the chosen words are copied as they stand, while those after the last one are
    // dropped. A count larger than the words left takes the rest of the line, and a first word
    // that does not exist gives an empty string.
    struct Case {
        const char *name;
        int first, count;
        std::string line;
        std::string words;
    } cases[] = {
        {"middle_words", 2, 2, " a  bb   ccc  dd ", "bb   ccc"},
        {"count_beyond_end_gives_rest", 3, 5, "a b c d", "c d"},
        {"first_beyond_end", 4, 1, "a b c", ""},
        {"empty_line", 1, 1, "", ""},
        {"count_zero", 2, 0, "a b c", ""},
        {"count_255_gives_rest_without_trailing_blanks", 1, 255, " a b  ", "a b"},
        {"tab_inside_word_kept", 2, 1, "x a\tb y", "a\tb"},
        {"last_word", 3, 1, "a b cc", "cc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractWords(static_cast<std::uint8_t>(c.first),
                               static_cast<std::uint8_t>(c.count), c.line),
                  c.words)
            << c.name;
}

TEST(FieldToInt, ParsesFixedColumnIntegers)
{
    // A field that runs past the line is cut at its end: columns 6 to 15 of "  12345" hold only
    // 45. Trailing tabs and carriage returns are dropped, but a leading tab makes the field
    // invalid. The int32_min value is written as a difference because 2147483648 alone does not
    // fit a 32-bit int.
    struct Case {
        const char *name;
        std::string line;
        int start, width;
        bool valid;
        std::int32_t value;
    } cases[] = {
        {"inside_line", "  12345", 3, 3, true, 123},
        {"start_past_end", "  12345", 8, 3, false, -99},
        {"field_cut_by_line_end", "  12345", 6, 10, true, 45},
        {"blank_field", "     ", 1, 5, false, -99},
        {"letter_after_digits", "12a", 1, 3, false, -99},
        {"negative_with_leading_blank", " -7", 1, 3, true, -7},
        {"plus_sign", "+5", 1, 2, true, 5},
        {"sign_alone", "  -", 1, 3, false, -99},
        {"inner_blank", "1 2", 1, 3, false, -99},
        {"trailing_tab_and_cr_dropped", "  42\t\r", 1, 6, true, 42},
        {"leading_tab_invalid", "\t42", 1, 3, false, -99},
        {"decimal_point_invalid", "4.0", 1, 3, false, -99},
        {"int32_max", "2147483647", 1, 10, true, 2147483647},
        {"int32_min", "-2147483648", 1, 11, true, -2147483647 - 1},
        {"above_int32", "2147483648", 1, 10, false, -99},
        {"start_zero", "123", 0, 3, false, -99},
        {"start_negative", "123", -2, 5, false, -99},
        {"width_zero", "123", 1, 0, false, -99},
        {"width_negative", "123", 1, -1, false, -99},
        {"missing_value_is_a_number", "  -99", 1, 5, true, -99},
    };
    for (const auto &c : cases) {
        // Differs from every expected value, so a failing call is shown to store -99 and not
        // merely to leave the variable alone. As -99 can also be read from a valid field, only the
        // returned flag tells the two apart.
        std::int32_t v = 12345;
        EXPECT_EQ(FieldToInt(v, c.line, c.start, c.width), c.valid) << c.name;
        EXPECT_EQ(v, c.value) << c.name;
    }
}

TEST(FieldToReal, ParsesWithPointWhateverTheLocale)
{
    // The whole field must be a decimal number, so the words inf and nan and hexadecimal, which
    // the C library's strtod would take, are refused. The two ends of the range differ: 1e999 is
    // invalid, while 1e-999 is accepted as 0.
    struct Case {
        const char *name;
        std::string line;
        int start, width;
        bool valid;
        double value;
    } cases[] = {
        {"stored_missing_value", "  -99.0", 1, 7, true, -99.0},
        {"exponent", "1.5E2", 1, 5, true, 150.0},
        {"lower_exponent_negative", "-1.25e-1", 1, 8, true, -0.125},
        {"exponent_with_plus", "2e+3", 1, 4, true, 2000.0},
        {"comma_is_no_decimal_point", "1,5", 1, 3, false, -99.0},
        {"integer", "  17", 1, 4, true, 17.0},
        {"leading_point", ".5", 1, 2, true, 0.5},
        {"trailing_point", "3.", 1, 2, true, 3.0},
        {"point_alone", " .", 1, 2, false, -99.0},
        {"exponent_without_digits", "1e", 1, 2, false, -99.0},
        {"exponent_alone", "e5", 1, 2, false, -99.0},
        {"infinity_word", "inf", 1, 3, false, -99.0},
        {"nan_word", "nan", 1, 3, false, -99.0},
        {"hexadecimal", "0x1A", 1, 4, false, -99.0},
        {"too_large", "1e999", 1, 5, false, -99.0},
        {"too_small_is_zero", "1e-999", 1, 6, true, 0.0},
        {"fixed_columns", " 25.3 12.1", 6, 5, true, 12.1},
        {"leading_tab_invalid", "\t1.0", 1, 4, false, -99.0},
        {"blank_field", "      ", 2, 3, false, -99.0},
        {"start_zero", "1.0", 0, 3, false, -99.0},
    };
    for (const auto &c : cases) {
        double v = 1.0;
        EXPECT_EQ(FieldToReal(v, c.line, c.start, c.width), c.valid) << c.name;
        // Compares within a few units in the last place, so the parser need not match the literal
        // bit for bit.
        EXPECT_DOUBLE_EQ(v, c.value) << c.name;
    }
}

TEST(FieldToWord, StoresTheLowSixteenBits)
{
    // A number outside 0 to 65535 is still valid and wraps, so -1 becomes 65535. Failure stores 0
    // here, not -99, and again only the flag separates it from a real 0.
    struct Case {
        const char *name;
        std::string line;
        int start, width;
        bool valid;
        std::uint16_t value;
    } cases[] = {
        {"wraps_above_65535", "70000", 1, 5, true, 4464}, // 70000 - 65536
        {"empty_line", "", 1, 5, false, 0},
        {"minus_one_is_all_bits", "-1", 1, 2, true, 65535},
        {"plain", " 365", 1, 4, true, 365},
        {"start_zero", "12", 0, 2, false, 0},
        {"not_a_number", "1.5", 1, 3, false, 0},
    };
    for (const auto &c : cases) {
        // 7 is not among the expected values, so the stored 0 must come from the call.
        std::uint16_t v = 7;
        EXPECT_EQ(FieldToWord(v, c.line, c.start, c.width), c.valid) << c.name;
        EXPECT_EQ(v, c.value) << c.name;
    }
}
