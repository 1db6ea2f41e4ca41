// The tables' CSV dialect: quoting and regrouping of cells, records over several lines, addressing.
#include "shell/config/csv_reader_by_string.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

// One text with the records expected from it. The label also becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct ParseCase {
  const char* label;
  std::string text;
  Records records;
};

// Found by the test library through argument-dependent lookup; it prints the label in place of a
// dump of the members.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class CsvParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, GivesTheRecordsAndCells) {
  const ParseCase& c = GetParam();
  CsvReaderByString csv(c.text);
  // Compares whole records, so a wrong number of cells fails as well as a wrong text.
  EXPECT_EQ(csv.rowAL, c.records);
  EXPECT_EQ(csv.RowCount(), static_cast<int>(c.records.size()));
}

// Cells are regrouped after splitting at commas: in 1,"a,b",3 the pieces "a and b" join into a,b.
// A line break inside quotes comes out as CR LF whichever terminator the text used. Quotes have
// special cases: two alone stay two, four alone give one, and quotes inside a cell that does not
// start with one are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    testing::Values(ParseCase{"quoted_comma", "1,\"a,b\",3", {{"1", "a,b", "3"}}},
                    ParseCase{"doubled_quotes", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
                    ParseCase{"quoted_cell_over_lf", "1,\"a\nb\",3", {{"1", "a\r\nb", "3"}}},
                    ParseCase{"quoted_cell_over_cr", "1,\"a\rb\",3", {{"1", "a\r\nb", "3"}}},
                    ParseCase{
                        "quoted_cell_over_three_lines", "\"a\r\n\r\nb\"\r\nnext", {{"a\r\n\r\nb"}, {"next"}}},
                    ParseCase{"empty_middle_cell", "1,,3", {{"1", "", "3"}}},
                    ParseCase{"trailing_comma", "a,", {{"a", ""}}},
                    ParseCase{"empty_line_is_one_empty_cell", "a\n\nb", {{"a"}, {""}, {"b"}}},
                    ParseCase{"final_terminator_adds_no_record", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
                    ParseCase{"cr_only_lines", "a\rb", {{"a"}, {"b"}}}, ParseCase{"empty_text", "", {}},
                    ParseCase{"two_quotes_stay", "\"\",x", {{"\"\"", "x"}}},
                    ParseCase{"four_quotes_are_one_quote", "\"\"\"\"", {{"\""}}},
                    ParseCase{"even_leading_run_still_unquoted", "\"\"x\"\"", {{"\"x\""}}},
                    ParseCase{"quoted_word_in_quotes", "\"\"\"a\"\"\"", {{"\"a\""}}},
                    ParseCase{"closing_piece_is_a_lone_quote", "\"a,\",b", {{"a,", "b"}}},
                    ParseCase{"inner_quotes_not_at_start", "a\"b\"c,d", {{"a\"b\"c", "d"}}},
                    ParseCase{"quoted_cell_with_odd_inner_quotes", "\"a\"b\",c\"", {{"a\"b\",c"}}},
                    ParseCase{"blanks_are_kept", " a , b ", {{" a ", " b "}}},
                    ParseCase{"utf8_text", "key,中文,\"繁體,字\"", {{"key", "中文", "繁體,字"}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

struct FailCase {
  const char* label;
  std::string text;
  std::string message;
  int line;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.label; }

class CsvFailure : public testing::TestWithParam<FailCase> {};

TEST_P(CsvFailure, RaisesTheExactMessage) {
  const FailCase& c = GetParam();
  try {
    CsvReaderByString csv(c.text);
    // FAIL records the failure and returns from the test, so a text that parses does not reach the
    // comparisons below.
    FAIL() << "parsed without error";
  } catch (const CsvFormatError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
    EXPECT_EQ(e.line(), c.line);
  }
}

// An odd number of quotes keeps a record open over the following lines, so "a"" with its three
// runs into the end of the text and gives the first message. With an even number the record is
// complete but its cells may not be: "a,b"c has two quotes, yet its last piece does not end in
// one, so the opened cell is never closed and the second message comes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFailure,
    testing::Values(FailCase{"text_ends_inside_quotes", "a,\"b", "CSV文件的格式有错误", 1},
                    FailCase{"text_ends_inside_quotes_later", "x\ny\na,\"b\nc", "CSV文件的格式有错误", 3},
                    FailCase{"record_ends_inside_cell", "ok\n\"a,b\"c", "数据格式有问题", 2},
                    FailCase{"odd_quotes_in_last_record", "\"a\"\"", "CSV文件的格式有错误", 1},
                    FailCase{"opener_with_even_trailing_run", "\"a\"\",b\"c", "数据格式有问题", 1}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.label); });

TEST(CsvReaderByString, ColumnCountIsTheLongestRecordAndShortRecordsReadEmpty) {
  CsvReaderByString csv("a,b\n1,2,3,4\nx");
  EXPECT_EQ(csv.ColCount(), 4);
  // Rows and columns count from 1. The table is as wide as its longest record, so column 3 of the
  // two-cell first record is inside it and reads as empty instead of failing.
  EXPECT_EQ(csv(2, 4), "4");
  EXPECT_EQ(csv(1, 3), "");
  EXPECT_EQ(csv(3, 1), "x");
  EXPECT_EQ(csv(3, 2), "");
}

TEST(CsvReaderByString, RecordsRememberTheLineTheyStartOn) {
  CsvReaderByString csv("h\n\"two\nlines\"\nlast");
  ASSERT_EQ(csv.RowCount(), 3);
  EXPECT_EQ(csv.LineOfRow(1), 1);
  EXPECT_EQ(csv.LineOfRow(2), 2);
  EXPECT_EQ(csv.LineOfRow(3), 4);
}

struct AddressCase {
  int row;
  int col;
  const char* message;
};

TEST(CsvReaderByString, AddressesOutsideTheTableFailRowFirst) {
  CsvReaderByString csv("a,b\nc");
  // The table has 2 rows and 2 columns. In {-1, 9} and {3, 0} both numbers are wrong and the row's
  // message is expected, so the row is checked first.
  const AddressCase cases[] = {{0, 1, "行数不能小于0"},    {-1, 9, "行数不能小于0"},
                               {3, 1, "没有当前行的数据"}, {3, 0, "没有当前行的数据"},
                               {1, 0, "列数不能小于0"},    {2, -4, "列数不能小于0"},
                               {1, 3, "没有当前列的数据"}};
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
    try {
      (void)csv(c.row, c.col);
      // Unlike FAIL, this lets the loop go on, so the remaining addresses are still tried.
      ADD_FAILURE() << "no error";
    } catch (const CsvFormatError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(CsvReaderByString, MaximumChecks) {
  CsvReaderByString csv("a,b,c\nd\ne");  // 3 rows, 3 columns
  // -1 is accepted as a maximum beside real counts, and 3 is the last row and column of this
  // table.
  for (int ok : {-1, 1, 3}) {
    EXPECT_NO_THROW(csv.CheckMaxRowValid(ok)) << ok;
    EXPECT_NO_THROW(csv.CheckMaxColValid(ok)) << ok;
  }
  // Returns a copy of the message, since the text of the exception does not outlive its handler.
  auto messageOf = [](auto&& check) -> std::string {
    try {
      check();
    } catch (const CsvFormatError& e) {
      return e.what();
    }
    return "no error";
  };
  for (int bad : {0, -2}) {
    EXPECT_EQ(messageOf([&] { csv.CheckMaxRowValid(bad); }), "行数不能等于0或小于-1") << bad;
    EXPECT_EQ(messageOf([&] { csv.CheckMaxColValid(bad); }), "列数不能等于0或小于-1") << bad;
  }
  // One past the last row: a maximum above the table's size gets the same message as reading
  // there.
  EXPECT_EQ(messageOf([&] { csv.CheckMaxRowValid(4); }), "没有当前行的数据");
  EXPECT_EQ(messageOf([&] { csv.CheckMaxColValid(4); }), "没有当前列的数据");
}

}  // namespace

namespace {

// Any text either parses or fails with CsvFormatError; a parsed text's counts agree with its records
// and a text without quotes gives exactly its comma-separated lines.
TEST(CsvReaderByString, ArbitraryTextsParseOrFailWithCsvFormatError) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(42);
  // Quotes and commas stand twice, so each is drawn in a quarter of the picks and quoted cells
  // come up often.
  const char alphabet[] = {'"', '"', ',', ',', '\n', '\r', 'a', ' '};
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    // The length is drawn once, from 0 to 39, so empty texts are among the rounds.
    for (int i = static_cast<int>(random() % 40); i > 0; --i) text += alphabet[random() % sizeof alphabet];
    // A refusal by CsvFormatError is an accepted outcome; an exception of another type leaves the
    // loop and fails the test.
    try {
      CsvReaderByString csv(text);
      int widest = 0;
      for (const auto& record : csv.rowAL) widest = std::max(widest, static_cast<int>(record.size()));
      EXPECT_EQ(csv.ColCount(), widest) << text;
      // Without quotes no record can run over a line break, so the records can be counted
      // independently from the terminators.
      if (text.find('"') == std::string::npos) {
        std::size_t lines = 0;
        // A CR directly before an LF is skipped and the pair counts at the LF. For a, CR, LF, b,
        // CR that makes two lines.
        for (std::size_t i = 0; i < text.size(); ++i)
          if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
        // A last line without a terminator still is a record, while a final terminator does not
        // open another.
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') ++lines;
        EXPECT_EQ(static_cast<std::size_t>(csv.RowCount()), lines) << text;
      }
    } catch (const CsvFormatError&) {
    }
  }
}

}  // namespace
