/*
 * Writes pictures to PDF files in a private temporary folder and checks their bytes, page
 * division, clipping, clearing, failed writes and how other tools read them. The fixture fixes the
 * clock and sets a scale of half a point per unit, so a page of 825 by 625 points is 1250 units
 * high, and height y on the first page becomes 625 - y / 2 in the file. The usual order is to
 * draw, call Render for the height that is complete, call Close and only then read the path, which
 * keeps its old content until the close succeeds.
 */
#include "platform/plotwriter/pdf_picture_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/clock/fixed_clock.h"
#include "platform/files/temp_files.h"
#include "platform/plotwriter/tests/pdf_tools.h"

namespace plotwriter_test {
namespace {

using namespace platform;

// 5 March 1999 14:07:09 UTC.
constexpr int64_t kPictureTime = 920642829;

// Binary mode and the buffer iterators keep every byte, white space included. A file that cannot
// be opened reads as empty.
std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

size_t count_of(const std::string& text, const std::string& piece) {
  size_t count = 0;
  // The search goes on one byte after each match, so overlapping ones count too: "aa" is found
  // twice in "aaa".
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// The content streams of the pages, in page order.
std::vector<std::string> page_contents(const std::string& document) {
  std::vector<std::string> pages;
  // Only a dictionary holding nothing but a Length matches, which is the form the page contents
  // have here.
  const std::regex stream(R"(<< /Length (\d+) >>\nstream\n)");
  for (auto match = std::sregex_iterator(document.begin(), document.end(), stream);
       match != std::sregex_iterator(); ++match) {
    const size_t start = static_cast<size_t>(match->position() + match->length());
    // Cut by the stated length, not by looking for "endstream", so the tests also depend on that
    // number being right.
    pages.push_back(document.substr(start, std::stoul((*match)[1])));
  }
  return pages;
}

// Sets the width as dg_PutTextRel does, but does not pass the text through picture_text. The
// anchor stays 0 and the clip open unless the test changes them.
PictureText text_at(double x, double y, std::string text, PictureFont font = {21, false, false}) {
  PictureText drawn;
  drawn.x = x;
  drawn.y = y;
  drawn.font = font;
  drawn.text = std::move(text);
  drawn.width = text_width(drawn.text, font);
  return drawn;
}

class PdfPictureFileTest : public ::testing::Test {
 protected:
  // A document on the path in picture units of half a point (1650 across).
  std::unique_ptr<PdfPictureFile> document(const std::vector<NamedText>& texts = {}) {
    std::unique_ptr<PdfPictureFile> file = PdfPictureFile::Create(path, texts);
    // ASSERT_NE cannot be used in a function that returns a value, hence the check for null on the
    // next line.
    EXPECT_NE(file, nullptr);
    if (file != nullptr) file->Scale({0, 1650, 0});
    return file;
  }

  // The order of the members matters: the override refers to the clock and must end before it,
  // folder_ must exist before folder creates it, and path is built from folder.
  FixedClock clock{WallTime{kPictureTime, 0}};
  ScopedClockOverride clock_override{clock};
  PrivateTempDir folder_;
  const std::filesystem::path folder{[this] {
    EXPECT_TRUE(folder_.create("plotwriter-test").ok());
    return folder_.path();
  }()};
  const std::string path = (folder / "picture.qvf").string();
};

TEST_F(PdfPictureFileTest, ASmallPictureIsWrittenByteForByte) {
  // Each text takes another way into the information: CN needs its brackets and backslash escaped,
  // FN has no value and gets no entry, and WN with its accents is written as UTF-16 after a byte
  // order mark.
  auto file = document({{"CN", "A (B) \\ C"}, {"FN", std::nullopt}, {"WN", "Puits \xE9t\xE9"}});
  file->Text(text_at(25, 85, "Veltrane (Listing)", {33, true, false}));
  PictureText right = text_at(1625, 73, "5-MAR-1999", {21, false, true});
  // The text ends at x, 812.5 points. Its width is 5668 thousandths at 10.5 points, times 0.82,
  // about 48.8, so it starts at 763.7.
  right.anchor = 100;
  file->Text(right);
  file->Comment(105, " **** WriteHeader end ****");
  file->Line({0, 125, 1650, 1});
  // In the file a rectangle starts at its bottom edge: 625 - 135 / 2 = 557.5, with a height of 125
  // / 2 = 62.5.
  file->Rectangle({0, 10, 1650, 135, 1});
  // Record entries get the number of the record in their names. A value of one space is a value
  // and is written, unlike the missing FN above.
  file->Origin({{"CN", "A"}, {"FN", " "}, {"WN", "W"}});
  file->Render(135);
  ASSERT_TRUE(file->Close());
  // The stream length, the offsets in the xref table and the number after startxref count bytes,
  // so a change to the expected text before them has to be carried into them.
  EXPECT_EQ(file_text(path),
            "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"
            "4 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n"
            "5 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>\nendobj\n"
            "6 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 825 625] /Resources << /Font << /N 4 0 R"
            " /B 5 0 R >> >> /Contents 7 0 R >>\nendobj\n"
            "7 0 obj\n<< /Length 243 >>\nstream\n"
            "0 0 825 625 re W n\n2 J\n"
            "BT /B 16.5 Tf 100 Tz 1 0 0 1 12.5 582.5 Tm (Veltrane \\(Listing\\)) Tj ET\n"
            "BT /N 10.5 Tf 82 Tz 1 0 0 1 763.7 588.5 Tm (5-MAR-1999) Tj ET\n"
            "% **** WriteHeader end ****\n"
            "0.5 w 0 562.5 m 825 562.5 l S\n"
            "0.5 w 0 557.5 825 62.5 re S\n"
            "endstream\nendobj\n"
            "3 0 obj\n<<\n/CreationDate (D:19990305140709Z)\n/CN (A \\(B\\) \\\\ C)\n"
            "/WN <FEFF00500075006900740073002000E9007400E9>\n/Origin1CN (A)\n/Origin1FN ( )\n"
            "/Origin1WN (W)\n>>\nendobj\n"
            "2 0 obj\n<< /Type /Pages /Count 1 /Kids [\n6 0 R\n] >>\nendobj\n"
            "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
            "xref\n0 8\n0000000000 65535 f \n"
            "0000000866 00000 n \n0000000807 00000 n \n0000000641 00000 n \n"
            "0000000015 00000 n \n0000000112 00000 n \n0000000214 00000 n \n0000000348 00000 n \n"
            "trailer\n<< /Size 8 /Root 1 0 R /Info 3 0 R >>\nstartxref\n915\n%%EOF\n");
}

TEST_F(PdfPictureFileTest, ThePageCountFollowsTheLastRenderedHeight) {
  struct Case {
    std::vector<double> renders;
    size_t pages;
  };
  // A height of 1250 still fits one page and 1251 needs a second. Without any render there is one
  // page, and a smaller height later, 1300 after 3000, takes no page back.
  const Case cases[] = {
      {{}, 1}, {{1250}, 1}, {{1251}, 2}, {{2500}, 2}, {{2600}, 3}, {{3000, 1300}, 3},
  };
  for (const Case& c : cases) {
    auto file = document();
    for (const double y : c.renders) file->Render(y);
    // 4000 is on what would be the fourth page, below the last render of all the cases, so the
    // text must not be written.
    file->Text(text_at(50, 4000, "beyond every rendered page"));
    ASSERT_TRUE(file->Close());
    const std::string text = file_text(path);
    EXPECT_EQ(page_contents(text).size(), c.pages) << c.renders.size();
    EXPECT_NE(text.find("/Count " + std::to_string(c.pages) + " "), std::string::npos);
    EXPECT_EQ(text.find("beyond"), std::string::npos);
  }
}

TEST_F(PdfPictureFileTest, ACommandOverAPageEndIsDrawnOnBothPages) {
  auto file = document();
  file->Rectangle({0, 1000, 1650, 1500, 1});  // the end of page 1 is at 1250
  file->Text(text_at(50, 1240, "just above the end"));
  file->Text(text_at(50, 1255, "over the end"));  // 21 high: from 1234
  file->Text(text_at(50, 1300, "on the second page"));
  file->Render(1800);
  ASSERT_TRUE(file->Close());
  const std::vector<std::string> pages = page_contents(file_text(path));
  ASSERT_EQ(pages.size(), 2U);
  // 1000 to 1500 is 500 to 750 points; page 1 ends at 625.
  EXPECT_NE(pages[0].find("0.5 w 0 -125 825 250 re S"), std::string::npos) << pages[0];
  // Page 1 has the bottom edge at 625 - 750 = -125, below the paper. Page 2 starts 625 points
  // further down, so there the same edge is at 1250 - 750 = 500.
  EXPECT_NE(pages[1].find("0.5 w 0 500 825 250 re S"), std::string::npos) << pages[1];
  EXPECT_NE(pages[0].find("(just above the end)"), std::string::npos);
  EXPECT_EQ(pages[1].find("(just above the end)"), std::string::npos);
  EXPECT_NE(pages[0].find("(over the end)"), std::string::npos);
  EXPECT_NE(pages[1].find("(over the end)"), std::string::npos);
  EXPECT_EQ(pages[0].find("(on the second page)"), std::string::npos);
  // 1300 units are 650 points, 25 below the top of page 2, which gives 600.
  EXPECT_NE(pages[1].find("1 0 0 1 25 600 Tm (on the second page)"), std::string::npos);
  // Every page first clips to its own box, which cuts off the parts of a command that belong to
  // the neighbouring page.
  for (const std::string& page : pages) EXPECT_TRUE(page.starts_with("0 0 825 625 re W n\n"));
}

TEST_F(PdfPictureFileTest, TextsBeyondTheirClipAreCut) {
  auto file = document();
  // About 34 units wide in a range of 180, so it is written without any clip operators.
  PictureText inside = text_at(100, 100, "Fits");
  inside.clip_left = 100;
  inside.clip_right = 280;
  file->Text(inside);
  PictureText beyond = text_at(100, 129, "A name far too long for its column");
  beyond.clip_left = 100;
  beyond.clip_right = 280;
  file->Text(beyond);
  file->Render(200);
  ASSERT_TRUE(file->Close());
  const std::string page = page_contents(file_text(path)).at(0);
  EXPECT_NE(page.find("\nBT /N 10.5 Tf 100 Tz 1 0 0 1 50 575 Tm (Fits) Tj ET\n"), std::string::npos);
  // The clip from 100 to 280 units becomes x 50 and width 90 over the full page height. The q and
  // Q around it end the clip with this text, so later drawing is not cut.
  EXPECT_NE(page.find("\nq 50 0 90 625 re W n BT /N 10.5 Tf 100 Tz 1 0 0 1 50 560.5 Tm "
                      "(A name far too long for its column) Tj ET Q\n"),
            std::string::npos)
      << page;
}

TEST_F(PdfPictureFileTest, ClearedDrawingIsNotWritten) {
  auto file = document();
  file->Text(text_at(50, 100, "kept"));
  file->Render(1300);
  file->Text(text_at(50, 1400, "dropped"));
  // Only drawing since the last Render is dropped: "kept" lies above 1300 and was complete,
  // "dropped" was not. Drawing may go on afterwards.
  file->Clear();
  file->Text(text_at(50, 1450, "drawn after"));
  file->Render(1500);
  ASSERT_TRUE(file->Close());
  const std::string text = file_text(path);
  EXPECT_NE(text.find("(kept)"), std::string::npos);
  EXPECT_EQ(text.find("(dropped)"), std::string::npos);
  EXPECT_NE(text.find("(drawn after)"), std::string::npos);
}

TEST_F(PdfPictureFileTest, AnUnclosedOrUnwrittenPictureLeavesThePathAsItWas) {
  // The temporary stream is closed at the end of this statement, so "old" is on disk before the
  // picture is begun.
  std::ofstream(path) << "old";
  {
    auto file = document();
    file->Text(text_at(50, 100, "never closed"));
    // This completes two pages, so the picture is well under way when it is destroyed without
    // Close.
    file->Render(3000);
  }
  EXPECT_EQ(file_text(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left";

  // Writes that fail (a file size limit, with its signal ignored: each test
  // case runs in a process of its own).
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  const rlimit small{2000, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto file = document();
  // The last row is at 40 + 29 * 1999 = 58011, above the rendered 60000, so all rows have to be
  // written and exceed 2000 bytes by far.
  for (int row = 0; row < 2000; ++row) file->Text(text_at(50, 40 + 29 * row, "row"));
  file->Render(60000);
  EXPECT_FALSE(file->Close());
  // Put back at once, because the limit holds for every file the process writes.
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_EQ(file_text(path), "old");

  // Create does not make missing folders; it answers null.
  EXPECT_EQ(PdfPictureFile::Create((folder / "missing" / "a.qvf").string(), {}), nullptr);
}

TEST_F(PdfPictureFileTest, OtherReadersAcceptTheDocument) {
  auto file = document({{"CN", "Company"}});
  for (int page = 0; page < 3; ++page) {
    const double top = page * 1250.0;
    file->Text(text_at(25, top + 85, "Veltrane Verification Listing", {33, true, false}));
    file->Text(text_at(100, top + 200, "Caf\xE9 (narrow) \\ 100%", {21, false, true}));
    file->Line({0, top + 300, 1650, 1});
    // Reaches 150 units past the page end at 1250, so the readers also meet commands that are
    // drawn on two pages.
    file->Rectangle({0, top + 10, 1650, top + 1400, 1});
    file->Comment(top + 400, " **** page ****");
  }
  // The third page runs from 2500 to 3750, so 3700 makes exactly three.
  file->Render(3700);
  ASSERT_TRUE(file->Close());
  const std::optional<ToolRun> check = qpdf_check(path);
  // Without the tool the rest of the test is skipped too, the text extraction included.
  if (!check) GTEST_SKIP() << "qpdf is not installed";
  EXPECT_EQ(check->exit_code, 0) << check->output;
  const std::optional<std::string> text = pdf_text(path);
  ASSERT_TRUE(text) << "pdftotext failed";
  EXPECT_EQ(count_of(*text, "Veltrane Verification Listing"), 3U) << *text;
  // The Latin-1 byte E9 comes back as the UTF-8 pair C3 A9.
  EXPECT_NE(text->find("Caf\xC3\xA9 (narrow) \\ 100%"), std::string::npos) << *text;
  // pdftotext ends each page with a form feed.
  EXPECT_EQ(count_of(*text, "\f"), 3U) << "three pages";
}

}  // namespace
}  // namespace plotwriter_test
