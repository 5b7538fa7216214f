#include "wellio/store/standard_set_routines.h"

#include "wellio/store/set_creation.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

constexpr int32_t kOriginRecordType = 1;

// An ORIGIN set without template and object.
void plain_origin_set(const int32_t& context, const int32_t& lu, const int32_t& row,
                      std::string_view, const int32_t&, std::string_view, std::string_view,
                      std::string_view, TextArray, const int32_t&, std::string_view, const int32_t&,
                      const int32_t&, std::string_view, std::string_view, std::string_view,
                      const int32_t&, std::string_view, std::string_view, std::string_view,
                      const int32_t&, int32_t&, int32_t& status) {
  BLDSET(context, lu, kOriginRecordType, row, store_texts::kOriginSetName, store_texts::kOriginType,
         0, status);
}

StandardSetRoutines& in_force() {
  static StandardSetRoutines routines{build_file_header_set, plain_origin_set};
  return routines;
}

}  // namespace

const StandardSetRoutines& standard_set_routines() { return in_force(); }

void install_standard_set_routines(const StandardSetRoutines& routines) {
  StandardSetRoutines& current = in_force();
  current.SCRTFH = routines.SCRTFH != nullptr ? routines.SCRTFH : build_file_header_set;
  current.SCRTDO = routines.SCRTDO != nullptr ? routines.SCRTDO : plain_origin_set;
}

}  // namespace wellio
