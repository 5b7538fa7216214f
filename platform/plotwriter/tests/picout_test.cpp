/*
 * Checks the opening of picture streams: the text with its length in front that carries the path,
 * the openings that are turned down, and the file a stream leaves on disk. Two cases hold a
 * RecordedPictures, so that their openings reach a recording; the last goes without one and writes
 * into a temporary folder of its own.
 */
#include "platform/plotwriter/picout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/plotwriter/tests/recording_output.h"
#include "platform/files/temp_files.h"

namespace plotwriter_test {
namespace {

using namespace platform;

TEST(PicoutTest, ACountedTextStartsWithItsLength) {
  EXPECT_EQ(utl_CToPas(""), std::string(4, '\0'));
  // The explicit size of 6 keeps the zero bytes, the first of which would otherwise end the
  // literal.
  EXPECT_EQ(utl_CToPas("ab"), std::string("\x02\0\0\0ab", 6));
  const std::string long_text(70000, 'x');
  const std::string counted = utl_CToPas(long_text);
  // 70000 is 0x00011170, written lowest byte first: 70 11 01 00.
  EXPECT_EQ(counted.substr(0, 4), std::string("\x70\x11\x01\0", 4));
  EXPECT_EQ(counted.substr(4), long_text);
}

TEST(PicoutTest, AStreamOpensOnThePathWithTheTexts) {
  RecordedPictures pictures;
  // Far longer than the opener's path buffer once was.
  const std::string path = "/data/" + std::string(600, 'p') + "/listing.qvf";
  const std::vector<NamedText> texts = {{"CN", "Company"}, {"FN", std::nullopt}};
  QvfStreamHandle stream = pqvf_OriginQvfStream(texts, utl_CToPas(path), kQvfCreate);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(pictures.last().path, path);
  ASSERT_EQ(pictures.last().opened_with.size(), 2U);
  EXPECT_EQ(pictures.last().opened_with[0].value, "Company");
  // A missing text arrives as missing and does not turn into an empty one.
  EXPECT_FALSE(pictures.last().opened_with[1].value);
  EXPECT_TRUE(dg_InitQVFStream(stream.get()));
}

TEST(PicoutTest, WhatCannotBeOpenedGivesNoStream) {
  RecordedPictures pictures;
  const std::string counted = utl_CToPas("/tmp/a.qvf");
  EXPECT_EQ(pqvf_OriginQvfStream({}, counted, 1), nullptr) << "another mode";
  // The length says ten characters, but only "/tmp" follows it.
  EXPECT_EQ(pqvf_OriginQvfStream({}, counted.substr(0, 8), kQvfCreate), nullptr) << "cut short";
  // Here the characters "/tmp" stand where the length is expected.
  EXPECT_EQ(pqvf_OriginQvfStream({}, "/tmp/a.qvf", kQvfCreate), nullptr) << "not counted";
  EXPECT_EQ(pqvf_OriginQvfStream({}, utl_CToPas(""), kQvfCreate), nullptr) << "no path";
  EXPECT_EQ(pqvf_OriginQvfStream({}, utl_CToPas(std::string("/tmp/a\0b", 8)), kQvfCreate), nullptr);
  // The calls above were turned down before an output was asked for.
  EXPECT_TRUE(pictures.opened.empty());
  pictures.refuse = true;
  EXPECT_EQ(pqvf_OriginQvfStream({}, counted, kQvfCreate), nullptr) << "no output";
}

TEST(PicoutTest, WithoutAnOverrideTheStreamWritesAFile) {
  PrivateTempDir folder;
  ASSERT_TRUE(folder.create("plotwriter-test").ok());
  const std::string path = folder.path() + "/picture.qvf";
  QvfStreamHandle stream = pqvf_OriginQvfStream({}, utl_CToPas(path), kQvfCreate);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(dg_InitQVFStream(stream.get()));
  EXPECT_FALSE(std::filesystem::exists(path)) << "the file is put in place when closed";
  EXPECT_TRUE(dg_CloseQVFStream(stream.get()));
  EXPECT_TRUE(std::filesystem::exists(path));

  const std::string nowhere = folder.path() + "/missing/picture.qvf";
  EXPECT_EQ(pqvf_OriginQvfStream({}, utl_CToPas(nowhere), kQvfCreate), nullptr);
}

}  // namespace
}  // namespace plotwriter_test
