/*
 * Works out a channel's element count, limits, representation code and element size from the
 * attributes of its object. Lookups are quiet, and size values pass through r66_UlongValues, whose
 * empty state stands for absent, empty and unconvertible alike, so a query can simply fall through
 * to the next attribute in line. DimensionProduct or AggregateCount then turns the values into a
 * 64-bit count, and checked_size narrows it or raises. Nothing is kept between calls, so each
 * query sees the attributes as they are at that moment.
 */
#include "framesrv/objects/r66_channel_aggregates.h"

#include <cstring>
#include <new>

#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_session.h"
#include "framesrv/objects/r66_texts.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// Held in 64 bits so that kLargest32 + 1 is 4294967296 and does not wrap to 0.
constexpr uint64_t kLargest32 = UINT32_MAX;

e66_Root* raise_on(e66_Root* ctx) { return ctx != nullptr ? ctx : e66_GetExecutive(); }

// The attribute of the object when it is there and not absent, else null.
const r66_Attribute* present_attribute(r66_Object* object, const char* label) {
  const r66_Attribute* attribute = object != nullptr ? object->FindAttributeQuiet(label) : nullptr;
  return attribute != nullptr && attribute->IsNotAbsent() != 0 ? attribute : nullptr;
}

}  // namespace

namespace {

// The channel's size values: DIMENSION's (kind 0), else AGGREGATE's (kind
// 1); none when it has neither.
r66_UlongValues size_values(e66_Root* ctx, r66_Object* object, int32_t* kind) {
  *kind = kDimensionKind;
  // DIMENSION wins when both attributes have values; AGGREGATE is converted only when DIMENSION
  // gives none.
  r66_UlongValues values(ctx, object, kDimensionLabel);
  if (values.present()) return values;
  *kind = kAggregateKind;
  return r66_UlongValues(ctx, object, kAggregateLabel);
}

// The element count of the channel's size values, and their count. A
// channel with neither DIMENSION nor AGGREGATE is a scalar: one element of
// one dimension (RP66's default DIMENSION).
void counted_size(e66_Root* ctx, r66_Object* object, uint32_t* count, uint32_t* values) {
  int32_t kind = kDimensionKind;
  // kind says AGGREGATE even when neither attribute has values, so present() has to be tested
  // before kind is used.
  const r66_UlongValues sizes = size_values(ctx, object, &kind);
  if (!sizes.present()) {
    *values = 1;
    *count = 1;
    return;
  }
  *values = sizes.count();
  *count = checked_size(ctx, ElementCountOf(ctx, kind, sizes.count(), sizes.data()));
}

}  // namespace

// Each early return leaves count_ at 0, which is what present() tests.
r66_UlongValues::r66_UlongValues(e66_Root* ctx, r66_Object* object, const char* label) {
  const r66_Attribute* attribute = present_attribute(object, label);
  if (attribute == nullptr) return;
  const uint32_t count = attribute->ValueCount();
  const void* values = attribute->GetValues();
  if (count == 0 || values == nullptr) return;
  values_.reset(new (std::nothrow) uint32_t[count]);
  if (values_ == nullptr) e66_Raise(raise_on(ctx), platform::kUtlGenericFailure);
  uint32_t message = 0;
  if (e66_ConvertValues(ctx, values, values_.get(), attribute->GetValueRepcode(), ULONG, count,
                        &message) == 0) {
    // A failed conversion may leave the array partly filled, so it is dropped and data() gives
    // null again.
    values_.reset();
    return;
  }
  count_ = count;
}

// The cast relies on the raise not returning; without the test a count of 4294967297 would come
// out as 1.
uint32_t checked_size(e66_Root* ctx, uint64_t count) {
  if (count > kLargest32) e66_Raise(raise_on(ctx), platform::kUtlGenericFailure);
  return static_cast<uint32_t>(count);
}

int32_t ChannelRepcode(e66_Root* ctx, r66_Object* object, int32_t* code) {
  const r66_Attribute* attribute = present_attribute(object, kRepresentationCodeLabel);
  if (attribute == nullptr || attribute->ValueCount() == 0) return 0;
  uint8_t value = 0;
  uint32_t message = 0;
  // Just one value is converted, since value has room for a single USHORT; further values of the
  // attribute are ignored.
  if (e66_ConvertValues(ctx, attribute->GetValues(), &value, attribute->GetValueRepcode(), USHORT,
                        1, &message) == 0) {
    return 0;
  }
  *code = value;
  return 1;
}

void ChannelElementCount(e66_Root* ctx, r66_Object* object, uint32_t* count) {
  uint32_t values = 0;
  counted_size(ctx, object, count, &values);
}

int32_t ChannelSizeKind(e66_Root* ctx, r66_Object* object, int32_t* kind) {
  *kind = kNoSizeKind;
  const r66_Attribute* flags = present_attribute(object, kFlagsLabel);
  // The values may be read as an array of char pointers only for a text code, so the code is
  // tested before the cast below.
  if (flags == nullptr || e66_IsStringRepcode(ctx, flags->GetValueRepcode()) == 0) return 0;
  const auto* texts = static_cast<char* const*>(flags->GetValues());
  bool explicit_size = false;
  for (uint32_t k = 0; texts != nullptr && k < flags->ValueCount() && !explicit_size; ++k) {
    explicit_size = texts[k] != nullptr && std::strcmp(texts[k], kExplicitSizeFlag) == 0;
  }
  if (!explicit_size) return 0;
  // The answer is 1 from here on, whatever the limits say: without DIMENSION-LIMIT, *kind simply
  // stays kNoSizeKind, and AGGREGATE-LIMIT is not looked at.
  if (const r66_Attribute* limit = present_attribute(object, kDimensionLimitLabel);
      limit != nullptr) {
    if (limit->ValueCount() > 0) {
      *kind = kDimensionKind;
    } else if (r66_UlongValues(ctx, object, kAggregateLimitLabel).present()) {
      *kind = kAggregateKind;
    }
  }
  return 1;
}

int32_t ChannelLimits(e66_Root* ctx, r66_Object* object, uint32_t* maxElements,
                      uint32_t* maxDimensions) {
  *maxElements = 0;
  *maxDimensions = 0;
  const r66_Session* session = object != nullptr ? object->GetSession() : nullptr;
  const r66_UlongValues element_limit(ctx, object, kElementLimitLabel);
  if (session != nullptr && session->GetRP66Version() == 1) {
    // A null object makes the DIMENSION lookup come out empty at once, so nothing is converted for
    // it when ELEMENT-LIMIT has values.
    const r66_UlongValues dimension(ctx, element_limit.present() ? nullptr : object,
                                    kDimensionLabel);
    const r66_UlongValues& values = element_limit.present() ? element_limit : dimension;
    if (!values.present()) {
      // DIMENSION gave nothing here, so the counts come from AGGREGATE, or are 1 and 1 for a
      // scalar.
      counted_size(ctx, object, maxElements, maxDimensions);
      return 1;
    }
    *maxDimensions = values.count();
    *maxElements = checked_size(ctx, DimensionProduct(ctx, values.count(), values.data()));
    return 1;
  }
  if (element_limit.present()) {
    *maxElements = element_limit.first();
    // Outside version 1 the limits are plain numbers, not factors, so the first value of each is
    // taken and no product is formed. On the return of 0 below, *maxElements is already set;
    // GetMaxElementCount ignores the answer and still adds it.
    r66_UlongValues dimensions(ctx, object, kDimensionLimitLabel);
    if (!dimensions.present()) dimensions = r66_UlongValues(ctx, object, kAggregateLimitLabel);
    if (!dimensions.present()) return 0;
    *maxDimensions = dimensions.first();
    return 1;
  }
  counted_size(ctx, object, maxElements, maxDimensions);
  return 1;
}

uint32_t ChannelElementSize(e66_Root* ctx, r66_Object* object, int32_t code) {
  const int32_t size = e66_ExternalSize(ctx, code);
  // A size of 0 or less means the code itself fixes none, so the channel's own attribute decides;
  // first() gives 0 when that is missing too.
  if (size > 0) return static_cast<uint32_t>(size);
  return r66_UlongValues(ctx, object, kFixedSizeLabel).first();
}

uint64_t ElementCountOf(e66_Root* ctx, int32_t kind, uint32_t count, const uint32_t* values) {
  if (kind == kDimensionKind) return DimensionProduct(ctx, count, values);
  if (kind == kAggregateKind) return AggregateCount(ctx, count, values);
  return 0;
}

uint64_t DimensionProduct(e66_Root*, uint32_t count, const uint32_t* values) {
  if (count == 0 || values == nullptr) return 0;
  uint64_t product = 1;
  for (uint32_t k = 0; k < count; ++k) {
    // This cannot overflow: both factors fit 32 bits, as the test below stops a larger product
    // from reaching another round. For 2, 3, 4 the product goes 2, 6, 24. A 0 met before the limit
    // is passed makes the result 0.
    product *= values[k];
    // Past 32 bits it is too large whatever follows (a 0 would not make it
    // any smaller than it was refused for).
    if (product > kLargest32) return kLargest32 + 1;
  }
  return product;
}

uint64_t AggregateCount(e66_Root* ctx, uint32_t count, const uint32_t* values) {
  if (count == 0) return 0;
  if (values == nullptr) e66_Raise(raise_on(ctx), R66::DUNullAggregateArray);
  // total is the number of entries in the next level and end the index of the last value used. For
  // 2, 1, 2, 5, 6, 7 the first level is indexes 1 to 2 with sum 3, the next is indexes 3 to 5 with
  // sum 18, and 18 is returned. A single value is returned as it is.
  uint64_t total = values[0];
  uint64_t end = 0;
  while (end < uint64_t{count} - 1) {
    // A level of no entries would name the same level again for ever.
    if (total == 0) e66_Raise(raise_on(ctx), R66::DUBadAggregateArray);
    // total is at least 1 here, so end moves forward in each round and the loop finishes.
    const uint64_t start = end + 1;
    end = start + total - 1;
    // Tested before the sum, which would otherwise read past the values: 3, 1, 1 asks for indexes
    // 1 to 3 where 2 is the last.
    if (end >= count) e66_Raise(raise_on(ctx), R66::DUBadAggregateArray);
    total = 0;
    for (uint64_t k = start; k <= end; ++k) total += values[k];
    if (total > kLargest32) e66_Raise(raise_on(ctx), R66::DUBadAggregateArray);
  }
  return total;
}

}  // namespace framesrv
