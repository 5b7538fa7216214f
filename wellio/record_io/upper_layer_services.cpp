#include "wellio/record_io/upper_layer_services.h"

namespace wellio {
namespace {

// The store's answers (severity 3, set without a message).
constexpr int32_t kNoNextLu = 264371;            // "NO NEXT LU IN GDB"
constexpr int32_t kLuNotFound = 264451;          // "LU NOT FOUND"
constexpr int32_t kFileNotFound = 264467;        // "FILE NOT FOUND"
constexpr int32_t kSetNotFound = 264483;         // "SET NOT FOUND"
constexpr int32_t kObjectNotFound = 264499;      // "OBJECT NOT FOUND"
constexpr int32_t kAttributeNotFound = 264515;   // "ATTRIBUTE NOT FOUND"
constexpr int32_t kLuUnpositioned = 264675;      // "LU CURSOR UNPOSITIONED"
constexpr int32_t kFileUnpositioned = 264691;    // "FILE CURSOR UNPOSITIONED"
constexpr int32_t kSetUnpositioned = 264707;     // "SET CURSOR UNPOSITIONED"
constexpr int32_t kObjectUnpositioned = 264723;  // "OBJECT CURSOR UNPOSITIONED"
// The reader's answers when it finds no reel or tape header (set, not
// signalled).
constexpr int32_t kReelNotFound = 661283;  // "LOGICAL REEL %C2 NOT FOUND LU %I1"
constexpr int32_t kTapeNotFound = 661299;  // "LOGICAL TAPE %C2 NOT FOUND LU %I1"
// The first context block a store hands out (blocks 0 and 1 are reserved).
constexpr int32_t kFirstContext = 2;

void no_store_context(const int32_t&, int32_t& context, int32_t& status) {
  context = kFirstContext;
  status = 0;
}

void nothing_to_free(const int32_t&, int32_t& status) { status = 0; }

void no_lu_in_store(const int32_t&, const int32_t&, const int32_t&, int32_t& status) {
  status = kLuNotFound;
}

void nothing_to_clear(const int32_t&, const int32_t&, int32_t& status) { status = 0; }

void no_rows(const int32_t&) {}

}  // namespace

namespace no_upper_layer {

void SINLU(const int32_t&, int32_t& status) { status = kNoNextLu; }

void SFNFIL(const int32_t&, const int32_t&, std::string_view, const int32_t&, int32_t& status) {
  status = kFileNotFound;
}

void SFNSET(const int32_t&, std::string_view, std::string_view, const int32_t&, int32_t& status) {
  status = kSetNotFound;
}

void SLSFIL(const int32_t&, int32_t& status) { status = kFileNotFound; }

void SLSOBJ(const int32_t&, int32_t& status) { status = kObjectNotFound; }

void SCGTVL(FixedText result, const int32_t&, std::string_view, const int32_t&, std::string_view,
            const int32_t&, int32_t& status) {
  result.fill();
  status = kAttributeNotFound;
}

void SSTCVL(const int32_t&, std::string_view, const int32_t&, std::string_view, const int32_t&,
            const int32_t&, std::string_view, int32_t& status) {
  status = kObjectUnpositioned;
}

void SCRTOB(const int32_t&, const int32_t&, const int32_t&, std::string_view, int32_t& status) {
  status = kSetUnpositioned;
}

int32_t IGTDOR(const int32_t&, int32_t& status) {
  status = kFileUnpositioned;
  return -1;
}

void LISHDR(const int32_t&, const int32_t&, const int32_t&, int32_t& status) {
  status = kLuUnpositioned;
}

void LSRREL(const int32_t&, int32_t& status) { status = kReelNotFound; }

void LSRTAP(const int32_t&, int32_t& status) { status = kTapeNotFound; }

void SFMDEC(const int32_t&, int32_t& status) { status = 0; }

}  // namespace no_upper_layer

UpperLayerServices empty_upper_layer_services() {
  return {no_store_context, nothing_to_free, no_lu_in_store,
          nothing_to_clear, no_rows,         nothing_to_free};
}

UpperLayerServices& upper_layer_services() {
  static UpperLayerServices services = empty_upper_layer_services();
  return services;
}

}  // namespace wellio
