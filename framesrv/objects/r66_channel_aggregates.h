#pragma once
// What a CHANNEL object's attributes say of its samples: its
// representation code, its element count (DIMENSION, or an AGGREGATE
// description), whether its size travels in each record (FLAGS
// "EXPLICIT-SIZE") and how, its limits, and the bytes of one element. Frame
// types and channel descriptors share them.
//
// Counts are worked out in 64 bits: a channel whose element count or limits
// do not fit 32 bits is refused with utilbase's generic failure, never sized
// short. ctx is the object messages are raised on (the executive for null).

#include <cstdint>
#include <memory>

namespace framesrv {

class e66_Root;
class r66_Object;

// How a channel's element count follows from its dimension values.
inline constexpr int32_t kNoSizeKind = -1;
inline constexpr int32_t kDimensionKind = 0;  // the product of the values
inline constexpr int32_t kAggregateKind = 1;  // an AGGREGATE description

// The values of an attribute of an object converted to ULONG; none when
// the object has no such attribute, it holds no value, or its values do not
// convert.
class r66_UlongValues {
 public:
  r66_UlongValues(e66_Root* ctx, r66_Object* object, const char* label);

  bool present() const { return count_ > 0; }
  uint32_t count() const { return count_; }
  const uint32_t* data() const { return values_.get(); }
  uint32_t first() const { return count_ > 0 ? values_[0] : 0; }

 private:
  uint32_t count_ = 0;
  std::unique_ptr<uint32_t[]> values_;
};

// 1 and the first REPRESENTATION-CODE value as USHORT in *code, or 0.
int32_t ChannelRepcode(e66_Root* ctx, r66_Object* object, int32_t* code);
// The element count of DIMENSION (else of AGGREGATE) in *count; 1 when the
// channel has neither (a scalar, RP66's default DIMENSION).
void ChannelElementCount(e66_Root* ctx, r66_Object* object, uint32_t* count);
// 1 when FLAGS holds "EXPLICIT-SIZE" (exactly), else 0. *kind: 0 when
// DIMENSION-LIMIT has values, 1 when it is there without values and
// AGGREGATE-LIMIT has some, else -1.
int32_t ChannelSizeKind(e66_Root* ctx, r66_Object* object, int32_t* kind);
// The most elements and dimension values the channel may have: RP66 V1
// from ELEMENT-LIMIT, else DIMENSION; V2 from ELEMENT-LIMIT and
// DIMENSION-LIMIT or AGGREGATE-LIMIT (0 with ELEMENT-LIMIT and neither of
// them); else both from DIMENSION or AGGREGATE, and a channel with neither
// is a scalar (both 1).
int32_t ChannelLimits(e66_Root* ctx, r66_Object* object, uint32_t* maxElements,
                      uint32_t* maxDimensions);
// The bytes of one element of code as stored: the code's fixed size, else
// FIXED-SIZE-IN-BYTES, else 0 (elements of variable length).
uint32_t ChannelElementSize(e66_Root* ctx, r66_Object* object, int32_t code);
// The element count of dimension values of that kind (0 for another kind).
uint64_t ElementCountOf(e66_Root* ctx, int32_t kind, uint32_t count, const uint32_t* values);
// 0 for no values, else their product (which stops growing once it has
// passed 32 bits).
uint64_t DimensionProduct(e66_Root* ctx, uint32_t count, const uint32_t* values);
// The element count an AGGREGATE description gives: values[0] counts the
// entries of the first level, and the values of each level the entries of
// the next; the sum of the last level is the answer. DUNullAggregateArray
// for null values; DUBadAggregateArray for a level that runs past the
// values, a level count of 0 before the last level, or a level whose sum
// passes 32 bits.
uint64_t AggregateCount(e66_Root* ctx, uint32_t count, const uint32_t* values);

// The count as 32 bits; utilbase's generic failure on ctx when it does not
// fit.
uint32_t checked_size(e66_Root* ctx, uint64_t count);

}  // namespace framesrv
