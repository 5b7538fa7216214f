// The names the converter is handed for the files the user named.

#include "converters/shell/converter_name.h"

#include <gtest/gtest.h>

namespace {

// A path that starts with @ or a double quote gains "./" in front, so "@in.lis" becomes
// "./@in.lis"; in "dir/@in.lis" the folder already comes first, so it stays unchanged.
TEST(ConverterName, ANameTheConverterWouldReadOtherwiseIsHandedAsTheSameFileInThisFolder) {
  struct Case {
    const char* path;
    const char* handed;
  };
  const Case cases[] = {
      {"in.lis", "in.lis"},
      {"@in.lis", "./@in.lis"},
      {"\"in.lis", "./\"in.lis"},
      {"\"in.lis\"", "./\"in.lis\""},
      {"dir/@in.lis", "dir/@in.lis"},
      {"/data/@in.lis", "/data/@in.lis"},
      {"in@.lis", "in@.lis"},
      {"/dev/nst0", "/dev/nst0"},
      {"", ""},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed path tells which row
  // failed.
  for (const Case& c : cases) EXPECT_EQ(converters::ConverterName(c.path), c.handed) << c.path;
}

TEST(ConverterName, ANameEndingInABlankIsCut) {
  EXPECT_TRUE(converters::ConverterCutsName("in.lis "));
  EXPECT_TRUE(converters::ConverterCutsName("@in.lis  "));
  EXPECT_FALSE(converters::ConverterCutsName("in.lis"));
  // A blank in front or in the middle does not count, and an empty name has no last character to
  // be one.
  EXPECT_FALSE(converters::ConverterCutsName(" in.lis"));
  EXPECT_FALSE(converters::ConverterCutsName("in .lis"));
  EXPECT_FALSE(converters::ConverterCutsName(""));
}

}  // namespace
