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
// The context block a library without a store hands out (blocks 0 and 1
// are reserved in a store's table).
constexpr int32_t kOnlyContext = 2;

UpperLayerServices& services_in_force() {
  static UpperLayerServices services;
  return services;
}

}  // namespace

namespace no_upper_layer {

void ALLACX(const int32_t&, int32_t& context, int32_t& status) {
  context = kOnlyContext;
  status = 0;
}

void DEAACX(const int32_t&, int32_t& status) { status = 0; }

int32_t* context_block(int32_t context) {
  // Word 0 the block's number, the cursors on LU, file, set, object,
  // attribute and value unpositioned.
  static int32_t block[7] = {kOnlyContext, -1, -1, -1, -1, -1, -1};
  return context == kOnlyContext ? block : nullptr;
}

void SFNLU(const int32_t&, const int32_t&, const int32_t&, int32_t& status) {
  status = kLuNotFound;
}

void SCLRLU(const int32_t&, const int32_t&, int32_t& status) { status = 0; }

void clear_lu_in_static_data(const int32_t&) {}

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

void free_type47_blocks(const int32_t&) {}

void FMFLUS(const int32_t&, int32_t& status) { status = 0; }

void SFMDEC(const int32_t&, int32_t& status) { status = 0; }

void FMDEFF(const int32_t&, int32_t& status) { status = 0; }

bool SFMFDE(const int32_t&, const int32_t&, int32_t& descriptor, int32_t& status) {
  descriptor = 0;
  status = 0;
  return false;
}

void SFDLCR(const int32_t&, const int32_t&, int32_t& descriptor, int32_t& status) {
  descriptor = 0;
  status = 0;
}

void SFELCR(const int32_t&, const int32_t&, int32_t& status) { status = 0; }

void FMRDUP(const int32_t&, int32_t& status) { status = 0; }

void WRTFRM(const int32_t&, const int32_t&, int32_t& status) { status = 0; }

void FMWRUP(const int32_t&, const int32_t&, int32_t& status) { status = 0; }

}  // namespace no_upper_layer

const UpperLayerServices& upper_layer_services() { return services_in_force(); }

void install_store_services(const StoreServices& services) {
  static_cast<StoreServices&>(services_in_force()) = services;
}

void install_reader_services(const ReaderServices& services) {
  static_cast<ReaderServices&>(services_in_force()) = services;
}

void install_frame_services(const FrameServices& services) {
  static_cast<FrameServices&>(services_in_force()) = services;
}

void remove_upper_layer_services() { services_in_force() = UpperLayerServices{}; }

}  // namespace wellio
