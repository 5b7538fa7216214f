// A LIS storage set of two reels on tape images: the second reel opened on
// the same LU continues the first (OPENSU, LSCONT), so both reel headers
// stand in the RHR set and the file that goes on across the reels is read
// to its trailer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::Bytes;
using test::header_objects;
namespace lis = testsupport::lis;

class LisReelSetTest : public test::LisTest {
 protected:
  // The blocks of a unit recorded on a new tape image; its device name.
  std::string recorded(const std::string& name, const lis::LisFile& unit) {
    const std::string path = (folder.path() / name).string();
    platform::SimTape tape(path);
    EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const testsupport::Block& b : unit.blocks()) {
      EXPECT_TRUE((b.mark ? tape.write_file_marks(1) : tape.write_block(b.data)).ok());
    }
    tape.close();
    return "sim:" + path;
  }

  void open_unit(int32_t lu, const std::string& device) {
    std::array<int32_t, 6> parameters = test::reading_parameters();
    int32_t format = 0;
    int32_t status = -1;
    OPENSU(lu, parameters.data(), device, "", format, status);
    EXPECT_EQ(format, 1);
    EXPECT_EQ(status, 0);
  }
};

TEST_F(LisReelSetTest, TheSecondReelContinuesTheFirst) {
  // Reel 1: the file begins; reel 2: it goes on and ends.
  lis::LisFile first;
  first.record(lis::kReelHeaderType, test::reel_tape("REEL01", "01"))
      .record(lis::kTapeHeaderType, test::reel_tape("TAPE01", "01", "", "97/02/01"))
      .record(lis::kFileHeaderType, test::file_header("MAIN  .001"))
      .record(lis::kNormalDataType, Bytes(24, 1))
      .record(lis::kReelTrailerType, test::reel_tape("REEL01", "01", "REEL02"))
      .mark()
      .mark();
  lis::LisFile second;
  second.record(lis::kReelHeaderType, test::reel_tape("REEL02", "02", "REEL01"))
      .record(lis::kFileHeaderType, test::file_header("MAIN  .001"))
      .record(lis::kNormalDataType, Bytes(24, 2))
      .record(lis::kFileTrailerType, test::file_header("MAIN  .001"))
      .mark()
      .record(lis::kTapeTrailerType, test::reel_tape("TAPE01", "01", "", "97/02/01"))
      .record(lis::kReelTrailerType, test::reel_tape("REEL02", "02"))
      .mark()
      .mark();
  const std::string reel1 = recorded("reel1.tape", first);
  const std::string reel2 = recorded("reel2.tape", second);

  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, 0, status);
  open_unit(lu, reel1);
  EXPECT_EQ(lu_row(lu)->suSequence, 1);
  int32_t opened = -1;
  const int32_t file = open_next(lu, &opened);
  EXPECT_EQ(opened, 0);
  int32_t last = 0;
  RDFILE(file, lu, 2, last, status);
  EXPECT_EQ(status, 0);
  CLSFIL(lu, status);
  CLSSU(lu, 0, status);

  open_unit(lu, reel2);
  EXPECT_EQ(lu_row(lu)->suSequence, 2);
  const int32_t pseudo = header_file(lu);
  EXPECT_EQ(header_objects(pseudo, "RHR"),
            (std::vector<std::string>{
                "SNAM=SERVIC;DATE=97/03/05;ODAT=ORIG;RNAM=REEL01;RCON=01;PNAM=;NNAM=REEL02;"
                "CMNT=A COMMENT;",
                "SNAM=SERVIC;DATE=97/03/05;ODAT=ORIG;RNAM=REEL02;RCON=02;PNAM=REEL01;NNAM=;"
                "CMNT=A COMMENT;"}));
  // The file goes on: its header again as a second FHR object, then its
  // data and trailer.
  RDFILE(file, lu, 2, last, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(header_objects(file, "FHR").size(), 2u);
  EXPECT_EQ(header_objects(file, "FTR").size(), 1u);
  CLSFIL(lu, status);
  EXPECT_EQ(header_objects(file, "TTR").size(), 1u);
  EXPECT_EQ(header_objects(pseudo, "RHR").size(), 2u);
  test::expect_store_whole();
  CLSSU(lu, 0, status);
  RETDLU(lu, status);
  EXPECT_EQ(store_state().first_lu, -1);
}

}  // namespace
}  // namespace wellio
