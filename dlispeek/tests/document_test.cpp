// The document: its titles through a listing, the close refused while a
// job is queued or running, its saves, and its temporary files.

#include "dlispeek/document.h"

#include <gtest/gtest.h>

#include "dlispeek/tests/app_fixtures.h"

namespace dlispeek_test {
namespace {

// Documents of a lister that is not started: their jobs stay queued, and
// the tests hand them the reports.
class DocumentTest : public AppTest {
 protected:
  DocumentTest() {
    app.SetLister(&lister);
    app.SetViews(&views);
  }
  // One byte is enough, as no running lister reads the input. Opening queues the first job, so the
  // document starts out waiting.
  CDluDoc& opened(const std::string& name) {
    CDluDoc* document = app.OpenDocumentFile(input(name, {'x'}));
    EXPECT_NE(document, nullptr);
    return *document;
  }
  // A document whose listing is done, with a listing of this text.
  CDluDoc& listed(const std::string& name, const std::string& listing) {
    // Walks the opening job through its reports by hand, so the document is idle before a test
    // saves or closes it.
    CDluDoc& document = opened(name);
    document.OnStaticScan(1);
    document.OnListingDone(1);
    testsupport::write_file(document.GetListingPath(), testsupport::Bytes(listing.begin(), listing.end()));
    return document;
  }
};

TEST_F(DocumentTest, TheTitleFollowsTheListingAndCloseWaitsForIt) {
  CDluDoc& document = opened("run1.dlis");
  EXPECT_EQ(document.GetTitle(), "run1.dlis -- Waiting to Scan...");
  EXPECT_FALSE(app.CloseDocument(&document));
  document.OnStaticScan(1);
  EXPECT_EQ(document.GetTitle(), "run1.dlis -- Scanning Static Data");
  document.OnFrameScan(1);
  EXPECT_EQ(document.GetTitle(), "run1.dlis -- Scanning Frames");
  EXPECT_FALSE(app.CloseDocument(&document));
  EXPECT_FALSE(app.CanCloseAll());
  EXPECT_EQ(document.IsListingComplete(), 0);
  document.OnListingDone(1);
  EXPECT_EQ(document.GetTitle(), "run1.dlis");
  EXPECT_EQ(document.IsListingComplete(), 1);
  // The first title comes from the opening, the other three from one report each. This needs the
  // views to be set before the document opens.
  EXPECT_EQ(views.titles, (std::vector<std::string>{"run1.dlis -- Waiting to Scan...",
                                                     "run1.dlis -- Scanning Static Data",
                                                     "run1.dlis -- Scanning Frames", "run1.dlis"}));
  // Three refusals, three boxes: two from CloseDocument and one from CanCloseAll, which warns as
  // well.
  EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, "Cannot close while listing in progress."));
  EXPECT_EQ(boxes.shown()[0].icon, platform::ui::BoxIcon::warning);
  // The views followed the HTML listing at each report.
  EXPECT_EQ(std::count(views.events.begin(), views.events.end(), std::pair<std::string, CDluDoc*>("update", &document)), 3);
  EXPECT_TRUE(app.CanCloseAll());
  EXPECT_TRUE(app.CloseDocument(&document));
  EXPECT_TRUE(app.Documents().empty());
}

TEST_F(DocumentTest, AJobPostedDuringAnotherLeavesTheStateAndWaitsItsTurn) {
  CDluDoc& document = opened("run1.dlis");
  document.OnStaticScan(1);
  // The scan report has already taken the opening job off the count, so this job is the one that
  // QueuedJobs returns below; the running job is not counted.
  document.PostListingJob(1);
  EXPECT_EQ(document.GetState(), kDocumentScanningStatic);
  EXPECT_EQ(document.QueuedJobs(), 1);
  document.OnListingDone(1);
  // The end of a job leads back to waiting while another is queued; idle is reached once the count
  // is 0.
  EXPECT_EQ(document.GetState(), kDocumentWaiting);
  EXPECT_FALSE(document.CanClose());
  document.OnStaticScan(1);
  document.OnListingDone(1);
  EXPECT_EQ(document.GetState(), kDocumentIdle);
}

TEST_F(DocumentTest, SaveListingCopiesHtmlTypesPostsQvfJobsAndRefusesOthers) {
  CDluDoc& document = listed("run1.dlis", "<html>listing</html>\n");
  struct Case {
    std::string name;
    std::string type;
    int result;
    bool copied;
  };
  // Case is ignored, and a type that merely begins with "htm" is copied too, as Htmx shows. A
  // refused type must leave no file behind, not even an empty one.
  for (const Case& c : {Case{"copy.HTM", "HTM", 1, true}, Case{"copy.html", "html", 1, true},
                        Case{"copy.Htmx", "Htmx", 1, true}, Case{"listing.txt", "txt", 0, false},
                        Case{"none", "", 0, false}}) {
    EXPECT_EQ(document.SaveListing(path_of(c.name), c.type), c.result) << c.name;
    EXPECT_EQ(std::filesystem::exists(path_of(c.name)), c.copied) << c.name;
    if (c.copied) {
      EXPECT_EQ(file_text(path_of(c.name)), "<html>listing</html>\n");
    }
  }
  // A copy into a folder that does not exist fails.
  EXPECT_EQ(document.SaveListing(path_of("missing/copy.html"), "html"), 0);
  EXPECT_EQ(document.GetState(), kDocumentIdle);
  // For QVF, 1 means that the job was accepted, not that a file was written. The same path may be
  // queued repeatedly, one job for each call.
  for (const char* type : {"qvf", "QVF", "Qvf"}) {
    EXPECT_EQ(document.SaveListing(path_of("saved.qvf"), type), 1) << type;
  }
  // Three QVF jobs are queued; nothing is written before they run.
  EXPECT_EQ(document.QueuedJobs(), 3);
  EXPECT_EQ(document.GetState(), kDocumentWaiting);
  EXPECT_FALSE(std::filesystem::exists(path_of("saved.qvf")));
  EXPECT_FALSE(app.CloseDocument(&document));
}

TEST_F(DocumentTest, AClosedDocumentsTemporaryFilesAreGone) {
  CDluDoc& document = listed("run1.dlis", "<html/>");
  // The paths are copied out before the close, so that the checks after it need not touch the
  // document.
  const std::string temp = document.GetTempPath();
  // rfind with position 0 can match only at the start, so 0 means that the name begins with "dlu".
  EXPECT_EQ(std::filesystem::path(temp).filename().string().rfind("dlu", 0), 0u);
  EXPECT_EQ(document.GetListingPath(), temp + ".html");
  EXPECT_EQ(document.GetErrorListPath(), temp + ".log");
  // No lister has run, so the test writes the error list itself; the listing came from listed().
  // The plain temporary file must already exist by the document's own doing.
  testsupport::write_file(document.GetErrorListPath(), {'e'});
  const std::string folder_of_files = std::filesystem::path(temp).parent_path().string();
  for (const std::string& path : {temp, temp + ".html", temp + ".log"}) {
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  // Each document has a folder of its own, private to the user.
  EXPECT_EQ(std::filesystem::status(folder_of_files).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  ASSERT_TRUE(app.CloseDocument(&document));
  for (const std::string& path : {temp, temp + ".html", temp + ".log", folder_of_files}) {
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  }
}

TEST_F(DocumentTest, OnlyExistingFilesAndTapeDrivesOpen) {
  // A refused opening returns null and shows a box that names the path and the reason.
  EXPECT_EQ(app.OpenDocumentFile(path_of("missing.dlis")), nullptr);
  EXPECT_EQ(app.OpenDocumentFile(folder.path().string()), nullptr);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                              "Failed to open document.\n" + path_of("missing.dlis") + ": the input does not exist",
                              "Failed to open document.\n" + folder.path().string() + ": the input is a folder"}));
  // A tape path is accepted without a file of that name on disk. The title uses its last part,
  // Tape0.
  CDluDoc* tape = app.OpenDocumentFile("\\\\.\\Tape0");
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->GetTitle(), "Tape0 -- Waiting to Scan...");
  // The two refused openings left no half-made document in the list.
  EXPECT_EQ(app.Documents().size(), 1u);
  // Surrounding quotes and letter case do not matter for the Windows form, and the drive number
  // may be missing. Unix tape devices and the sim: prefix count as tapes too.
  for (const char* path : {"\\\\.\\TAPE1", "\"\\\\.\\tape2\"", "\\\\.\\Tape", "/dev/nst0", "/dev/st0",
                           "\"/dev/nst1\"", "sim:/tmp/image.tap"}) {
    EXPECT_TRUE(IsTapeDevicePath(path)) << path;
  }
  // The lone quote checks that removing quotes copes with a text too short to hold a pair.
  for (const char* path : {"\\\\.\\Tap", "tape0", "/dev/null", "\""}) EXPECT_FALSE(IsTapeDevicePath(path)) << path;
}

}  // namespace
}  // namespace dlispeek_test
