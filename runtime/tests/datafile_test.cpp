// Tests of data-file reading: separators, texts, the end-of-file rule and
// files written on older systems.

#include <gtest/gtest.h>

#include "rt_datafile.h"

namespace {

using R = rt::DataFile::Result;

TEST(DataFile, NumbersBetweenCommasBlanksAndLineEnds) {
  // Blanks and line ends separate values without adding any, but two commas in a row hold an empty
  // value, which reads as 0. That makes seven numbers.
  rt::DataFile f("f", "1, 2 3\n4,,5\r\n  -6.5E1  \n");
  double v;
  std::string t;
  std::vector<double> got;
  // eof() has to look past blanks and line ends. If the blanks after -6.5E1 counted as data, one
  // more pass would read End and fail the assertion.
  while (!f.eof()) {
    ASSERT_EQ(f.readNumber(v, t), R::Ok);
    got.push_back(v);
  }
  EXPECT_EQ(got, (std::vector<double>{1, 2, 3, 4, 0, 5, -65}));
  EXPECT_EQ(f.readNumber(v, t), R::End);
}

TEST(DataFile, TextsEndAtCommaOrLineEndAndAreTrimmed) {
  // Quotes keep the comma inside "A, B", and the comma after the closing quote is used up, so 12
  // can be read as a number next.
  rt::DataFile f("f", "  RIVER ONE ,R\n\"A, B\",12\nlast line  \r\n");
  std::string s;
  double v;
  ASSERT_EQ(f.readText(s), R::Ok);
  EXPECT_EQ(s, "RIVER ONE");
  ASSERT_EQ(f.readText(s), R::Ok);
  EXPECT_EQ(s, "R");
  ASSERT_EQ(f.readText(s), R::Ok);
  EXPECT_EQ(s, "A, B");
  ASSERT_EQ(f.readNumber(v, s), R::Ok);
  EXPECT_EQ(v, 12);
  ASSERT_EQ(f.readText(s), R::Ok);
  EXPECT_EQ(s, "last line");
  EXPECT_TRUE(f.eof());
  EXPECT_EQ(f.readText(s), R::End);
}

TEST(DataFile, EndOfFileRuleAndCtrlZ) {
  EXPECT_TRUE(rt::DataFile("f", "").eof());
  EXPECT_TRUE(rt::DataFile("f", " \r\n\n  ").eof());
  // The literal is split because a hex escape takes in every hex digit after it, here the 1 and 2
  // as well.
  EXPECT_TRUE(rt::DataFile("f",
                           "\x1a"
                           "12\n")
                  .eof());
  rt::DataFile f("f", "7\r\n\x1a garbage");
  double v;
  std::string t;
  ASSERT_EQ(f.readNumber(v, t), R::Ok);
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(f.eof());
}

TEST(DataFile, AByteOrderMarkBeforeTheFirstValueIsSkipped) {
  rt::DataFile f("f",
                 "\xEF\xBB\xBF"
                 "12,TITLE\r\n");
  double v;
  std::string t;
  ASSERT_EQ(f.readNumber(v, t), R::Ok);
  EXPECT_EQ(v, 12);
  ASSERT_EQ(f.readText(t), R::Ok);
  EXPECT_EQ(t, "TITLE");
  EXPECT_TRUE(f.eof());
  EXPECT_TRUE(rt::DataFile("f", "\xEF\xBB\xBF\r\n").eof());
}

TEST(DataFile, TextWhereANumberIsExpectedNamesTheLine) {
  rt::DataFile f("f", "1\n2\nTWO\n");
  double v;
  std::string t;
  ASSERT_EQ(f.readNumber(v, t), R::Ok);
  ASSERT_EQ(f.readNumber(v, t), R::Ok);
  // The refused text comes back in t, and line() still names the line it stood on.
  EXPECT_EQ(f.readNumber(v, t), R::NotANumber);
  EXPECT_EQ(t, "TWO");
  EXPECT_EQ(f.line(), 3);
}

}  // namespace
