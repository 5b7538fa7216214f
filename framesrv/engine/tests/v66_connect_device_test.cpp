// The CONNECT driver on pipes and files the caller opened.

#include "framesrv/engine/v66_connect_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/device_test_support.h"

namespace framesrv {
namespace {

using test::joined;
using test::read_all;
using test::thrown_id;
using testsupport::Bytes;

// Both helpers stop short of Open, so each test can check what SetAccess refuses and what only
// Open refuses.
class ConnectDevice : public test::DeviceTest {
 protected:
  // A pipe holding the bytes, its writing end closed: the reading end as a
  // stream.
  static FILE* pipe_holding(const Bytes& bytes) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // The whole unit goes in before anything reads, so it has to fit the pipe's buffer; a larger
    // one would block here for good.
    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // With this end still open, a read past the last byte would wait instead of reporting the end
    // of the data.
    close(ends[1]);
    // The stream takes over the descriptor, so closing the stream closes both.
    return fdopen(ends[0], "rb");
  }

  std::unique_ptr<v66_ConnectDevice> device(FILE* stream, int32_t mode, const char* name = "") {
    auto d = std::make_unique<v66_ConnectDevice>(&parent_);
    // This record is gone once the helper returns, so the tests rely on the device not needing it
    // after SetAccess.
    const v66_DeviceAccess access = test::access_record(name, "CONNECT", mode, stream);
    d->SetAccess(&access);
    return d;
  }
};

// Locked reading passes SetAccess and is refused only by Open. The empty name is replaced before
// that, so the message can still say which unit it means.
TEST_F(ConnectDevice, AStreamWithoutANameIsAnonymous) {
  FILE* stream = pipe_holding(test::v1_unit().bytes());
  std::unique_ptr<v66_ConnectDevice> locked = device(stream, kReadLocked);
  v66_DeviceAccess access;
  locked->GetAccess(&access);
  EXPECT_STREQ(access.name, "<Anonymous stream>");
  EXPECT_EQ(thrown_id([&] { locked->Open(); }), V66::OpenMode);
  EXPECT_EQ(parent_.messages().back().text,
            "Invalid access mode \"Read only, locked\" for storage unit \"<Anonymous stream>\".");
  // Open failed and no Close follows, so the test closes the stream itself.
  std::fclose(stream);
}

TEST_F(ConnectDevice, RefusesStreamsThatCannotServeTheMode) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  FILE* reading = fdopen(ends[0], "rb");
  FILE* writing = fdopen(ends[1], "wb");
  struct Case {
    const char* what;
    v66_DeviceAccess access;
    uint32_t id;
  };
  // The mode has to fit the direction the stream was opened in. A missing stream gives the no-name
  // id even though the name "P" is set, and the driver type is compared with regard to case.
  const Case cases[] = {
      {"reading a stream open for writing",
       test::access_record("P", "CONNECT", kReadShared, writing), V66::DeviceAccessMode},
      {"writing a stream open for reading",
       test::access_record("P", "CONNECT", kWriteNewShared, reading), V66::DeviceAccessMode},
      {"no stream", test::access_record("P", "CONNECT", kReadShared), V66::DeviceAccessNoName},
      {"locked writing", test::access_record("P", "CONNECT", kWriteNewLocked, writing),
       V66::DeviceAccessMode},
      {"update", test::access_record("P", "CONNECT", kReadWriteExistingShared, reading),
       V66::DeviceAccessMode},
      {"another driver's type", test::access_record("P", "connect", kReadShared, reading),
       V66::DeviceAccessType},
  };
  for (const Case& c : cases) {
    // A new device for each case keeps one refusal from affecting the next.
    v66_ConnectDevice connect(&parent_);
    EXPECT_EQ(thrown_id([&] { connect.SetAccess(&c.access); }), c.id) << c.what;
  }
  // Messages pile up in parent_ over the loop, so index 0 belongs to the first case.
  EXPECT_EQ(parent_.messages()[0].text,
            "Invalid access mode \"Read only, share reading\" for storage unit \"P\".");
  std::fclose(reading);
  std::fclose(writing);
}

TEST_F(ConnectDevice, ReadsAUnitFromAPipeWithItsWholeLabel) {
  using namespace testsupport;
  const std::vector<Block> blocks = test::v1_unit().blocks();
  // The first block holds the label; the rest is what Read should deliver once Open has consumed
  // the label.
  const std::vector<Block> records(blocks.begin() + 1, blocks.end());
  std::unique_ptr<v66_ConnectDevice> connect =
      device(pipe_holding(unencapsulated(blocks)), kReadShared, "pipe");
  // Detection read 33 bytes; the label read gets them again and the rest.
  EXPECT_EQ(connect->Open(), 1);
  v66_StorageUnitLabel label;
  connect->GetSUL(&label);
  EXPECT_EQ(label.sequenceNumber, 1);
  EXPECT_STREQ(label.storageSetId, "FIXTURE SET");
  EXPECT_EQ(read_all(*connect), unencapsulated(records));
  connect->Close();
  EXPECT_TRUE(parent_.messages().empty());
}

// A pipe cannot seek back, so the bytes detection consumed have to be kept and served first. The
// second unit has 4 + 16 = 20 bytes, fewer than the 33 asked for.
TEST_F(ConnectDevice, AUnitWithoutALabelIsReadFromItsFirstByte) {
  // The second unit is shorter than what detection asks for: only the bytes
  // that came are handed out again.
  for (const Bytes& data :
       {joined({test::v2_visible_record(40), test::v2_visible_record(10, 0x55)}),
        joined({testsupport::from_hex("00 14 FF 01"), Bytes(16, 0x66)})}) {
    std::unique_ptr<v66_ConnectDevice> connect = device(pipe_holding(data), kReadShared);
    EXPECT_EQ(connect->Open(), 1);
    EXPECT_EQ(connect->IsLabelKnown(), 0);
    EXPECT_EQ(read_all(*connect), data);
  }
}

TEST_F(ConnectDevice, SkipsForwardByReadingAndNeverBack) {
  using namespace testsupport;
  const Bytes data = joined({dlis::storage_unit_label(), Bytes(100, 1), Bytes(100, 2)});
  std::unique_ptr<v66_ConnectDevice> connect = device(pipe_holding(data), kReadShared);
  connect->Open();
  uint64_t moved = 0;
  // Open took the 80-byte label, which leaves 200 bytes. Skipping 150 passes all the ones and half
  // of the twos.
  EXPECT_EQ(connect->Skip(kSkipForward, 150, &moved), 1);
  EXPECT_EQ(moved, 150u);
  uint8_t got[60];
  // Only 50 bytes are left, so a request for 60 comes back short.
  EXPECT_EQ(connect->Read(got, 60), 50u);
  EXPECT_EQ(Bytes(got, got + 50), Bytes(50, 2));
  // Skipping back throws, while Rewind and GetPosition merely answer 0.
  EXPECT_EQ(thrown_id([&] { connect->Skip(kSkipBackward, 10, &moved); }), V66::DeviceAccessMode);
  EXPECT_EQ(connect->Rewind(), 0);
  int64_t position[3];
  EXPECT_EQ(connect->GetPosition(position), 0);
}

TEST_F(ConnectDevice, WritesANewUnitAndClosesTheCallersStream) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  FILE* writing = fdopen(ends[1], "wb");
  std::unique_ptr<v66_ConnectDevice> connect = device(writing, kWriteNewShared, "out");
  const v66_StorageUnitLabel label = test::label_record(1, 2, 0, kRecord, 2048, "STREAMED");
  // The label is set before Open and comes out ahead of the data.
  connect->PutSUL(&label);
  EXPECT_EQ(connect->Open(), 1);
  const Bytes data(300, 9);
  EXPECT_EQ(connect->Write(data.data(), 300), 300u);
  connect->Close();
  // fcntl fails on a closed descriptor, which shows that Close closed the caller's stream; the
  // test must not close it again.
  EXPECT_EQ(fcntl(ends[1], F_GETFD), -1);
  Bytes back(1000);
  const ssize_t got = read(ends[0], back.data(), back.size());
  close(ends[0]);
  // 80 bytes of label and 300 of data. The buffer holds 1000, so surplus output would show up
  // here.
  ASSERT_EQ(got, 380);
  back.resize(380);
  EXPECT_EQ(back,
            joined({testsupport::dlis::storage_unit_label(2, "V1.00", "RECORD", 2048, "STREAMED"),
                    data}));
}

TEST_F(ConnectDevice, AFailedReadIsAReadErrorNotTheEnd) {
  // A folder opens as a stream, but reading it fails.
  testsupport::TempFolder folder;
  FILE* stream = std::fopen(folder.path().c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  std::unique_ptr<v66_ConnectDevice> connect = device(stream, kReadShared, "folder");
  // Detection already reads during Open, so the failure surfaces there. Mistaken for the end of
  // the data, it would look like an empty unit.
  EXPECT_EQ(thrown_id([&] { connect->Open(); }), V66::ReadError);
  EXPECT_EQ(parent_.messages().back().text,
            "While reading storage unit \"folder\", encountered error, \"Is a directory\".");
  connect->Close();
}

}  // namespace
}  // namespace framesrv
