// The time since a file's creation: the CREATION-TIME of its defining
// ORIGIN object until the (fixed) clock's now.

#include "wellio/readwrite/elapsed_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "wellio/foundation/dates.h"
#include "wellio/readwrite/readwrite_services.h"
#include "wellio/readwrite/tests/writer_setup.h"

namespace wellio {
namespace {

namespace gdb = store_codes;

// Comes with a zero result, so only the status tells a creation time ahead of now from an age that
// is really zero.
constexpr int32_t kNegativeElapsed = 132403;

class ElapsedTimeTest : public test::OutputFileTest {
 protected:
  // Installing a null routine takes out what a test registered before the base fixture is torn
  // down, so the next test starts without it.
  void TearDown() override {
    install_file_elapsed_time(nullptr);
    OutputFileTest::TearDown();
  }
};

TEST_F(ElapsedTimeTest, WholeSecondsSinceTheCreationTime) {
  // 3725600 ms is 1 h 2 min 5.6 s. The 0.6 s is dropped before the value is converted, so DGTFET
  // also gives 3725.0 and not 3725.6.
  clock.advance(std::chrono::milliseconds(3725600));
  int32_t status = -1;
  EXPECT_EQ(IGTFET(file, "\"", status), 3725);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(DGTFET(file, "\"", status), 3725.0);
  EXPECT_EQ(status, 0);
  // 3725 s is 62.08 min, which the integer routine gives as 62. A frequency unit gives the
  // reciprocal of the seconds.
  EXPECT_DOUBLE_EQ(DGTFET(file, "min", status), 3725.0 / 60.0);
  EXPECT_EQ(IGTFET(file, "min", status), 62);
  EXPECT_DOUBLE_EQ(DGTFET(file, "Hz", status), 1.0 / 3725.0);
  // The context was not moved.
  EXPECT_EQ(test::cursor_text_of(CGTTYP, file), "FILE-HEADER");
}

TEST_F(ElapsedTimeTest, CreationTimeInTheFutureGivesZero) {
  const int32_t origin = new_context(file);
  int32_t status = -1;
  SFNSET(origin, "*", "ORIGIN", 2, status);
  SINOBJ(origin, status);
  // The clock has not been advanced here, so a creation time of 120 s lies ahead of now.
  SETIVL(origin, 120, "CREATION-TIME", 1, 1, "\"", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(IGTFET(file, "\"", status), 0);
  EXPECT_EQ(status, kNegativeElapsed);
  EXPECT_EQ(DGTFET(file, "\"", status), 0.0);
  EXPECT_EQ(status, kNegativeElapsed);
}

TEST_F(ElapsedTimeTest, FileWithoutOriginIsSignalledUnderTheRoutine) {
  const int32_t bare = new_context();
  int32_t status = -1;
  // Only a FILE-HEADER is written, so the search for the ORIGIN set fails.
  CRTFHS(bare, out, 2, "BARE", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(DGTFET(bare, "\"", status), 0.0);
  EXPECT_EQ(status, gdb::kSetNotFound);
  ASSERT_EQ(test::signals(gdb::kSetNotFound).size(), 1u);
  EXPECT_EQ(test::signals(gdb::kSetNotFound)[0].routine, "DGTFET");
  EXPECT_EQ(IGTFET(bare, "\"", status), 0);
  // The integer routine signals under its own name, as a second entry after that of DGTFET.
  EXPECT_EQ(test::signals(gdb::kSetNotFound)[1].routine, "IGTFET");
}

TEST_F(ElapsedTimeTest, CgtfetGivesTheTimeAsText) {
  register_readwrite_services();
  clock.advance(std::chrono::seconds(90));
  // The '#' filling shows that the whole field is overwritten: three characters of number and 28
  // blanks make up the 31.
  std::string text(31, '#');
  int32_t status = -1;
  CGTFET(FixedText(text), file, "\"", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text, "90." + std::string(28, ' '));
}

}  // namespace
}  // namespace wellio
