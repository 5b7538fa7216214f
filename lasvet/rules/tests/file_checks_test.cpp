// Group 1: existence, size, write access, line ends, NUL bytes and the
// extension of the file under test.

#include "lasvet/rules/file_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;
using testsupport::las::LineEnd;

// Length of the head and the tail that the line end test looks at. In a file of 5000 bytes the
// head is bytes 0 to 4095 and the tail 904 to 4999, so they overlap.
constexpr size_t kWindow = 4096;
// The blank at the end is part of the text, as outcomes are compared exactly. Files with CR alone
// get this finding too.
constexpr const char* kUnix = "Unix Line Feed (ASCII 10) terminated ";
// The finding of a file that is not pure ASCII.
constexpr const char* kNotAscii = "File holds bytes that are not ASCII (NUL or above 127)";

// The sample file filled with comment lines to exactly `size` bytes.
std::string textOfSize(size_t size, LineEnd ends) {
  LasFile las = test_support::sample(ends);
  const size_t end = ends == LineEnd::crlf ? 2 : 1;
  size_t length = las.text().size();
  if (length + 100 > size) {
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and the
    // sample returned as it is.
    ADD_FAILURE() << "the sample alone is longer than " << size << " bytes";
    return las.text();
  }
  // A filler line takes the comment sign, 60 letters and the line end. The loop stops with at
  // least 38 bytes to go, so the length of the last line below cannot fall under zero. With CR LF
  // and 150 bytes missing, one filler takes 63 and the last line the other 87: the sign, 84
  // letters and the line end.
  while (size - length > 100) {
    las.comment(std::string(60, 'x'));
    length += 61 + end;
  }
  las.comment(std::string(size - length - 1 - end, 'x'));
  const std::string text = las.text();
  EXPECT_EQ(text.size(), size);
  return text;
}

// The outcomes of checks 1.1 to 1.6, the others empty.
GroupOutcomes groupOneOutcomes(std::string exists, std::string size, std::string access, std::string termination,
                       std::string ascii, std::string extension) {
  return GroupOutcomes{exists, size, access, termination, ascii, extension};
}

class FileChecks : public test_support::LasFiles {};

TEST_F(FileChecks, LineEndsAndNulBytesInTheHeadAndTheTail) {
  const std::string crlf5000 = textOfSize(5000, LineEnd::crlf);

  std::string nulInHead = crlf5000;
  // Byte 3000 lies in the head and is reported. Byte 4500 below lies in the tail alone, and the
  // table expects no finding for it.
  nulInHead[3000] = '\0';
  std::string nulInTail = crlf5000;
  nulInTail[4500] = '\0';
  // A CR before the tail's first line end: CR CR LF.
  std::string crCrLfInTail = textOfSize(5020, LineEnd::crlf);
  const size_t firstEnd = crCrLfInTail.find("\r\n", crCrLfInTail.size() - kWindow);
  // The line end must start after the tail's first byte, so that the byte overwritten before it
  // still lies within the tail.
  ASSERT_GT(firstEnd, crCrLfInTail.size() - kWindow);
  crCrLfInTail[firstEnd - 1] = '\r';

  struct Case {
    const char* what;
    std::string name;
    std::string text;
    int16_t status;
    GroupOutcomes expected;
  };
  const Case cases[] = {
      {"4096 bytes of CR LF lines", "a.las", textOfSize(kWindow, LineEnd::crlf), -1, {}},
      {"5000 bytes of CR LF lines", "b.las", crlf5000, -1, {}},
      {"LF lines, and the extension still judged", "c.las.txt", textOfSize(5000, LineEnd::lf), 1,
       groupOneOutcomes("", "", "", kUnix, "", "File extension is not .LAS ")},
      {"CR lines", "d.LAS", textOfSize(5000, LineEnd::cr), 1, groupOneOutcomes("", "", "", kUnix, "", "")},
      {"LF file shorter than a window", "e.las", textOfSize(2000, LineEnd::lf), 1, groupOneOutcomes("", "", "", kUnix, "", "")},
      {"NUL in the head", "f.las", nulInHead, 1, groupOneOutcomes("", "", "", "", kNotAscii, "")},
      {"NUL only in the tail", "g.las", nulInTail, -1, {}},
      {"CR CR LF in the tail", "h.las", crCrLfInTail, 1, groupOneOutcomes("", "", "Unexpected Error :  0", "", "", "")},
      {"zero bytes", "i.las", "", 1, groupOneOutcomes("", "File exists but has zero bytes", "", "", "", "")},
  };
  for (const Case& c : cases) {
    GroupOutcomes found;
    EXPECT_EQ(checkFileGroup(write(c.name, c.text), found), c.status) << c.what;
    EXPECT_EQ(found, c.expected) << c.what;
  }
}

TEST_F(FileChecks, TheWholeFileIsJudgedForLoneLineFeedsAndBytesAboveAscii) {
  // CR LF lines of about 600 KB, whose line end after the first 256 KB (a
  // block of the whole-file scan) has its CR as that block's last byte.
  const size_t block = 256 * 1024;
  std::string clean = test_support::sample().text();
  const size_t dataTitle = clean.find("~A");
  // Places the line end across the block border: the sign stands at dataTitle, the letters run up
  // to offset block - 2, the CR takes block - 1 and the LF opens the second block at offset block.
  // A scan that forgets the last byte between blocks would take that LF for a lone one.
  clean.insert(dataTitle, "#" + std::string(block - 2 - dataTitle, 'x') + "\r\n");
  const size_t splitEnd = clean.find("\r\n~A");
  ASSERT_EQ(splitEnd, block - 1);
  clean += textOfSize(350000, LineEnd::crlf);

  // A comment line deep inside that ends in LF alone.
  std::string loneLf = clean;
  // The search starts inside the long run of letters, so it finds that line's own end. The LF put
  // before it then closes the long line alone, while the CR LF moves on to close the added
  // comment.
  loneLf.insert(loneLf.find("\r\n", 10000), "\n# a line the LF hides");
  // The second block opens with an LF whose CR became a blank.
  std::string loneLfAtBlock = clean;
  loneLfAtBlock[splitEnd] = ' ';
  std::string latin1 = clean;
  // Offset 8000 is again inside the run of letters, beyond the head and far from the tail.
  latin1[latin1.find("xxx", 8000)] = '\xe9';
  std::string inLastByte = clean;
  // Overwrites the final LF, so the file ends in a CR and this byte; the line ends are still
  // expected to pass.
  inLastByte.back() = '\x85';
  struct Case {
    const char* what;
    std::string text;
    std::string termination;
    std::string ascii;
  };
  const Case cases[] = {
      {"CR LF throughout", clean, "", ""},
      {"a lone LF after the first 4 KB", loneLf, kUnix, ""},
      {"a lone LF opening a block", loneLfAtBlock, kUnix, ""},
      {"a Latin-1 byte after the first 4 KB", latin1, "", kNotAscii},
      {"a byte above 127 at the very end", inLastByte, "", kNotAscii},
  };
  for (const Case& c : cases) {
    GroupOutcomes found;
    // Within the loop this flag hides the string of the same name.
    const bool clean = c.termination.empty() && c.ascii.empty();
    EXPECT_EQ(checkFileGroup(write("whole.las", c.text), found), clean ? -1 : 1) << c.what;
    EXPECT_EQ(found, groupOneOutcomes("", "", "", c.termination, c.ascii, "")) << c.what;
  }
}

// An answer of -1 means clean, 1 means LF line ends, and 0 means no verdict. For a file that could
// be read, 0 comes with no error text; for a missing one the text says why.
TEST_F(FileChecks, ALineEndTestWithoutAVerdict) {
  struct Case {
    const char* what;
    std::string text;
    int16_t result;
  };
  const Case cases[] = {
      {"CR CR LF first in the head, clean CR LF in the tail", "A\r\r\nB\r\nC\r\n", 0},
      {"CR LF LF first", "A\r\n\nB\r\n", 0},
      {"a CR LF followed by a CR is clean", "A\r\n\rB\r\n", -1},
      // The windows call a CR LF after an LF clean; that LF stands alone.
      {"a CR LF after an LF is clean", "A\n\r\nB", 1},
  };
  for (const Case& c : cases) {
    std::string termination;
    std::string ascii;
    std::string errorText;
    EXPECT_EQ(checkLineTermination(write("t.las", c.text), termination, ascii, errorText), c.result) << c.what;
    EXPECT_EQ(termination, c.result == 1 ? "Unix Line Feed (ASCII 10) terminated " : "") << c.what;
    EXPECT_EQ(errorText, "") << c.what;
  }
  std::string termination;
  std::string ascii;
  std::string errorText;
  EXPECT_EQ(checkLineTermination(pathOf("missing.las"), termination, ascii, errorText), 0);
  EXPECT_EQ(errorText, "File not found #53");
}

TEST_F(FileChecks, WhatIsNoReadableFile) {
  const std::string fifo = pathOf("pipe.las");
  // Opening a FIFO for reading alone waits until a writer comes, so a check that did so would hang
  // here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    GroupOutcomes expected;
  };
  const Case cases[] = {
      {pathOf("missing.las"), groupOneOutcomes("File does not exist or is not accessible", "", "", "", "", "")},
      {pathOf("nowhere/missing.las"), groupOneOutcomes("File does not exist or is not accessible", "", "", "", "", "")},
      {"", groupOneOutcomes("File does not exist or is not accessible", "", "", "", "", "")},
      {folder_.path().string(), groupOneOutcomes("", "", "File exists, but has Hidden Attribute", "", "", "")},
      {fifo, groupOneOutcomes("", "", "File exists, but has Hidden Attribute", "", "", "")},
  };
  for (const Case& c : cases) {
    GroupOutcomes found;
    EXPECT_EQ(checkFileGroup(c.path, found), 1) << c.path;
    EXPECT_EQ(found, c.expected) << c.path;
  }
  // The access check must not create the file it looks for.
  EXPECT_FALSE(std::filesystem::exists(pathOf("missing.las")));
}

TEST_F(FileChecks, TheExtensionAndTheLengthOfThePath) {
  const std::string text = textOfSize(1000, LineEnd::crlf);
  struct Case {
    std::string name;
    std::string finding;
  };
  // Upper and lower case both pass, and the last extension decides: .las.txt and .lasx are
  // refused.
  const Case cases[] = {
      {"well.LAS", ""},
      {"well.las", ""},
      {"well.las.txt", "File extension is not .LAS "},
      {"well.lasx", "File extension is not .LAS "},
      {"well", "File extension is not .LAS "},
  };
  for (const Case& c : cases) {
    GroupOutcomes found;
    EXPECT_EQ(checkFileGroup(write(c.name, text), found), c.finding.empty() ? -1 : 1) << c.name;
    EXPECT_EQ(found, groupOneOutcomes("", "", "", "", "", c.finding)) << c.name;
  }

  // Paths of four characters or fewer, whatever they end with.
  write("a.la", text);
  write(".las", text);
  const std::filesystem::path before = std::filesystem::current_path();
  // The length rule applies to the path as given, and a full path would exceed four characters.
  // The files are therefore checked by bare name from inside their folder. EXPECT goes on after a
  // mismatch, so the old working folder is set again below.
  std::filesystem::current_path(folder_.path());
  for (const std::string path : {"a.la", ".las"}) {
    GroupOutcomes found;
    EXPECT_EQ(checkFileGroup(path, found), 1) << path;
    EXPECT_EQ(found, groupOneOutcomes("", "", "", "", "", "File name is illegal and/or extension is not .LAS")) << path;
  }
  std::filesystem::current_path(before);
}

TEST_F(FileChecks, AFileLockedByAnotherOpenFileCannotBeAccessed) {
  const std::string text = textOfSize(1000, LineEnd::crlf);
  const std::string path = write("locked.las", text);
  const int holder = open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // Zeroed on purpose: a length of 0 locks up to the end of the file, and F_OFD_SETLK demands a
  // process id of 0.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // This kind of lock belongs to the open file, not to the process. It therefore conflicts with
  // the check's own open in the same process, where an ordinary F_SETLK lock would not.
  ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &lock), 0);
  GroupOutcomes found;
  EXPECT_EQ(checkFileGroup(path, found), 1);
  EXPECT_EQ(found, groupOneOutcomes("", "", "File Accessibility Error : Permission denied 70", "", "", ""));
  // Closing the sole descriptor also releases the lock.
  close(holder);
  EXPECT_EQ(read(path), text);
}

TEST_F(FileChecks, AFileWithoutWriteAccessCannotBeAccessed) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const std::string text = textOfSize(1000, LineEnd::crlf);
  const std::string path = write("readonly.las", text);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  GroupOutcomes found;
  EXPECT_EQ(checkFileGroup(path, found), 1);
  // The same text as for a locked file: the outcome does not tell the two causes apart.
  EXPECT_EQ(found, groupOneOutcomes("", "", "File Accessibility Error : Permission denied 70", "", "", ""));
  EXPECT_EQ(read(path), text);
}

}  // namespace
