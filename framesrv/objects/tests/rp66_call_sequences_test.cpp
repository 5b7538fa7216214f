// The API driven as its two programs drive it: asciicore's reading of a
// file's first logical file, plexmoor's filtered walk over every logical
// file, and plexmoor's rebuild of a storage set (static data cloned,
// frames chosen and written) in RP66 V1 on disk and V2 on a tape image,
// read back here.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace {

using api_test::FileSpec;
using platform::Variant;

// DEPT, GR, TEMP, WAVE of MAIN as a buffer of all four holds them.
std::vector<double> main_values(const char* buffer) {
  // The buffer is packed without padding: 8 bytes of DEPT at 0, three 4-byte GR at 8, TEMP at 20,
  // four WAVE at 24, 40 bytes in all. Copying with memcpy avoids any demand on the char buffer's
  // alignment.
  double dept = 0;
  float gr[3] = {};
  int32_t temp = 0;
  float wave[4] = {};
  std::memcpy(&dept, buffer, 8);
  std::memcpy(gr, buffer + 8, 12);
  std::memcpy(&temp, buffer + 20, 4);
  std::memcpy(wave, buffer + 24, 16);
  // Floats and 32-bit integers convert to double exactly, so the callers can compare whole vectors
  // with ==.
  return {dept, gr[0], gr[1], gr[2], static_cast<double>(temp), wave[0], wave[1], wave[2], wave[3]};
}

// Gives the nine values in the order of main_values. The callers count k from 1, so the first
// frame read is sample 1.
std::vector<double> main_expected_values(uint32_t k) {
  const api_test::MainSample s = api_test::main_sample(k);
  return {s.dept,    s.gr[0],   s.gr[1],   s.gr[2],  static_cast<double>(s.temp),
          s.wave[0], s.wave[1], s.wave[2], s.wave[3]};
}

class CallSequences : public api_test::ApiTest {};

TEST_F(CallSequences, AsciicoreReadsTheFirstLogicalFile) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    Rp66File file;
    ASSERT_EQ(file.Open(fixture_path(version).c_str(), Rp66File::Read, "", 0, nullptr), 1);
    EXPECT_EQ(file.ReadSets(), 1);
    Rp66File::SetInfoList sets;
    file.GetSetDescs(sets);
    EXPECT_EQ(sets.size(), 4u);
    Rp66File::ParamList params;
    file.ReadAllParams(params);
    EXPECT_EQ(params.size(), 6u);
    EXPECT_EQ(file.ReadChannelObjects()->size(), 6u);
    Rp66File::FrameList* frames = file.ReadFrameObjects();
    ASSERT_EQ(frames->size(), 2u);
    std::vector<std::string> origins;
    file.GetObjectNames("ORIGIN", origins);
    // Stops here when there is no origin, since origins[0] is used below.
    ASSERT_FALSE(origins.empty());
    std::map<std::string, std::string> texts;
    for (const char* label : {"WELL-NAME", "FILE-TYPE", "PRODUCER-NAME", "CREATION-TIME", "PRODUCT",
                              "VERSION", "COMPANY"}) {
      Rp66Repcode type = kRp66NoType;
      std::string units;
      std::vector<Variant> values;
      if (file.GetAttribute("ORIGIN", origins[0].c_str(), label, type, units, values) == 1 &&
          !values.empty()) {
        // The map entry is made only when an attribute has a value. Four of the seven labels
        // therefore leave no entry, while CREATION-TIME, which has a value that reads as empty
        // text, does.
        Rp66OleVarToCString(texts[label], values[0]);
      }
    }
    EXPECT_EQ(texts, (std::map<std::string, std::string>{
                         {"WELL-NAME", "Well A"}, {"CREATION-TIME", ""}, {"COMPANY", "ACME"}}));
    // Every frame set up first, then each read to its end.
    const std::vector<std::vector<char>> buffers = api_test::set_up_frames(*frames, 1);
    std::vector<uint32_t> read(frames->size());
    // Reading the first frame type to its end passes over the second's records, and the second
    // must still deliver both of its own.
    for (std::size_t index = 0; index < frames->size(); ++index) {
      int32_t number = 0;
      while ((*frames)[index]->ReadNextFrame(number) == 1) {
        // Counted before the comparison, because samples are numbered from 1.
        ++read[index];
        if (index == 0) {
          EXPECT_EQ(main_values(buffers[0].data()), main_expected_values(read[index]));
        }
      }
    }
    EXPECT_EQ(read, (std::vector<uint32_t>{3, 2}));
    file.Close();
  }
}

TEST_F(CallSequences, PlexmoorWalksEveryLogicalFileThroughItsFilter) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    Rp66File file;
    ASSERT_EQ(
        file.Open(
            fixture_path(version, {{1, "FIRST"}, {2, "SECOND", 4, 1}, {3, "THIRD", 1, 0}}).c_str(),
            Rp66File::Read, "", 0, nullptr),
        1);
    // The list ends with a null pointer.
    const char* const types[] = {"ORIGIN", "TOOL", "FRAME", "CHANNEL", nullptr};
    std::vector<std::pair<int32_t, std::size_t>> walked;
    do {
      // The filter is set before ReadSets on every pass, for each logical file anew.
      file.FilterForSets(types);
      file.ReadSets();
      Rp66File::SetInfoList sets;
      file.GetSetDescs(sets);
      // Four types are named but three sets come back: a type without a set in the file adds
      // nothing.
      EXPECT_EQ(sets.size(), 3u);
      file.ReadChannelObjects();
      Rp66File::FrameList* frames = file.ReadFrameObjects();
      std::size_t frames_read = 0;
      const std::vector<std::vector<char>> buffers = api_test::set_up_frames(*frames, 1);
      int32_t number = 0;
      while ((*frames)[0]->ReadWhateverNextFrame(number) != nullptr) ++frames_read;
      walked.emplace_back(file.GetFileNumber(), frames_read);
    } while (file.NextLogicalFile() == 1);
    // The walk counts frames of both types: 3 + 2 in the first file, 4 + 1 in the second, 1 + 0 in
    // the third.
    EXPECT_EQ(walked, (std::vector<std::pair<int32_t, std::size_t>>{{1, 5}, {2, 5}, {3, 1}}));
  }
}

class PlexmoorRebuild : public api_test::ApiTest {
 protected:
  // plexmoor's rebuild of every logical file of the input into the output:
  // the static data cloned under the file id AB, MAIN alone written.
  void rebuild(const std::string& in, const std::string& out) {
    Rp66File input;
    // A failed ASSERT leaves only this helper, not the test that called it, which would go on to
    // open the output.
    ASSERT_EQ(input.Open(in.c_str(), Rp66File::Read, "", 0, nullptr), 1);
    Rp66File output;
    ASSERT_EQ(output.OpenStorageSet(out.c_str(), Rp66File::Write, &input), 1);
    int32_t sequence = 1;
    do {
      // Sets, channels and frames of the input are read before the clone, which copies from what
      // the input has loaded.
      input.ReadSets();
      input.ReadChannelObjects();
      Rp66File::FrameList* reads = input.ReadFrameObjects();
      ASSERT_EQ(output.OpenFile("AB", sequence, &input), 1);
      Rp66File::ChannelList* channels = nullptr;
      Rp66File::FrameList* writes = nullptr;
      output.CloneStaticData(input, channels, writes);
      EXPECT_EQ(channels->size(), 6u);
      // These buffers must outlive the write loop, because MAIN is written straight from them.
      const std::vector<std::vector<char>> buffers = api_test::set_up_frames(*reads, 1);
      ASSERT_EQ(writes->size(), 2u);
      Rp66Frame* main = (*writes)[0];
      // The write channels take their places from the read frame's buffer, so each frame can be
      // written from there without repacking its values.
      EXPECT_EQ(main->SetupWriteChannelsFromReadBuffer(main->GetChannels(), (*reads)[0]), 1);
      // Deleted before WriteStaticData, so that the FRAME set written names MAIN alone. Its
      // channels stay: the read-back still finds six.
      output.Delete((*writes)[1]);
      output.SetSequenceNumber(sequence);
      output.WriteStaticData();
      int32_t number = 0;
      while (Rp66Frame* frame = (*reads)[0]->ReadWhateverNextFrame(number)) {
        // ReadWhateverNextFrame returns frames of either type, even when asked through MAIN. Of
        // the first file's five, two are skipped and three written.
        if (frame != (*reads)[0]) continue;
        main->SetUserBuffer(frame->GetUserBuffer());
        EXPECT_EQ(main->WriteNextFrame(), 1) << number;
      }
      // Each output logical file is closed before the next pass opens another with the following
      // sequence number.
      output.CloseFile();
      ++sequence;
    } while (input.NextLogicalFile() == 1);
    output.Close();
  }
};

TEST_F(PlexmoorRebuild, RebuiltFilesReadBackWithTheirSetsChannelsAndFrames) {
  const std::vector<FileSpec> files{{1, "FIRST"}, {2, "SECOND", 4, 1}};
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    const std::string out =
        version == 1 ? path_of("rebuilt.dlis") : "sim:" + path_of("rebuilt.tap");
    rebuild(fixture_path(version, files), out);

    Rp66File file;
    ASSERT_EQ(file.Open(out.c_str(), Rp66File::Read, "", 0, nullptr), 1);
    for (const FileSpec& spec : files) {
      SCOPED_TRACE(spec.id);
      EXPECT_EQ(file.GetFileNumber(), static_cast<int32_t>(spec.sequence));
      std::string id;
      file.GetFileId(id);
      EXPECT_EQ(id.substr(0, 2), "AB");
      file.ReadSets();
      std::vector<std::string> names;
      file.GetObjectNames("FRAME", names);
      EXPECT_EQ(names, std::vector<std::string>{"MAIN"});
      file.GetObjectNames("CHANNEL", names);
      // All six channels were cloned, including those the remaining frame does not use.
      EXPECT_EQ(names.size(), 6u);
      Rp66File::ParamList params;
      file.ReadAllParams(params);
      EXPECT_EQ(params.size(), 6u);
      file.ReadChannelObjects();
      Rp66File::FrameList* frames = file.ReadFrameObjects();
      ASSERT_EQ(frames->size(), 1u);
      int32_t size = 0;
      (*frames)[0]->SetupReadChannels(size, nullptr, 1);
      // SetupReadChannels reports the size first; the buffer is then made to fit and handed to the
      // frame before any read.
      std::vector<char> buffer(static_cast<std::size_t>(size));
      (*frames)[0]->SetUserBuffer(buffer.data());
      int32_t number = 0;
      uint32_t k = 0;
      while ((*frames)[0]->ReadNextFrame(number) == 1) {
        ++k;
        // Frame numbers in the rebuilt file run from 1 without gaps, although frames of the other
        // type were dropped between them.
        EXPECT_EQ(number, static_cast<int32_t>(k));
        EXPECT_EQ(main_values(buffer.data()), main_expected_values(k));
      }
      EXPECT_EQ(k, spec.main_frames);
      // Compares addresses to find the last spec: past it there is no further logical file, and
      // the ASSERT would fail.
      if (&spec != &files.back()) {
        ASSERT_EQ(file.NextLogicalFile(), 1);
      }
    }

    // Closed before the same output is opened again through a session of the lower layer.
    file.Close();

    // The ORIGIN's FILE-ID of ten characters became AB and eight blanks.
    new_session();
    if (version == 1) {
      open_storage_set(out, kReadShared);
    } else {
      open_storage_set(out, kReadShared, "TAPE");
    }
    r66_LogicalFile* first = session_->OpenNextLogicalFile();
    ASSERT_NE(first, nullptr);
    // The logical file has to be read before its defining origin can be asked for.
    first->Read(0);
    ASSERT_NE(first->GetDefiningOriginObject(), nullptr);
    EXPECT_STREQ(first->GetDefiningOriginObject()->GetASCII("FILE-ID"), "AB        ");
  }
}

}  // namespace
}  // namespace framesrv
