/*
 * Follows a stream string through a set of destinations to the bytes on disk. Opening gives the
 * caller the set, a stream borrows it by plain pointer while flushes send its pending bytes out,
 * and closing takes the set over. Flushes therefore come before the close, and the stream's
 * pointer must not be used after it.
 */
#include "dlispeek/op_qvf/out_channel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dlispeek/op_qvf/tests/op_qvf_setup.h"

namespace op_qvf_test {
namespace {

// Puts the text into the record's buffer as the pending bytes.
void gather(qvf_ChannelStream& stream, std::string_view text) {
  // The text must fit the buffer. It lands at the start, so bytes still pending from an earlier
  // call have to be flushed first.
  std::memcpy(stream.buffer, text.data(), text.size());
  stream.pending = static_cast<int32_t>(text.size());
}

TEST_F(OpQvfTest, DiskFilesAreWrittenInTheReverseOfTheirOrder) {
  const std::string first = in_folder("first.qvf");
  const std::string second = in_folder("second.qvf");
  std::unique_ptr<QvfDestinationSet> set = qvf_OpenOutChannel(first + "\n" + second);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->destinations.size(), 2U);
  // The last line of the string comes first, both in the set and in the order of opening that the
  // output shows.
  EXPECT_EQ(set->destinations[0]->name(), second);
  EXPECT_EQ(set->destinations[1]->name(), first);
  for (const auto& destination : set->destinations) {
    EXPECT_EQ(destination->kind(), kQvfDiskFile);
    EXPECT_GE(destination->handle(), 0);
    EXPECT_TRUE(std::filesystem::exists(destination->name() + "_smf")) << "being written";
  }
  EXPECT_EQ(output.text(), " Opened disk file " + second + ".\n Opened disk file " + first + ".\n");

  qvf_ChannelStream stream;
  stream.destinations = set.get();
  gather(stream, "%PDF-1.4\n");
  qvf_FlushOutChannel(stream);
  // With the count back at 0 the next text starts the buffer afresh, while the file goes on after
  // its first 9 bytes.
  EXPECT_EQ(stream.pending, 0);
  gather(stream, "more");
  qvf_FlushOutChannel(stream);
  qvf_CloseOutChannel(std::move(set));
  for (const std::string& path : {first, second}) {
    EXPECT_EQ(text_of(path), "%PDF-1.4\nmore");
    EXPECT_FALSE(std::filesystem::exists(path + "_smf")) << "done";
  }
}

TEST_F(OpQvfTest, TheStreamStringNamesOneDestinationALine) {
  struct Case {
    std::string stream;
    std::vector<std::string> names;  // in set order
    std::vector<int32_t> kinds;
  };
  const std::string a = in_folder("a.qvf");
  const std::string b = in_folder("b.qvf");
  // A newline at the end adds no destination, but an empty line between two names adds one with an
  // empty name. The "$" selects a pipe and is not kept in its name.
  const Case cases[] = {
      {a + "\n", {a}, {kQvfDiskFile}},
      {a + "\n\n" + b, {b, "", a}, {kQvfDiskFile, kQvfDiskFile, kQvfDiskFile}},
      {"$" + in_folder("pipe") + "\n" + a, {a, in_folder("pipe")}, {kQvfDiskFile, kQvfNamedPipe}},
  };
  // No reader ever comes for the pipe and this fixture leaves the clock alone, so a zero pause
  // lets the attempts run out without a wait. The old pause is put back at the end.
  const auto pause = qvf_SetPipeConnectPause(std::chrono::milliseconds(0));
  for (const Case& c : cases) {
    std::unique_ptr<QvfDestinationSet> set = qvf_OpenOutChannel(c.stream);
    ASSERT_NE(set, nullptr) << c.stream;
    std::vector<std::string> names;
    std::vector<int32_t> kinds;
    for (const auto& destination : set->destinations) {
      names.push_back(destination->name());
      kinds.push_back(destination->kind());
    }
    EXPECT_EQ(names, c.names) << c.stream;
    EXPECT_EQ(kinds, c.kinds) << c.stream;
    qvf_CloseOutChannel(std::move(set));
  }
  qvf_SetPipeConnectPause(pause);
}

TEST_F(OpQvfTest, AnEmptyStreamStringNamesNoDestination) {
  EXPECT_EQ(qvf_OpenOutChannel(""), nullptr);
  EXPECT_EQ(output.text(), "PIPE ERROR : Parsing of Stream string failed in qvf_OpenOutChannel.\n");
}

TEST_F(OpQvfTest, ASetNeedsAtLeastOneDestination) {
  EXPECT_EQ(qvf_CreateDestObject(0), nullptr);
  EXPECT_EQ(output.text(), "DPS ERROR% Number of destinations can not be 0\n");
  EXPECT_EQ(qvf_CreateDestObject(-1), nullptr);
  // The capture accumulates, so the text for 0 still stands before the different one for -1.
  EXPECT_EQ(output.text(), "DPS ERROR% Number of destinations can not be 0\n"
                           "PIPE ERROR : utl_AllocBlock failed in qvf_CreateDestObject.\n");
  const std::unique_ptr<QvfDestinationSet> set = qvf_CreateDestObject(3);
  ASSERT_NE(set, nullptr);
  // The count does not fill the set; destinations are added afterwards.
  EXPECT_TRUE(set->destinations.empty());
}

TEST_F(OpQvfTest, AFlushWithNothingPendingWritesNothing) {
  const std::string path = in_folder("empty.qvf");
  std::unique_ptr<QvfDestinationSet> set = qvf_OpenOutChannel(path);
  ASSERT_NE(set, nullptr);
  qvf_ChannelStream stream;
  stream.destinations = set.get();
  // Bytes in the buffer do not count while `pending` is 0, so these must not reach the file.
  std::memcpy(stream.buffer, "stale", 5);
  qvf_FlushOutChannel(stream);
  // A negative count is taken as nothing pending and is reset to 0.
  stream.pending = -4;
  qvf_FlushOutChannel(stream);
  EXPECT_EQ(stream.pending, 0);
  // A count beyond the buffer writes the buffer and no byte after it.
  stream.pending = 100000;
  qvf_FlushOutChannel(stream);
  qvf_CloseOutChannel(std::move(set));
  // Exactly one buffer's length proves two things: the first two flushes wrote nothing, and the
  // count of 100000 was cut to the buffer.
  EXPECT_EQ(std::filesystem::file_size(path), kQvfChannelBufferSize);
}

TEST_F(OpQvfTest, ADestinationThatFailedStaysInTheSetAndFailsToClose) {
  const std::string good = in_folder("good.qvf");
  const std::string bad = in_folder("missing/bad.qvf");
  std::unique_ptr<QvfDestinationSet> set = qvf_OpenOutChannel(bad + "\n" + good);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->destinations.size(), 2U);
  // The order is reversed, so the bad name given first stands at index 1; -1 marks it as not open.
  EXPECT_EQ(set->destinations[1]->handle(), -1);
  EXPECT_FALSE(std::filesystem::exists(bad + "_smf")) << "no reader waits for a file never made";
  qvf_ChannelStream stream;
  stream.destinations = set.get();
  gather(stream, "bytes");
  qvf_FlushOutChannel(stream);
  qvf_CloseOutChannel(std::move(set));
  // The failed destination does not keep the flush from the good one. The output names its failure
  // at open and at close, with no line for the flush between.
  EXPECT_EQ(text_of(good), "bytes");
  EXPECT_EQ(output.text(), " Opened disk file " + good + ".\nGEN ERROR: Unable to open disk file " +
                               bad + "\nPIPE ERROR :  failed to close object.\n");
}

}  // namespace
}  // namespace op_qvf_test
