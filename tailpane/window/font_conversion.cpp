/*
 * Translates between the settings' font record and QFont so that a record without underline can
 * survive the trip there and back. The size travels in pixels, and the pitch and family byte is
 * mapped to a style hint plus the fixed pitch flag.
 */
#include "tailpane/window/font_conversion.h"

#include <QtGui/QFontInfo>

#include <algorithm>
#include <cmath>

#include "platform/ui/qt_text.h"

namespace tailpane {

namespace {

// The record's pitch and family byte: pitch in the low bits, family above.
constexpr uint8_t kFixedPitch = 1;
constexpr uint8_t kVariablePitch = 2;
constexpr uint8_t kRomanFamily = 0x10;
constexpr uint8_t kSwissFamily = 0x20;
constexpr uint8_t kModernFamily = 0x30;
constexpr uint8_t kFamilyBits = 0xF0;
constexpr int kNormalWeight = 400;
constexpr double kScreenDotsPerInch = 96.0;

}  // namespace

QFont qt_font(const LogicalFont& font) {
  QFont qt(platform::ui::to_qt(font.face_name));
  // The sign is dropped, so -12 gives 12 pixels. A height of 0 leaves Qt's default size, because
  // setPixelSize needs a value above zero.
  if (font.height != 0) qt.setPixelSize(std::abs(font.height));
  // Weight 0 means no preference and becomes 400; other values are held within 100 to 900.
  qt.setWeight(static_cast<QFont::Weight>(
      std::clamp(font.weight == 0 ? kNormalWeight : font.weight, 100, 900)));
  qt.setItalic(font.italic != 0);
  qt.setUnderline(font.underline != 0);
  const uint8_t family = font.pitch_and_family & kFamilyBits;
  // Either sign of a fixed font is enough, the pitch bits or the modern family. For 49, or 0x31,
  // both hold: 0x31 & 3 is 1 and 0x31 & 0xF0 is 0x30.
  if ((font.pitch_and_family & 3) == kFixedPitch || family == kModernFamily) {
    qt.setStyleHint(QFont::TypeWriter);
    qt.setFixedPitch(true);
  } else if (family == kSwissFamily) {
    qt.setStyleHint(QFont::SansSerif);
  } else if (family == kRomanFamily) {
    qt.setStyleHint(QFont::Serif);
  }
  return qt;
}

LogicalFont logical_font(const QFont& qt) {
  LogicalFont font;
  // pixelSize is -1 for a font sized in points, so points are converted at 96 dots per inch: 9
  // points give 9 * 96 / 72 = 12 pixels. The result is kept at 1 or more, since a height of 0
  // would read back as no size at all.
  const int pixels =
      qt.pixelSize() > 0
          ? qt.pixelSize()
          : static_cast<int>(std::lround(qt.pointSizeF() * kScreenDotsPerInch / 72.0));
  font.height = -std::max(pixels, 1);
  font.weight = qt.weight();
  font.italic = qt.italic() ? 1 : 0;
  // A font asked for as fixed pitch stays so whatever face the machine
  // finds for it.
  const bool fixed = qt.fixedPitch() || QFontInfo(qt).fixedPitch();
  uint8_t family = 0;
  switch (qt.styleHint()) {
    case QFont::TypeWriter:
    case QFont::Monospace:
      family = kModernFamily;
      break;
    case QFont::SansSerif:
      family = kSwissFamily;
      break;
    case QFont::Serif:
      family = kRomanFamily;
      break;
    default:
      // Without a telling hint, a fixed font still goes down as modern, which qt_font reads back
      // as fixed.
      family = fixed ? kModernFamily : 0;
  }
  font.pitch_and_family = static_cast<uint8_t>((fixed ? kFixedPitch : kVariablePitch) | family);
  font.face_name = platform::ui::from_qt(qt.family()).substr(0, kFaceNameLength);
  return font;
}

}  // namespace tailpane
