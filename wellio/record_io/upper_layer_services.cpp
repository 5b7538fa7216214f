#include "wellio/record_io/upper_layer_services.h"

namespace wellio {
namespace {

// The store's answer for an LU it does not hold ("LU NOT FOUND", severity 3,
// without a message).
constexpr int32_t kLuNotFound = 264451;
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

UpperLayerServices empty_upper_layer_services() {
  return {no_store_context, nothing_to_free, no_lu_in_store,
          nothing_to_clear, no_rows,         nothing_to_free};
}

UpperLayerServices& upper_layer_services() {
  static UpperLayerServices services = empty_upper_layer_services();
  return services;
}

}  // namespace wellio
