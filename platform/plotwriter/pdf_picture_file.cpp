/*
 * Turns drawing commands into a PDF, page by page. Commands are converted to points at once and
 * kept as marks; Render raises the finished height and writes the pages above it, and marks that
 * are done with are dropped. Bytes pass through a pending buffer to the file, while the offset of
 * each object is noted for the cross-reference table. Close writes the remaining pages, then the
 * information, page list and catalog objects, the table and the trailer, and commits the file only
 * when no write failed.
 */
#include "platform/plotwriter/pdf_picture_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/clock/clock.h"

namespace platform {

namespace {

// Objects in a fixed order: the three the end of the file writes, the two
// fonts, then a page object and its content for each page.
constexpr int32_t kCatalogObject = 1;
constexpr int32_t kPagesObject = 2;
constexpr int32_t kInfoObject = 3;
constexpr int32_t kNormalFontObject = 4;
constexpr int32_t kBoldFontObject = 5;
// Page p, counted from 0, is object 6 + 2p and its content 7 + 2p, so references can be worked out
// without a list.
constexpr int32_t kFirstPageObject = 6;

// The second line is a comment of bytes above 0x7F, which marks the file as binary for programs
// that would otherwise treat it as text.
constexpr std::string_view kHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
constexpr std::string_view kNormalFont =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n";
constexpr std::string_view kBoldFont =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>\n"
    "endobj\n";
// Every page starts clipped to itself, with square line ends.
constexpr std::string_view kPageStart = "0 0 825 625 re W n\n2 J\n";

// A text's extent above and below its baseline, in parts of its size.
constexpr double kAscent = 1.0;
constexpr double kDescent = 0.25;

// The pending bytes are written once there are this many.
constexpr size_t kWriteSize = size_t{1} << 16;

// A number as the content streams write it: at most two decimals, no
// trailing zeros.
std::string number(double value) {
  // Infinity and NaN would come out as words, which are not PDF numbers.
  if (!std::isfinite(value)) return "0";
  char text[64];
  // to_chars ignores the locale, so the decimal sign is always a point.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  if (result.ec != std::errc()) return "0";  // beyond any page
  std::string_view digits(text, static_cast<size_t>(result.ptr - text));
  // 12.50 becomes 12.5 and 3.00 becomes 3. The zeros are taken off only after a point, so 100
  // cannot shrink to 1.
  if (digits.find('.') != std::string_view::npos) {
    while (digits.back() == '0') digits.remove_suffix(1);
    if (digits.back() == '.') digits.remove_suffix(1);
  }
  // Small negative values round to this: -0.001 is printed as -0.00 and trimmed to -0.
  if (digits == "-0") return "0";
  return std::string(digits);
}

// A PDF string of bytes, with ( ) and \ escaped.
std::string literal(std::string_view bytes) {
  std::string text = "(";
  for (const char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') text += '\\';
    text += c;
  }
  return text + ")";
}

// A text of the information dictionary: as the picture shows texts, in
// PDFDocEncoding when it is ASCII, else in UTF-16 (Latin-1 is the first
// block of Unicode).
std::string info_text(std::string_view value) {
  const std::string shown = picture_text(value);
  if (std::none_of(shown.begin(), shown.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; })) {
    return literal(shown);
  }
  // FEFF is the byte order mark that tells UTF-16 from PDFDocEncoding. Each Latin-1 byte becomes
  // one unit with a zero high byte: 0xE9 gives <FEFF00E9>.
  std::string hex = "<FEFF";
  char unit[8];
  for (const char c : shown) {
    std::snprintf(unit, sizeof unit, "00%02X", static_cast<unsigned>(static_cast<uint8_t>(c)));
    hex += unit;
  }
  return hex + ">";
}

// A PDF name: bytes other than printable ASCII, the delimiters and # are
// written as #XX.
std::string name(std::string_view bytes) {
  std::string text = "/";
  char escape[4];
  for (const char c : bytes) {
    const auto code = static_cast<uint8_t>(c);
    // The space is not plain either: "A B" becomes /A#20B, since a bare space would end the name.
    const bool plain = code > 0x20 && code < 0x7F &&
                       std::string_view("()<>[]{}/%#").find(c) == std::string_view::npos;
    if (plain) {
      text += c;
    } else {
      std::snprintf(escape, sizeof escape, "#%02X", code);
      text += escape;
    }
  }
  return text;
}

// "D:YYYYMMDDHHmmSSZ" of the clock's time now.
std::string creation_date() {
  const time_t seconds = static_cast<time_t>(current_clock().now().seconds);
  std::tm utc{};
  if (gmtime_r(&seconds, &utc) == nullptr) return {};
  char text[80];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::string reference(int32_t object) { return std::to_string(object) + " 0 R"; }

}  // namespace

PdfPictureFile::PdfPictureFile(std::vector<NamedText> texts) : texts_(std::move(texts)) {
  // Placed first because Close keeps the first entry of a name: a CreationDate among the caller's
  // texts does not replace this one. The time is that of creating the document, not of closing it.
  texts_.insert(texts_.begin(), NamedText{"CreationDate", creation_date()});
}

std::unique_ptr<PdfPictureFile> PdfPictureFile::Create(const std::string& path,
                                                       const std::vector<NamedText>& texts) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<PdfPictureFile> file(new PdfPictureFile(texts));
  if (!file->file_.open(path).ok()) return nullptr;
  // The header has to be the first bytes of the file. The fonts follow at once, as every page
  // refers to them by their fixed numbers.
  file->Put(kHeader);
  file->BeginObject(kNormalFontObject);
  file->Put(kNormalFont);
  file->BeginObject(kBoldFontObject);
  file->Put(kBoldFont);
  return file;
}

void PdfPictureFile::Scale(const PictureScale& scale) {
  scale_ = scale;
  // One factor serves both directions, so shapes keep their proportions: a width of 1650 units
  // gives 0.5 points per unit. An empty or reversed width falls back to 1. Marks already kept are
  // in points and do not change with a new scale.
  points_per_unit_ = scale.right > scale.left ? kPdfPageWidth / (scale.right - scale.left) : 1.0;
}

void PdfPictureFile::Keep(double top, double bottom, decltype(Mark::command) command) {
  // A NaN height would fail both tests that leave a mark out of a page and also the one that drops
  // it, so the mark would be drawn on every page and kept to the end.
  if (!std::isfinite(top) || !std::isfinite(bottom)) return;
  marks_.push_back(Mark{top, bottom, std::move(command)});
}

void PdfPictureFile::Text(const PictureText& text) {
  PictureText points = text;
  points.x = PointsX(text.x);
  points.y = PointsY(text.y);
  points.width = Points(text.width);
  points.font.size = Points(text.font.size);
  points.clip_left = PointsX(text.clip_left);
  points.clip_right = PointsX(text.clip_right);
  // y is the baseline, and heights grow downwards: at size 12 the text covers from 12 points above
  // y to 3 below.
  const double top = points.y - points.font.size * kAscent;
  const double bottom = points.y + points.font.size * kDescent;
  Keep(top, bottom, std::move(points));
}

void PdfPictureFile::Line(const PictureLine& line) {
  const PictureLine points{PointsX(line.x), PointsY(line.y), Points(line.length), Points(line.pen)};
  // The pen is centred on the line, so half its width lies on either side and may reach into the
  // next page.
  Keep(points.y - points.pen / 2, points.y + points.pen / 2, points);
}

void PdfPictureFile::Rectangle(const PictureRectangle& rectangle) {
  PictureRectangle points{PointsX(rectangle.left), PointsY(rectangle.top),
                          PointsX(rectangle.right), PointsY(rectangle.bottom),
                          Points(rectangle.pen)};
  // The corners may come in either order. Sorting them gives Keep a top above the bottom and keeps
  // the written width and height from being negative.
  if (points.left > points.right) std::swap(points.left, points.right);
  if (points.top > points.bottom) std::swap(points.top, points.bottom);
  Keep(points.top - points.pen / 2, points.bottom + points.pen / 2, points);
}

void PdfPictureFile::Comment(double y, const std::string& text) {
  const double at = PointsY(y);
  // A comment has no height. One exactly on a page boundary goes to the lower page only, as a page
  // includes its top but not its end.
  Keep(at, at, text);
}

void PdfPictureFile::Origin(const std::vector<NamedText>& entries) {
  ++origins_;
  for (const NamedText& entry : entries) {
    // The number keeps the entries of several origins apart: the second call writes names starting
    // with Origin2. Entries without a value are stored too, and Close leaves them out.
    texts_.push_back({"Origin" + std::to_string(origins_) + entry.name, entry.value});
  }
}

// Drops only what is still kept; pages already written and the rendered height stay.
void PdfPictureFile::Clear() { marks_.clear(); }

void PdfPictureFile::Render(double y) {
  const double height = PointsY(y);
  // The finished height never goes back, as pages above it may already be in the file. An infinite
  // height would keep WritePagesAbove writing pages without end.
  if (!std::isfinite(height) || height <= rendered_) return;
  rendered_ = height;
  // A height of 1300 points completes the pages ending at 625 and 1250; the last 50 points wait
  // for a later Render or for Close.
  WritePagesAbove(height);
}

void PdfPictureFile::WritePagesAbove(double height) {
  while ((pages_written_ + 1) * kPdfPageHeight <= height) WritePage();
}

std::string PdfPictureFile::PageContent(double page_top) const {
  const double page_end = page_top + kPdfPageHeight;
  // Heights on the page, upwards from its bottom.
  const auto on_page = [page_end](double height) { return page_end - height; };
  std::string content(kPageStart);
  for (const Mark& mark : marks_) {
    // A mark that reaches over a boundary passes this test on both pages; the page's own clip cuts
    // it there.
    if (mark.top >= page_end || mark.bottom < page_top) continue;
    if (const auto* text = std::get_if<PictureText>(&mark.command)) {
      const double start = text->start();
      // Texts that fit within their limits get no clip of their own, which keeps the content
      // short.
      const bool clipped = start < text->clip_left || start + text->width > text->clip_right;
      if (clipped) {
        // The limits are held to one page width beyond either side. This changes nothing visible,
        // but an infinite limit would otherwise be written as 0 by number() and cut the text
        // wrongly.
        const double left = std::max(text->clip_left, -kPdfPageWidth);
        const double right = std::min(text->clip_right, 2 * kPdfPageWidth);
        content += "q " + number(left) + " 0 " + number(right - left) + " " +
                   number(kPdfPageHeight) + " re W n ";
      }
      // The horizontal scale is set for each text, 82 or 100, because PDF keeps it after ET and a
      // narrow text would squeeze the normal ones after it.
      content += "BT /" + std::string(text->font.bold ? "B " : "N ") + number(text->font.size) +
                 " Tf " + number(text->font.narrow ? kNarrowScale * 100 : 100) + " Tz 1 0 0 1 " +
                 number(start) + " " + number(on_page(text->y)) + " Tm " + literal(text->text) +
                 " Tj ET";
      // Q restores the state saved by q; without it the clip would stay on for the rest of the
      // page.
      content += clipped ? " Q\n" : "\n";
    } else if (const auto* line = std::get_if<PictureLine>(&mark.command)) {
      content += number(line->pen) + " w " + number(line->x) + " " + number(on_page(line->y)) +
                 " m " + number(line->x + line->length) + " " + number(on_page(line->y)) + " l S\n";
    } else if (const auto* box = std::get_if<PictureRectangle>(&mark.command)) {
      // The rectangle starts at its lower left corner, hence the bottom height with a positive
      // height upwards.
      content += number(box->pen) + " w " + number(box->left) + " " + number(on_page(box->bottom)) +
                 " " + number(box->right - box->left) + " " + number(box->bottom - box->top) +
                 " re S\n";
    } else {
      content += "%" + std::get<std::string>(mark.command) + "\n";
    }
  }
  return content;
}

void PdfPictureFile::WritePage() {
  const double page_top = pages_written_ * kPdfPageHeight;
  // Built whole before anything is written, because the stream's length stands in front of its
  // bytes.
  const std::string content = PageContent(page_top);
  const int32_t page_object = kFirstPageObject + 2 * pages_written_;
  BeginObject(page_object);
  Put("<< /Type /Page /Parent " + reference(kPagesObject) + " /MediaBox [0 0 " +
      number(kPdfPageWidth) + " " + number(kPdfPageHeight) + "] /Resources << /Font << /N " +
      reference(kNormalFontObject) + " /B " + reference(kBoldFontObject) + " >> >> /Contents " +
      reference(page_object + 1) + " >>\nendobj\n");
  BeginObject(page_object + 1);
  Put("<< /Length " + std::to_string(content.size()) + " >>\nstream\n");
  Put(content);
  Put("endstream\nendobj\n");
  ++pages_written_;
  const double page_end = page_top + kPdfPageHeight;
  // Marks that reach or touch the end of the page stay for the next one, matching the test in
  // PageContent.
  std::erase_if(marks_, [page_end](const Mark& mark) { return mark.bottom < page_end; });
}

bool PdfPictureFile::Close() {
  // A part page counts as a whole one: 1300 / 625 is 2.08, so 3 pages. With nothing rendered there
  // is still one page.
  const auto pages = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(rendered_ / kPdfPageHeight)));
  while (pages_written_ < pages) WritePage();
  // What is left here belongs below the last page and is not drawn.
  marks_.clear();

  BeginObject(kInfoObject);
  Put("<<");
  std::vector<std::string_view> names;
  for (const NamedText& text : texts_) {
    // A dictionary key may appear only once, so the first entry with a value wins. The views in
    // names stay valid because texts_ does not change during the loop.
    if (!text.value || std::find(names.begin(), names.end(), text.name) != names.end()) continue;
    names.push_back(text.name);
    Put("\n" + name(text.name) + " " + info_text(*text.value));
  }
  Put("\n>>\nendobj\n");

  BeginObject(kPagesObject);
  Put("<< /Type /Pages /Count " + std::to_string(pages_written_) + " /Kids [");
  // The page count is known only now, which is why the page list follows the pages that already
  // refer to it by number.
  for (int32_t page = 0; page < pages_written_; ++page) {
    Put((page % 10 == 0 ? "\n" : " ") + reference(kFirstPageObject + 2 * page));
  }
  Put("\n] >>\nendobj\n");

  BeginObject(kCatalogObject);
  Put("<< /Type /Catalog /Pages " + reference(kPagesObject) + " >>\nendobj\n");

  // The table starts after everything put so far, including bytes still pending; startxref repeats
  // this offset for readers, which begin at the end of the file.
  const uint64_t xref = written_ + pending_.size();
  // Highest object number plus one, as slot 0 is the head of the free list. Every number from 1 up
  // has been begun by now, so the table has no gaps.
  const size_t objects = object_offsets_.size();
  Put("xref\n0 " + std::to_string(objects) + "\n0000000000 65535 f \n");
  char entry[32];
  for (size_t object = 1; object < objects; ++object) {
    // Each entry must be exactly 20 bytes, including the space before the line end, because
    // readers find an object's entry by multiplying.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(object_offsets_[object]));
    Put(entry);
  }
  Put("trailer\n<< /Size " + std::to_string(objects) + " /Root " + reference(kCatalogObject) +
      " /Info " + reference(kInfoObject) + " >>\nstartxref\n" + std::to_string(xref) +
      "\n%%EOF\n");
  Flush();
  // After a failed write there is no commit, so the file at the path stays as it was.
  if (failure_.ok()) failure_ = file_.commit();
  return failure_.ok();
}

void PdfPictureFile::Put(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kWriteSize) Flush();
}

void PdfPictureFile::BeginObject(int32_t number) {
  // Numbers do not come in order: the fonts are begun first and the catalog last, so the list
  // grows to the highest number and lower slots are filled in later.
  if (object_offsets_.size() <= static_cast<size_t>(number)) object_offsets_.resize(number + 1);
  // Taken before the object's first byte is put. Written plus pending bytes give the position
  // whether or not a flush has just happened.
  object_offsets_[number] = written_ + pending_.size();
  Put(std::to_string(number) + " 0 obj\n");
}

void PdfPictureFile::Flush() {
  // The first failure is kept and stops further writes, so FailureText names the cause. Drawing
  // can go on; Close reports the failure.
  if (failure_.ok() && !pending_.empty()) failure_ = file_.file().write(pending_.data(), pending_.size());
  // Counted even after a failure, so the offsets go on rising and the buffer cannot grow without
  // limit.
  written_ += pending_.size();
  pending_.clear();
}

}  // namespace platform
