// The layer on wellio's shared library, as the program links it: every
// routine it calls is one the library exports.

#include <gtest/gtest.h>

#include "dlispeek/op_dlis/frame_scan.h"
#include "dlispeek/op_dlis/static_writer.h"
#include "dlispeek/op_dlis/tests/model_inputs.h"
#include "dlispeek/op_dlis/value_conversions.h"

namespace odl_test {
namespace {

// Takes one small input storage set through a scan, unit normalisation, direction, date text, unit
// conversion and frame binding, then opens an output set and writes its header, an origin and the
// channel and frame templates. A few results are checked; the other calls have only to link and
// come back. The input set stays open until the last line, after the output calls.
class WellioLibraryTest : public OdlTest {};

TEST_F(WellioLibraryTest, AnInputListedAndAnOutputWritten) {
  odl_StorageSet_t* set = built(dlis_unit({rich_file()}));
  odl_LogicalFile_t* file = file_at(set, 0);
  const uint8_t stop = 0;
  int32_t errors = -1, outcome = -1;
  dlu_ScanStep(file, &stop, &errors, &outcome);
  EXPECT_EQ(outcome, kOdlScanEndOfSet);
  // All four flags are on, so recorded units, wanted units, the gauge spellings and the version
  // test are all gone through.
  odl_NormaliseFileUnits(file, true, true, true, true);
  EXPECT_EQ(odl_ComputeDirection(set), -1.0);
  char* date = nullptr;
  odl_TimeText(&date, "CREATION-TIME", file->context, 1);
  // The date text is the caller's heap text, so it is given back here.
  platform::utl_Free_(date, 1, __FILE__, __LINE__);
  double factor = 0, offset = 0;
  uint8_t reciprocal = 0;
  EXPECT_TRUE(odl_UnitConversion("m", "ft", &factor, &offset, &reciprocal));
  odl_BindFrame(set, frame_at(origin_at(file, 0), 0));
  odl_BindFrameTranslated(set, file->context, file->context, frame_at(origin_at(file, 0), 0));

  odl_StorageSet_t* out = kept(new_set((folder.path() / "out.dlis").string()));
  file_at(out, 0)->file_identifier = platform::utl_Save_("OUT", __FILE__, __LINE__);
  ASSERT_EQ(odl_OpenOutputStorageSet(out, "OUT"), 0);
  odl_WriteFileHeader(out);
  int32_t file_set_number = 1;
  const int32_t context = file_at(out, 0)->context;
  EXPECT_GE(
      odl_WriteOrigin(context, "", 1, "", "", "", "", "", 0, 0, "", "", "", "", &file_set_number),
      0);
  int32_t status = 0;
  odl_CreateChannelTemplate(context, &status);
  odl_CreateFrameTemplate(context, &status);
  EXPECT_FALSE(odl_DismountTape("disk.dlis"));
  odl_CloseInputFile(set, false);
}

}  // namespace
}  // namespace odl_test
