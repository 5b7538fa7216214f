// Whole QVF listings: a golden file of a fixture listing, and what other
// readers (qpdf's check, pdftotext) make of the listing of every fixture
// input.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "dlispeek/listing/qvf_file.h"
#include "dlispeek/listing/tests/listing_setup.h"
#include "platform/plotwriter/pdf_picture_file.h"
#include "platform/plotwriter/tests/pdf_tools.h"
#include "testsupport/bytes.h"

namespace listing_test {
namespace {

constexpr const char* kPinnedVersion = "@VERSION@";
constexpr const char* kPinnedInput = "@INPUT@";

// Passes every call to the QVF writer, with the version of the head and
// the input's path (in a private temporary folder) pinned, so the golden
// listing changes neither with the project's version nor with the folder.
class PinnedWriter final : public CListingWriter {
 public:
  explicit PinnedWriter(DluQvfFile& writer) : writer_(writer) {}
  void MakeFileName(std::string_view name) override { writer_.MakeFileName(name); }
  std::string GetFileName() const override { return writer_.GetFileName(); }
  void SetFileName(std::string_view name) override { writer_.SetFileName(name); }
  bool Open(const char* name, const ListingWellTexts& well) override { return writer_.Open(name, well); }
  // The time and the created flag pass through unchanged, so the golden comparison still rests on
  // the job handing over the same time on each run.
  void WriteHeader(std::string_view title, std::string_view /*version*/, time_t time,
                   bool created) override {
    writer_.WriteHeader(title, kPinnedVersion, time, created);
  }
  void WriteFileInfo(const odl_StorageSet_t* set) override {
    // The caller's set is const, so the path is swapped in a local copy. The copy is shallow: its
    // other pointers still lead to the caller's data. It ends with this call, so the writer must
    // not keep the pointer it is given.
    odl_StorageSet_t pinned = *set;
    // The field is a plain char pointer, hence the cast. The text is a constant, so nothing may
    // write through it.
    pinned.path = const_cast<char*>(kPinnedInput);
    writer_.WriteFileInfo(&pinned);
  }
  void WriteFileOrigins(const std::vector<OriginSummary>& origins,
                        const odl_LogicalFile_t* file) override {
    writer_.WriteFileOrigins(origins, file);
  }
  void WriteFileTitle(std::string_view title, const odl_LogicalFile_t* file) override {
    writer_.WriteFileTitle(title, file);
  }
  void WriteLabel(std::string_view text, int32_t level, bool rule) override {
    writer_.WriteLabel(text, level, rule);
  }
  void WriteWSD(const platform::utl_FastHash* parameters, std::string_view title) override {
    writer_.WriteWSD(parameters, title);
  }
  void WriteParameters(const platform::yx_List_t* parameters) override {
    writer_.WriteParameters(parameters);
  }
  void WriteXNAMs(const platform::yx_List_t* xnams) override { writer_.WriteXNAMs(xnams); }
  void WriteChannels(const platform::yx_List_t* channels, int32_t mode) override {
    writer_.WriteChannels(channels, mode);
  }
  void WriteFrameSummary(const std::vector<FrameSummary>& frames) override {
    writer_.WriteFrameSummary(frames);
  }
  void WriteLine(std::string_view text) override { writer_.WriteLine(text); }
  void WriteSpacing(const odl_Frame_t* frame, int32_t count) override {
    writer_.WriteSpacing(frame, count);
  }
  void EndSection() override { writer_.EndSection(); }
  void Close() override { writer_.Close(); }

 private:
  // Held by reference, so the QVF writer must outlive this wrapper. listed() declares it first and
  // so destroys it last.
  DluQvfFile& writer_;
};

// Passes a stream's drawing on to the PDF file and notes the last height
// rendered.
class RenderWatch final : public platform::PictureOutput {
 public:
  RenderWatch(std::unique_ptr<platform::PictureOutput> file, double& last_render)
      : file_(std::move(file)), last_render_(last_render) {}
  void Scale(const platform::PictureScale& scale) override { file_->Scale(scale); }
  void Text(const platform::PictureText& text) override { file_->Text(text); }
  void Line(const platform::PictureLine& line) override { file_->Line(line); }
  void Rectangle(const platform::PictureRectangle& rectangle) override { file_->Rectangle(rectangle); }
  void Comment(double y, const std::string& text) override { file_->Comment(y, text); }
  void Origin(const std::vector<platform::NamedText>& entries) override { file_->Origin(entries); }
  void Clear() override { file_->Clear(); }
  void Render(double y) override {
    // Taking the maximum means that a later render at a smaller height cannot lower the figure the
    // page count is checked against.
    last_render_ = std::max(last_render_, y);
    file_->Render(y);
  }
  bool Close() override { return file_->Close(); }

 private:
  std::unique_ptr<platform::PictureOutput> file_;
  // Refers to a variable of the watch's creator, so the height can still be read after the listing
  // has destroyed this output.
  double& last_render_;
};

// Reads the page count from the first page tree entry in the raw document: "/Type /Pages /Count 3
// " gives 3. The spacing must match exactly, including the blank after the number. Without a match
// the result is 0, which fails the page comparison for any listing that rendered something.
size_t page_count(const std::string& document) {
  std::smatch match;
  if (!std::regex_search(document, match, std::regex(R"(/Type /Pages /Count (\d+) )"))) return 0;
  return std::stoul(match[1]);
}

// An input whose names and texts hold what PDF strings give a meaning to,
// and a control byte. (Names in capitals: wellio finds a frame's channels
// by their names raised to capitals.)
std::vector<DlisRecord> string_file() {
  // The frame object and both rows of values share this name, which ties the rows to their frame.
  // The depths 100 and 100.5 agree with the frame's spacing of 0.5 m.
  const rp66::ObName frame{1, 0, "F(1)"};
  return {
      file_header("RUN(1)\\A", 1),
      origins({{.file_id = "ID)(", .well = "W\\ELL", .company = "AC\x01ME (Co"}}),
      channels({channel_object({1, 0, "G(R)"}, rp66::FSINGL, "\\in"),
                channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m")}),
      frames({frame_object(frame, {{1, 0, "DEPT"}, {1, 0, "G(R)"}}, ident("BOREHOLE-DEPTH"),
                           real(0.5, "m"))}),
      parameters({parameter_object(1, "CN", text("AC\x01ME (Co"), "Company (Name")}),
      frame_values(frame, 1, {100, 1}),
      frame_values(frame, 2, {100.5, 3}),
  };
}

class QvfListingTest : public ListingTest {
 protected:
  // The QVF listing of the input at the levels, at `path`; the height the
  // listing rendered last is in last_render.
  std::string listed(const std::string& input, int32_t channels, int32_t parameters) {
    // The override must stay in scope until the run is over, since it is what puts a RenderWatch
    // around the PDF file the listing draws to.
    platform::ScopedPictureOutputOverride watch(
        [this](const std::string& file, const std::vector<platform::NamedText>& texts)
            -> std::unique_ptr<platform::PictureOutput> {
          auto pdf = platform::PdfPictureFile::Create(file, texts);
          // A failed creation is passed on as null. Wrapped in a RenderWatch it would look like a
          // working output, and the first drawing call would dereference a null pointer.
          if (pdf == nullptr) return nullptr;
          return std::make_unique<RenderWatch>(std::move(pdf), last_render);
        });
    // Starts the maximum afresh. A test that lists twice would otherwise compare a short second
    // listing with the height of a longer first one.
    last_render = 0;
    DluQvfFile writer(path);
    PinnedWriter pinned(writer);
    run(*lister_of(input, pinned, channels, parameters));
    // The file is read while the writer still exists and nothing here closes it, so the run itself
    // has to have finished the document.
    return file_text(path);
  }

  // The frame names the job hands the writers for the input.
  std::vector<std::string> frame_names(const std::string& input) {
    std::vector<std::string> names;
    // Replays the job against a recording writer at levels 2 and 2 and splits what follows the
    // call's name at white space. "WriteFrameSummary A B" gives A and B, so a frame name holding a
    // blank would come out as two names.
    for (const std::string& call : calls_of(recorded(input, 2, 2), "WriteFrameSummary ")) {
      std::istringstream words(call.substr(std::string("WriteFrameSummary ").size()));
      for (std::string name; words >> name;) names.push_back(name);
    }
    return names;
  }

  // Shared by all listings of one test: each one replaces the last, and the outside tools read
  // whichever was written most recently.
  const std::string path = (folder.path() / "listing.qvf").string();
  double last_render = 0;
};

TEST_F(QvfListingTest, ADlisStorageSetListsAsItsGoldenFile) {
  const std::string input = folder.write("golden.dlis", dlis_storage_set()).string();
  const testsupport::Bytes golden = testsupport::read_file(std::string(LISTING_GOLDEN) + "/dlis_2_2.qvf");
  // Compared byte for byte inside EXPECT_TRUE, so a mismatch prints the short message and not two
  // whole documents.
  EXPECT_TRUE(listed(input, 2, 2) == std::string(golden.begin(), golden.end()))
      << "the listing differs from golden/dlis_2_2.qvf";
}

TEST_F(QvfListingTest, EveryFixtureInputGivesADocumentOfSeveralPages) {
  struct Input {
    std::string name;
    Bytes bytes;
  };
  const Input inputs[] = {
      {"storage.dlis", dlis_storage_set()},
      {"reel.lis", testsupport::unencapsulated(lis_reel())},
      {"strings.dlis", dlis_unit({string_file()})},
  };
  for (const Input& input : inputs) {
    const std::string input_path = folder.write(input.name, input.bytes).string();
    const std::vector<std::string> frames = frame_names(input_path);
    // With no frame names the search loop below would pass without having looked for anything.
    ASSERT_FALSE(frames.empty()) << input.name;
    for (const auto& [channels, parameters] : {std::pair{2, 2}, std::pair{0, 0}}) {
      const std::string document = listed(input_path, channels, parameters);
      const size_t pages = page_count(document);
      // One page is expected for each 1250 units of rendered height, with a started page counted
      // whole: a height of 2600 gives 2.08, hence 3 pages, while exactly 1250 gives 1.
      EXPECT_EQ(pages, static_cast<size_t>(std::ceil(last_render / 1250))) << input.name;
      // At levels 0 and 0 the listing may be short enough for one page, so several pages are asked
      // for only at the full levels.
      if (channels == 2) {
        EXPECT_GT(pages, 1U) << input.name;
      }

      const std::optional<plotwriter_test::ToolRun> check = plotwriter_test::qpdf_check(path);
      // The skip leaves the whole test, not just this input, so without qpdf only the first
      // listing's page counts have been compared.
      if (!check) GTEST_SKIP() << "qpdf is not installed";
      EXPECT_EQ(check->exit_code, 0) << input.name << "\n" << check->output;
      const std::optional<std::string> text = plotwriter_test::pdf_text(path);
      ASSERT_TRUE(text) << input.name << ": pdftotext failed";
      EXPECT_NE(text->find("Veltrane Verification Listing"), std::string::npos) << input.name;
      EXPECT_NE(text->find("Listing Completed:"), std::string::npos) << input.name;
      for (const std::string& frame : frames) {
        // Only the first 20 characters are looked for, so a longer name still matches if the
        // listing cuts it after that many.
        EXPECT_NE(text->find(frame.substr(0, 20)), std::string::npos) << input.name << " " << frame;
      }
    }
  }
}

TEST_F(QvfListingTest, TextsFromTheInputCannotBreakTheDocument) {
  const std::string input = folder.write("strings.dlis", dlis_unit({string_file()})).string();
  const std::string document = listed(input, 2, 2);
  // Searches the raw bytes, where the channel name G(R) has to stand as (G\(R\)). The next check
  // does the same for the unit \in, whose backslash is doubled.
  EXPECT_NE(document.find("(G\\(R\\))"), std::string::npos) << "( ) and \\ are escaped";
  EXPECT_NE(document.find("(\\\\in)"), std::string::npos);
  EXPECT_EQ(document.find('\x01'), std::string::npos) << "a control byte never reaches the file";
  const std::optional<std::string> text = plotwriter_test::pdf_text(path);
  if (!text) GTEST_SKIP() << "pdftotext is not installed";
  // These are the texts as a reader shows them, with the escapes undone. The control byte in the
  // company name comes out as a question mark.
  for (const char* shown : {"G(R)", "RUN(1)\\A", "ID)(", "W\\ELL", "AC?ME (Co", "Company (Name"}) {
    EXPECT_NE(text->find(shown), std::string::npos) << shown;
  }
}

TEST_F(QvfListingTest, AnOutputThatCannotBeMadeEndsTheListingAtOnce) {
  const std::string input = folder.write("golden.dlis", dlis_storage_set()).string();
  // The parent folder does not exist, so the file cannot be created there.
  const std::string nowhere = (folder.path() / "missing" / "listing.qvf").string();
  DluQvfFile writer(nowhere);
  EXPECT_FALSE(writer.Open(nullptr, {}));
  // The same writer then goes through the whole job, which must neither create the folder nor stop
  // before its closing report.
  run(*lister_of(input, writer, 2, 2));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
  // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
  // reported.
  ASSERT_FALSE(reports.reports().empty());
  EXPECT_EQ(reports.reports().back().message, WM_DLU_LIST_DONE);
}

}  // namespace
}  // namespace listing_test
