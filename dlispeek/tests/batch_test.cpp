// The batch: a table of list files, each listed and saved by the
// application with its lister thread, and the exit code.

#include <gtest/gtest.h>

#include "dlispeek/tests/app_fixtures.h"

namespace dlispeek_test {
namespace {

// "{F}" in a list stands for the test's folder.
struct BatchCase {
  const char* name;
  std::vector<std::string> words;   // the command line; {L} the list file
  std::optional<std::string> list;  // none: no list file
  int code;
  std::vector<std::string> html;    // outputs that hold an HTML listing
  std::vector<std::string> qvf;     // outputs that hold a QVF listing
  std::vector<std::string> absent;  // files that are not written
};

class BatchTest : public AppTest {
 protected:
  BatchTest() {
    input("a.dlis", listing_test::whole_dlis_storage_set());
    input("b.dlis", odl_test::dlis_unit({listing_test::storage_set_second_file()}));
    input("with blank.dlis", listing_test::whole_dlis_storage_set());
    input("bad.dlis", {'n', 'o', 't', ' ', 'D', 'L', 'I', 'S'});
  }
  std::string expand(std::string text) const {
    for (size_t at; (at = text.find("{F}")) != std::string::npos;) text.replace(at, 3, folder.path().string());
    return text;
  }
  // Runs the batch as the program does, with an application and a lister
  // of its own; its exit code.
  int run_batch(const BatchCase& c) {
    std::vector<std::string> words;
    for (const std::string& word : c.words) words.push_back(word == "{L}" ? path_of("list.txt") : word);
    std::filesystem::remove(path_of("list.txt"));
    if (c.list) {
      const std::string list = expand(*c.list);
      testsupport::write_file(path_of("list.txt"), testsupport::Bytes(list.begin(), list.end()));
    }
    platform::ui::ScriptedMessageBoxes batch_boxes;
    CDlispeekApp batch_app(batch_boxes);
    batch_app.InitSettings();
    errors.clear();
    batch_app.SetBatchErrorSink([this](const std::string& line) { errors.push_back(line); });
    PlainWindowLoop batch_loop;
    ReportRouter batch_router(batch_app, batch_loop);
    ListerThread batch_lister(batch_router);
    EXPECT_TRUE(batch_lister.Start());
    batch_app.SetLister(&batch_lister);
    CDlispeekCommandLineInfo info;
    info.ParseCommandLine(words);
    EXPECT_EQ(batch_app.StartBatch(info), 1);
    const std::optional<int> code = batch_loop.Run(kHangGuard);
    EXPECT_TRUE(code.has_value());
    EXPECT_TRUE(batch_boxes.shown().empty());
    EXPECT_EQ(batch_app.IsBatchRunning(), 0);
    EXPECT_TRUE(batch_lister.Stop());
    return code.value_or(-1);
  }
  // The batch's reports of the last run.
  std::vector<std::string> errors;
};

bool holds_html(const std::string& text) { return text.find("Verification Listing") != std::string::npos && text.rfind("<", 0) == 0; }
bool holds_qvf(const std::string& text) { return text.rfind("%PDF", 0) == 0; }

TEST_F(BatchTest, AMissingListEndsTheBatchAtOnceWithOne) {
  EXPECT_EQ(run_batch({"missing list", {"-os", "{L}", "-h"}, std::nullopt, 1, {}, {}, {}}), 1);
  EXPECT_EQ(run_batch({"a folder as the list", {"-os", folder.path().string()}, std::nullopt, 1, {}, {}, {}}), 1);
  EXPECT_EQ(run_batch({"no list named", {"-os"}, std::nullopt, 1, {}, {}, {}}), 1);
}

// Each input is closed once its listing is saved: a list longer than the
// inputs the library can hold open at once runs to its end, and the
// documents of the listed pairs are gone.
TEST_F(BatchTest, ALongListRunsToItsEnd) {
  std::string list;
  constexpr int kPairs = 40;
  for (int k = 0; k < kPairs; ++k) {
    list += "{F}/" + std::string(k % 2 == 0 ? "a" : "b") + ".dlis {F}/out" + std::to_string(k) +
            (k % 5 == 0 ? ".qvf" : ".html") + "\n";
  }
  EXPECT_EQ(run_batch({"long list", {"-os", "{L}"}, list, 0, {}, {}, {}}), 0);
  EXPECT_EQ(errors, std::vector<std::string>{});
  for (int k = 0; k < kPairs; ++k) {
    const std::string text = file_text(path_of("out" + std::to_string(k) + (k % 5 == 0 ? ".qvf" : ".html")));
    EXPECT_TRUE(k % 5 == 0 ? holds_qvf(text) : holds_html(text)) << k;
  }
}

TEST_F(BatchTest, EveryPairOfTheListIsListedAndSaved) {
  const std::vector<BatchCase> cases = {
      {"h copies the HTML listing to every output",
       {"-os", "{L}", "-h"},
       "{F}/a.dlis {F}/a.txt\n{F}/b.dlis {F}/b.qvf\n",
       0,
       {"a.txt", "b.qvf"},
       {},
       {}},
      {"p writes QVF to every output",
       {"-os", "{L}", "-p"},
       "{F}/a.dlis {F}/a.html\r\n\n   \n{F}/b.dlis {F}/b.out\r\n",
       0,
       {},
       {"a.html", "b.out"},
       {}},
      {"neither goes by the extension; another writes nothing and fails",
       {"-os", "{L}"},
       "{F}/a.dlis {F}/a.HTML\n{F}/b.dlis {F}/b.htm\n{F}/a.dlis {F}/c.Qvf\n{F}/b.dlis {F}/d.txt\n",
       1,
       {"a.HTML", "b.htm"},
       {"c.Qvf"},
       {"d.txt"}},
      {"quoted paths keep their blanks",
       {"-os", "{L}"},
       "\"{F}/with blank.dlis\" \"{F}/out put.html\"\n",
       0,
       {"out put.html"},
       {},
       {}},
      {"a missing second input ends the batch after the first",
       {"-os", "{L}", "-h"},
       "{F}/a.dlis {F}/first.html\n{F}/missing.dlis {F}/second.html\n{F}/b.dlis {F}/third.html\n",
       1,
       {"first.html"},
       {},
       {"second.html", "third.html"}},
      {"an input that cannot be listed fails",
       {"-os", "{L}"},
       "{F}/bad.dlis {F}/bad.html\n{F}/bad.dlis {F}/bad.qvf\n{F}/b.dlis {F}/good.html\n",
       1,
       {"good.html"},
       {},
       {"bad.html", "bad.qvf"}},
      {"an empty list lists nothing", {"-os", "{L}"}, "", 0, {}, {}, {}},
      // A list saved by an editor that starts its files with a UTF-8
      // byte-order mark: the mark is no part of the first input's name.
      {"a list that begins with a byte-order mark",
       {"-os", "{L}"},
       "\xEF\xBB\xBF{F}/a.dlis {F}/a.html\n\xEF\xBB\xBF{F}/b.dlis {F}/b.html\n",
       1,
       {"a.html"},
       {},
       {"b.html"}},
      {"a line without an output is passed over",
       {"-os", "{L}"},
       "{F}/a.dlis\n{F}/b.dlis {F}/b.html\n",
       0,
       {"b.html"},
       {},
       {}},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run_batch(c), c.code);
    for (const std::string& name : c.html) EXPECT_TRUE(holds_html(file_text(path_of(name)))) << name;
    for (const std::string& name : c.qvf) EXPECT_TRUE(holds_qvf(file_text(path_of(name)))) << name;
    for (const std::string& name : c.absent) EXPECT_FALSE(std::filesystem::exists(path_of(name))) << name;
    for (const std::string& name : c.html) std::filesystem::remove(path_of(name));
    for (const std::string& name : c.qvf) std::filesystem::remove(path_of(name));
  }
}

}  // namespace
}  // namespace dlispeek_test
