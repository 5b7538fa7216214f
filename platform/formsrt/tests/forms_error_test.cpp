/*
 * Checks how failures become numbered runtime errors. A number gives its fixed description, an
 * errno value together with the path involved gives a number, and a caught exception of whatever
 * kind is turned into an error with a number. The errno cases use a real temporary folder, because
 * the path takes part in the choice.
 */
#include "platform/formsrt/forms_error.h"

#include <errno.h>

#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/temp_files.h"

namespace {

using namespace platform::formsrt;

TEST(FormsError, CarriesTheNumberAndItsDescription) {
  struct Case {
    int number;
    const char* description;
  };
  const Case cases[] = {
      {7, "Out of memory"},          {51, "Internal error"},
      {9, "Subscript out of range"}, {53, "File not found"},   {54, "Bad file mode"},
      {55, "File already open"},     {57, "Device I/O error"}, {68, "Device unavailable"},
      {70, "Permission denied"},     {71, "Disk not ready"},   {75, "Path/File access error"},
      {76, "Path not found"},
  };
  for (const Case& c : cases) {
    FormsError error(c.number);
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.description(), c.description);
    EXPECT_EQ(error_description(c.number), c.description);
  }
  // A number without a known description gives empty text, and asking for it is no failure.
  EXPECT_EQ(error_description(1234), "");
}

TEST(FormsError, FileFailuresMapFromErrno) {
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create("forms-error").ok());
  // Neither file is created. Only the first path has an existing parent folder, so the same ENOENT
  // must give 53 for it and 76 for the second.
  const std::string inFolder = folder.path() + "/missing.las";
  const std::string inMissingFolder = folder.path() + "/nowhere/missing.las";
  struct Case {
    int code;
    std::string path;
    int number;
  };
  const Case cases[] = {
      {ENOENT, inFolder, 53},       {ENOENT, inMissingFolder, 76}, {ENOTDIR, inFolder, 76},
      {EACCES, inFolder, 70},       {EPERM, inFolder, 70},         {EROFS, inFolder, 70},
      {EAGAIN, inFolder, 70},       {EBUSY, inFolder, 55},         {ETXTBSY, inFolder, 55},
      {EBADF, inFolder, 54},        {EIO, inFolder, 57},           {ENXIO, inFolder, 68},
      {ENODEV, inFolder, 68},       {ENOMEDIUM, inFolder, 71},     {EISDIR, inFolder, 75},
      {ENAMETOOLONG, inFolder, 75}, {ENOSPC, inFolder, 75},
  };
  for (const Case& c : cases)
    EXPECT_EQ(error_from_errno(c.code, c.path).number(), c.number) << c.code;
}

TEST(FormsError, AnyFailureHasTheRuntimesNumber) {
  // A FormsError keeps its own number, here 13 or whatever kTypeMismatch holds, instead of
  // becoming an internal error.
  EXPECT_EQ(error_of(FormsError(kTypeMismatch)).number(), kTypeMismatch);
  EXPECT_EQ(error_of(std::bad_alloc()).number(), kOutOfMemory);
  // An exception with no number of its own becomes the internal error, and its own text "position"
  // gives way to the fixed description.
  const FormsError other = error_of(std::out_of_range("position"));
  EXPECT_EQ(other.number(), kInternalError);
  EXPECT_EQ(other.description(), "Internal error");
}

}  // namespace
