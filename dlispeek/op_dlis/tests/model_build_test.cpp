#include "dlispeek/op_dlis/model_build.h"

#include <gtest/gtest.h>

#include "dlispeek/op_dlis/frame_scan.h"
#include "dlispeek/op_dlis/tests/model_inputs.h"

namespace odl_test {
namespace {

class ModelBuildTest : public OdlTest {};

TEST_F(ModelBuildTest, Smoke) {
  odl_StorageSet_t* set = built(dlis_unit({two_channel_file({{100, 1}, {99.5, 2}})}));
  odl_LogicalFile_t* file = file_at(set, 0);
  ASSERT_NE(file->origins, nullptr);
  odl_Origin_t* o = origin_at(file, 0);
  ASSERT_NE(o, nullptr);
  std::printf("origin %d id %s time '%s' company %s\n", o->origin, shown(o->file_identifier).c_str(),
              shown(o->creation_time).c_str(), shown(o->company).c_str());
  odl_Frame_t* f = frame_at(o, 0);
  ASSERT_NE(f, nullptr);
  std::printf("frame %s ftid %d dir %s sp %f units '%s' first %f\n", shown(f->name).c_str(), f->frame_type,
              shown(f->direction).c_str(), f->spacing, shown(f->spacing_units).c_str(), f->first_index);
  for (int i = 0; i < platform::yx_LengthList(f->channels); ++i) {
    odl_Channel_t* c = channel_at(f, i);
    std::printf(" ch %s def %d code %d units %s slot %d mpo %d\n", shown(c->name).c_str(), c->defined,
                c->representation_code, shown(c->units).c_str(), c->slot, c->measure_point_offset);
  }
  uint8_t stop = 0;
  int32_t errors = 0, status = 0;
  EXPECT_TRUE(ODL_ScanFrames(file, &stop, &errors, &status));
  std::printf("scan errors %d status %x first %f last %f\n", errors, status, f->first_index, f->last_index);
  std::string out = output.text();
  std::printf("OUT:\n%s\n", out.c_str());
}

}  // namespace
}  // namespace odl_test
