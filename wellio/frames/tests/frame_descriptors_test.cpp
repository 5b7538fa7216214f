// Frame descriptors: FTIDs, the LU and FTID checks, the descriptor list,
// and giving descriptors and maps back (per LU, per file, alone, the map
// alone) without leaving a frame block in the pool.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/dlis_frame_descriptors.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/store_clearing.h"

namespace wellio {
namespace {

using test::descriptors_of;

// Three FRAME objects over two channels.
test::DlisUnitSpec three_frames() {
  // F1 lists DEPT before GR, which makes GR its slot 2; the slot checks below rest on that order.
  // There are no frame records, because these tests work on descriptors and maps and decode no
  // data.
  return {.channels = {{.name = {1, 0, "DEPT"}}, {.name = {1, 0, "GR"}}},
          .frames = {{.name = {1, 0, "F1"}, .channels = {{1, 0, "DEPT"}, {1, 0, "GR"}}},
                     {.name = {1, 0, "F2"}, .channels = {{1, 0, "GR"}}},
                     {.name = {1, 0, "F3"}, .channels = {{1, 0, "DEPT"}}}}};
}

class FrameDescriptorsTest : public test::FrameTest {
 protected:
  // Frame types named and their maps built: what a reader holds.
  static void name_and_map(int32_t lu, std::initializer_list<std::string_view> frames) {
    // An ASSERT here leaves just this helper, not the test that called it, so the test goes on
    // with fewer frame types than it asked for. Map building may end with a severity of up to 2
    // and still count as done.
    for (const std::string_view name : frames) {
      int32_t status = -1;
      const int32_t ftid = ftid_of(lu, name, &status);
      ASSERT_GT(ftid, 0) << name << " " << status;
      FMBFMP(lu, ftid, status);
      ASSERT_LE(severity_of(status), 2) << name;
    }
  }
};

TEST_F(FrameDescriptorsTest, FrameTypesAreNumberedAsTheyAreFirstNamed) {
  const int32_t lu = read_unit(three_frames());
  // Numbers follow the order of asking. F3 is not asked for and so has no descriptor, which is why
  // the list below holds two entries for three FRAME objects.
  EXPECT_EQ(ftid_of(lu, "F1"), 1);
  EXPECT_EQ(ftid_of(lu, "F2"), 2);
  int32_t status = -1;
  // Asking again finds the existing descriptor and takes no new number, so the counter still
  // stands at 2 at the end.
  EXPECT_EQ(ftid_of(lu, "F1", &status), 1);
  EXPECT_EQ(status, 0);
  const std::vector<int32_t> list = descriptors_of(lu);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(frame_word(list[0], fd_words::kFtid), 2) << "newest first";
  EXPECT_EQ(at(test::lu_descriptor_of(lu), lu_words::kFrameTypeCounter), 2);
}

TEST_F(FrameDescriptorsTest, AFileReadAgainGetsHigherFrameTypeNumbers) {
  int32_t file = -1;
  const int32_t lu = read_unit(three_frames(), &file);
  // F2 is the second FRAME object in the file but the first one named, so it gets 1.
  EXPECT_EQ(ftid_of(lu, "F2"), 1);
  // Clearing the file from the store drops its descriptors (FMDEFF).
  int32_t status = -1;
  CLRFIL(file, status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(descriptors_of(lu).empty());

  // The unit is rewound and the same file read into a new context block. The FTID counter is kept
  // in the LU's descriptor, not with the file, so it goes on from 1: F2 now gets 2 and F1 gets 3.
  // An FTID held from before the clearing therefore cannot match a new frame type.
  REWSU(lu, status);
  ASSERT_EQ(status, 0);
  const int32_t again = new_context();
  int32_t sequence = 0;
  TextBuffer<65> name;
  OPNFIL(again, lu, "*", "*", sequence, name.text_arg(), status);
  int32_t last_type = 0;
  RDFILE(again, lu, 2, last_type, status);
  EXPECT_EQ(ftid_of(lu, "F2"), 2);
  EXPECT_EQ(ftid_of(lu, "F1"), 3);
}

TEST_F(FrameDescriptorsTest, BadLuNumbersAndFreeLusGiveNoFrameType) {
  struct Case {
    int32_t lu;
    int32_t code;
  };
  // 0 and 33 are refused as numbers, while 20 is an acceptable number with nothing open on it.
  for (const Case c : {Case{0, record_io_codes::kBadLuNumber}, Case{33, record_io_codes::kBadLuNumber},
                       Case{20, record_io_codes::kLuNotOpen}}) {
    SCOPED_TRACE(c.lu);
    // Two of the cases share a code, so without clearing, the second would count the first one's
    // signal as well.
    test::signalled.clear();
    int32_t status = -1;
    EXPECT_EQ(IGTFT(c.lu, 1, 0, "F1", status), -1);
    EXPECT_EQ(status, c.code);
    ASSERT_EQ(test::signals(c.code).size(), 1u);
    // The signal names SLULDP, the routine that checks the LU, although the caller used IGTFT.
    EXPECT_EQ(test::signals(c.code)[0].routine, "SLULDP");
  }
}

TEST_F(FrameDescriptorsTest, AnUnknownFrameNameGivesTheStoresStatusAndNoDescriptor) {
  const int32_t lu = read_unit(three_frames());
  int32_t status = -1;
  EXPECT_EQ(ftid_of(lu, "F9", &status), -1);
  EXPECT_EQ(status, store_codes::kObjectNotFound);
  // F1 exists with origin 1; asked for with origin 2 it is a different object and is not found.
  EXPECT_EQ(ftid_of(lu, "F1", &status, 2), -1) << "another origin";
  EXPECT_TRUE(descriptors_of(lu).empty());
  // A failed lookup uses up no number, so the next frame type found would still get 1.
  EXPECT_EQ(at(test::lu_descriptor_of(lu), lu_words::kFrameTypeCounter), 0);
}

TEST_F(FrameDescriptorsTest, FrameNamesArePatternsWhateverTheCallersWildcards) {
  const int32_t lu = read_unit(three_frames());
  // With the caller's wildcards off, F* would be a plain name that matches nothing. The lookup has
  // to put its own wildcards in force to reach F1, and restore the caller's afterwards.
  put_in_force(kNoWildcards);
  EXPECT_EQ(ftid_of(lu, "F*"), 1);
  EXPECT_EQ(wildcards_in_force().substring, kNoWildcards.substring) << "the caller's put back";
  // The pattern and the full name lead to the same FRAME object, so they share FTID 1 and one
  // descriptor.
  EXPECT_EQ(ftid_of(lu, "F1"), 1) << "the object F* found";
  EXPECT_EQ(descriptors_of(lu).size(), 1u);
}

TEST_F(FrameDescriptorsTest, AnFtidTheLuDoesNotHoldIsReported) {
  const int32_t lu = read_unit(three_frames());
  const int32_t ld = test::lu_descriptor_of(lu);
  int32_t descriptor = -1;
  int32_t status = -1;
  // FMFDP takes the LU's descriptor rather than its number, yet reports the LU number in the
  // signal. On failure the descriptor is set to 0, so callers can test for that; the -1 it started
  // with does not survive.
  FMFDP(ld, 1, descriptor, status);
  EXPECT_EQ(descriptor, 0);
  EXPECT_EQ(status, 397539);
  const std::vector<test::Signalled> reported = test::signals(frame_codes::kFrameTypeNotFound);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].routine, "FMFDP");
  EXPECT_EQ(reported[0].args, (std::vector<std::string>{std::to_string(lu), "1"}));

  const int32_t ftid = ftid_of(lu, "F1");
  FMFDP(ld, ftid, descriptor, status);
  EXPECT_EQ(descriptor, test::descriptor_of(lu, ftid));
  EXPECT_EQ(status, 0);
}

TEST_F(FrameDescriptorsTest, AFrameObjectKeepsItsDescriptor) {
  int32_t file = -1;
  const int32_t lu = read_unit(three_frames(), &file);
  const int32_t frame = new_context(file);
  ASSERT_TRUE(test::on_first_object(frame, "FRAME"));
  const int32_t ld = test::lu_descriptor_of(lu);
  int32_t made = 0;
  int32_t status = -1;
  // False with status 0 means that the object has no descriptor yet. It is an ordinary answer,
  // unlike the false with an error status at the end of this test.
  EXPECT_FALSE(SFMFDE(frame, ld, made, status));
  EXPECT_EQ(status, 0);
  SFDCRE(frame, ld, made, status);
  ASSERT_EQ(status, 0);
  int32_t again = 0;
  // The second call makes nothing. It hands back the first descriptor with a status that says so,
  // and the list stays at one entry.
  SFDCRE(frame, ld, again, status);
  EXPECT_EQ(again, made);
  EXPECT_EQ(status, frame_codes::kDescriptorExists);
  EXPECT_TRUE(test::signals(frame_codes::kDescriptorExists).empty()) << "set, not signalled";
  int32_t found = 0;
  EXPECT_TRUE(SFMFDE(frame, ld, found, status));
  EXPECT_EQ(found, made);
  EXPECT_EQ(descriptors_of(lu).size(), 1u);

  // A block on a set of another type.
  ASSERT_TRUE(test::on_first_object(frame, "CHANNEL"));
  // The same block now stands on a CHANNEL object. The descriptor found earlier is overwritten
  // with 0, so a stale one is not left with the caller. The signal gives the set type wanted,
  // FRAME, and the LU.
  EXPECT_FALSE(SFMFDE(frame, ld, found, status));
  EXPECT_EQ(found, 0);
  EXPECT_EQ(status, frame_codes::kNotOnSetType);
  ASSERT_EQ(test::signals(frame_codes::kNotOnSetType).size(), 1u);
  EXPECT_EQ(test::signals(frame_codes::kNotOnSetType)[0].args,
            (std::vector<std::string>{"FRAME", std::to_string(lu)}));
}

TEST_F(FrameDescriptorsTest, ADescriptorTakenFromTheMiddleLeavesItsNeighboursLinked) {
  const int32_t lu = read_unit(three_frames());
  // The list runs newest first, 3, 2, 1, so F2 has a neighbour on either side.
  name_and_map(lu, {"F1", "F2", "F3"});
  const int32_t first = test::descriptor_of(lu, 1);
  const int32_t third = test::descriptor_of(lu, 3);
  int32_t status = -1;
  FDDEC(lu, 2, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(descriptors_of(lu), (std::vector<int32_t>{third, first}));
  // Both directions are checked, because a list that reads right forwards could still hold a
  // previous link to the released block. The ends of the list hold 0.
  EXPECT_EQ(frame_word(third, fd_words::kNext), first);
  EXPECT_EQ(frame_word(first, fd_words::kPrevious), third);
  EXPECT_EQ(frame_word(third, fd_words::kPrevious), 0);
  EXPECT_EQ(frame_word(first, fd_words::kNext), 0);
  // The counter stood at 3 when F2 was dropped, and dropping does not turn it back.
  EXPECT_EQ(ftid_of(lu, "F2"), 4) << "FTIDs are not given again";
}

TEST_F(FrameDescriptorsTest, AMapReleasedAloneIsBuiltAgainWithTheSameSlots) {
  const int32_t lu = read_unit(three_frames());
  const int32_t ftid = ftid_of(lu, "F1");
  int32_t status = -1;
  // The lookup builds the map itself when there is none. GR is the second channel of F1, hence
  // slot 2.
  EXPECT_EQ(FMGCHN(lu, ftid, -1, -1, "GR", status), 2);
  // Releases the map and keeps the descriptor, so the FTID stays valid. The handle and the map
  // word must both go to 0: a word left behind would point into released pool space, and the next
  // lookup would not know to build again.
  FEDECO(lu, ftid, status);
  ASSERT_EQ(status, 0);
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_EQ(frame_word(d, fd_words::kMapHandle), 0);
  EXPECT_EQ(frame_word(d, fd_words::kMap), 0);
  EXPECT_EQ(FMGCHN(lu, ftid, -1, -1, "GR", status), 2);
  EXPECT_EQ(FMGCHN(lu, ftid, -1, -1, "DEPT", status), 1);
  // Two after the second build as well: the count is taken afresh and not added to the old one.
  EXPECT_EQ(frame_word(d, fd_words::kChannelCount), 2);

  test::signalled.clear();
  FEDECO(lu, 9, status);
  EXPECT_EQ(status, frame_codes::kFrameTypeNotFound);
  const std::vector<test::Signalled> reported = test::signals(frame_codes::kFrameTypeNotFound);
  // The failed lookup is signalled twice, first by FMFDP, which searched the list, then by FEDECO,
  // which called it. The order shows the inner routine reporting first.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].routine, "FMFDP");
  EXPECT_EQ(reported[1].routine, "FEDECO");
}

TEST_F(FrameDescriptorsTest, TheFirstMapEntryIsGivenWithTheMapBuilt) {
  const int32_t lu = read_unit(three_frames());
  const int32_t ftid = ftid_of(lu, "F1");
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_EQ(frame_word(d, fd_words::kMapHandle), 0) << "built on first use";
  int32_t descriptor = 0;
  int32_t map = 0;
  int32_t status = -1;
  // Gives both the descriptor and its first map entry, building the map on the way. The entry
  // returned is the one the descriptor now holds in its own map word.
  FMFEP(test::lu_descriptor_of(lu), ftid, descriptor, map, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(descriptor, d);
  EXPECT_NE(map, 0);
  EXPECT_EQ(map, frame_word(d, fd_words::kMap));
  FMFEP(test::lu_descriptor_of(lu), 7, descriptor, map, status);
  EXPECT_EQ(status, frame_codes::kFrameTypeNotFound);
  EXPECT_EQ(test::signals(frame_codes::kFrameTypeNotFound).back().routine, "FMFEP");
}

TEST_F(FrameDescriptorsTest, ReleasingAnLuWithoutFrameTypesDoesNothing) {
  // Static, so that the lambda can count without a capture.
  static int flushes = 0;
  install_frame_data_routines({.FMFLUS = [](const int32_t&, int32_t& status) {
    ++flushes;
    status = 0;
  }});
  const int32_t lu = read_unit(three_frames());
  int32_t status = -1;
  // No frame type has been named on this LU, so there is no descriptor to release and the routine
  // returns before it flushes.
  SFMDEC(test::lu_descriptor_of(lu), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(flushes, 0) << "not even the flush";
  name_and_map(lu, {"F1"});
  // The same call with one descriptor on the list flushes once and then empties the list.
  SFMDEC(test::lu_descriptor_of(lu), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(flushes, 1);
  EXPECT_TRUE(descriptors_of(lu).empty());
}

// What a frame type holds of the pool goes back whole: the pool's free
// words and the pointer values after a round are those before it (a first
// round grows the tables a round uses: context blocks, string items).
TEST_F(FrameDescriptorsTest, DroppingAnLusOrAFilesFrameTypesLeavesNoFrameBlock) {
  int32_t file = -1;
  const int32_t lu = read_unit(three_frames(), &file);
  const int32_t ld = test::lu_descriptor_of(lu);
  int32_t status = -1;
  name_and_map(lu, {"F1", "F2", "F3"});
  // Ends the warm-up round. The baselines have to be taken after it, or the growth of the lasting
  // tables would look like a leak in the rounds below.
  SFMDEC(ld, status);
  const int32_t free_before = test::pool_free_words();
  const std::size_t pointers_before = registered_pointer_values();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    name_and_map(lu, {"F1", "F2", "F3"});
    // Shows that the round really took pool words; without this the equality after the release
    // could hold for a round that did nothing.
    EXPECT_LT(test::pool_free_words(), free_before);
    // The first round releases by LU and the second by file, and both must come back to the same
    // baseline.
    if (round == 0) {
      SFMDEC(ld, status);
    } else {
      FMDEFF(file, status);
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(descriptors_of(lu).empty());
    EXPECT_EQ(test::pool_free_words(), free_before);
    EXPECT_EQ(registered_pointer_values(), pointers_before);
    EXPECT_EQ(test::pool_faults(), "");
  }
}

// Channel-update and frame-copy records, as the update and copy routines
// hang them on a descriptor and on the LU: freed with what owns them.
TEST_F(FrameDescriptorsTest, UpdateAndCopyRecordsGoWithTheirOwners) {
  int32_t file = -1;
  const int32_t lu = read_unit(three_frames(), &file);
  const int32_t ld = test::lu_descriptor_of(lu);
  int32_t status = -1;
  name_and_map(lu, {"F1"});
  // Warm-up and baseline as in the test before. It uses up FTID 1, which is why F1 is looked up as
  // 2 from here on.
  SFMDEC(ld, status);
  const int32_t free_before = test::pool_free_words();

  name_and_map(lu, {"F1"});
  const int32_t d = test::descriptor_of(lu, 2);
  const int32_t fid = frame_word(d, fd_words::kFid);
  // Makes a pool record and stores its handle in the record itself, where the releasing routine
  // can find it. The word for the handle depends on the kind of record, so the caller passes it.
  auto new_record = [](int32_t words, int32_t handle_word) {
    int32_t handle = 0;
    int32_t made = -1;
    const int32_t record = make_record(words, 0, handle, made);
    frame_word(record, handle_word) = handle;
    return record;
  };
  // Two updates and two copy records of the descriptor.
  for (int k = 0; k < 2; ++k) {
    const int32_t update = new_record(15, cu_words::kHandle);
    // Pushes onto the head of the list: the old head goes into the new record before the
    // descriptor's word is overwritten, otherwise the rest of the list would be lost.
    frame_word(update, cu_words::kNext) = frame_word(d, fd_words::kChannelUpdates);
    frame_word(d, fd_words::kChannelUpdates) = update;
    const int32_t copy = new_record(12, fc_words::kHandle);
    frame_word(copy, fc_words::kNext) = frame_word(d, fd_words::kCopyRecords);
    frame_word(d, fd_words::kCopyRecords) = copy;
  }
  // Updates of the LU waiting for their descriptors: the file's and
  // another file's.
  const int32_t others = new_record(15, cu_words::kHandle);
  // Any number other than fid will do, since releasing by file goes by this word.
  frame_word(others, cu_words::kFid) = fid + 1;
  const int32_t files = new_record(15, cu_words::kHandle);
  frame_word(files, cu_words::kFid) = fid;
  frame_word(files, cu_words::kNext) = others;
  // The file's own update heads the list with the other file's behind it, so releasing the first
  // one has to move the head word in the LU's descriptor.
  at(ld, lu_words::kPendingChannelUpdates) = files;

  FMDEFF(file, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(descriptors_of(lu).empty());
  // Releasing by file took out the record with its own fid and left the other as the new head.
  EXPECT_EQ(at(ld, lu_words::kPendingChannelUpdates), others);

  // Without descriptors the LU keeps its waiting updates; with one they go.
  SFMDEC(ld, status);
  EXPECT_EQ(at(ld, lu_words::kPendingChannelUpdates), others);
  name_and_map(lu, {"F1"});
  // Releasing the LU, unlike releasing a file, drops waiting updates whatever file they belong to,
  // but just when there is a descriptor to release. The free words then match the baseline, so all
  // six records have gone back.
  SFMDEC(ld, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(at(ld, lu_words::kPendingChannelUpdates), 0);
  EXPECT_EQ(test::pool_free_words(), free_before);
  EXPECT_EQ(test::pool_faults(), "");
}

TEST_F(FrameDescriptorsTest, ReleasingTheLuFreesEveryFrameType) {
  // Static for the same reason as the flush counter above: the lambda has no captures.
  static std::vector<int32_t> freed;
  install_frame_data_routines({.SFMFFT = [](const int32_t&, const int32_t& d, int32_t& status) {
    // The FTID is read from the descriptor inside the call, so the descriptor must still be in the
    // pool when SFMFFT runs.
    freed.push_back(frame_word(d, fd_words::kFtid));
    status = 0;
  }});
  const int32_t lu = read_unit(three_frames());
  name_and_map(lu, {"F1", "F2"});
  int32_t status = -1;
  RETDLU(lu, status);
  EXPECT_LE(severity_of(status), 1);
  // One call for each frame type, newest first, as the descriptor list is ordered.
  EXPECT_EQ(freed, (std::vector<int32_t>{2, 1}));
}

}  // namespace
}  // namespace wellio
