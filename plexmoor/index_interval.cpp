/*
 * Turns raw index samples from a frame buffer into feet, meters or seconds and tests them against
 * an interval. The units text picks a divisor, IndexValue decodes the sample and divides by it,
 * and InIndexInterval compares the result.
 */
#include "plexmoor/index_interval.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "plexmoor/application.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

// A "0.1 in" index of 1200 gives 1200 / 120 = 10 feet, or 1200 / 393.70078 = 3.048 meters.
float IndexDivisor(const std::string& units, bool feet) {
  if (units == texts::kTenthInchUnits) return feet ? 120.0f : 393.70078f;
  if (units == texts::kFeetUnits) return feet ? 1.0f : 3.28084f;
  if (units == texts::kMeterUnits) return feet ? 0.3048f : 1.0f;
  if (units == texts::kMillisecondUnits) return 1000.0f;
  if (units == texts::kHalfMillisecondUnits) return 2000.0f;
  // Seconds, and units that say nothing we know, are taken as they are.
  return 1.0f;
}

IndexScale IndexScaleOf(const std::string& units, bool feet) {
  const char* depthUnit = feet ? texts::kFeetLetter : texts::kMeterLetter;
  // IndexDivisor knows only the main spelling, so the alias is replaced by it; passed on as it
  // stands, it would get the divisor 1.
  if (units == texts::kTenthInchUnits || units == texts::kTenthInchAlias)
    return {depthUnit, IndexDivisor(texts::kTenthInchUnits, feet)};
  if (units == texts::kFeetUnits || units == texts::kMeterUnits)
    return {depthUnit, IndexDivisor(units, feet)};
  if (units == texts::kSecondUnits || units == texts::kMillisecondUnits)
    return {texts::kSecondLetter, IndexDivisor(units, feet)};
  if (units == texts::kHalfMillisecondUnits || units == texts::kHalfMillisecondAlias)
    return {texts::kSecondLetter, IndexDivisor(texts::kHalfMillisecondUnits, feet)};
  return {units, 1.0f};
}

std::optional<float> IndexValue(std::span<const char> buffer, std::size_t offset,
                                framesrv::Rp66Repcode type, float divisor) {
  const std::size_t bytes = type == framesrv::Rp66Double ? sizeof(double) : sizeof(uint32_t);
  // The offset is tested first because the subtraction is unsigned and would wrap: offset 6 in a
  // buffer of 4 would seem to leave plenty.
  if (offset > buffer.size() || buffer.size() - offset < bytes) return std::nullopt;
  const char* sample = buffer.data() + offset;
  double value = 0;
  switch (type) {
    case framesrv::Rp66ULong: {
      // Copied byte by byte, since a channel's offset need not be aligned for its type.
      uint32_t v = 0;
      std::memcpy(&v, sample, sizeof v);
      value = v;
      break;
    }
    case framesrv::Rp66SLong: {
      int32_t v = 0;
      std::memcpy(&v, sample, sizeof v);
      value = v;
      break;
    }
    case framesrv::Rp66Float: {
      float v = 0;
      std::memcpy(&v, sample, sizeof v);
      value = v;
      break;
    }
    case framesrv::Rp66Double:
      std::memcpy(&value, sample, sizeof value);
      break;
    default:
      return std::nullopt;
  }
  // Divided as a double and rounded to float once, which keeps large integer indexes as exact as a
  // float allows.
  return static_cast<float>(value / divisor);
}

bool InIndexInterval(float value, float start, float stop) {
  return std::min(start, stop) <= value && value <= std::max(start, stop);
}

float CPlexmoorApp::GetIndexDivisor(const std::string& units) const {
  return IndexDivisor(units, m_bFeet != 0);
}

}  // namespace plexmoor
