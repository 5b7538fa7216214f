/*
 * Keeps the drawing state behind a stream and turns requests into commands for its output, adding
 * the shift in force to positions. Requests are checked through usable or, for drawing, drawable,
 * so dg_InitQVFStream must come first. The state that contexts save lies in a stack whose last
 * entry is current; fonts, defined names, the made shift and the origin record belong to the whole
 * stream and outlast a change of context. A refused request changes nothing and sends nothing to
 * the output.
 */
#include "platform/plotwriter/plotwriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kSquarePen = "SQ";

struct DrawingState {
  PictureScale scale;
  double shift_x = 0;  // the transform in force
  double shift_y = 0;
  double x = 0;  // the current point
  double y = 0;
  int32_t font = 0;  // 0: none chosen
  double pen = 1;
  // Infinite bounds mean no clip, and they stay infinite when a shift is added.
  double clip_left = -std::numeric_limits<double>::infinity();
  double clip_right = std::numeric_limits<double>::infinity();
};

struct Context {
  std::string name;  // empty: the stream's own state
  DrawingState state;
};

}  // namespace

struct QvfStream {
  std::unique_ptr<PictureOutput> output;
  bool ready = false;
  bool rgb = false;
  bool downwards = false;
  bool closed = false;
  std::map<int32_t, PictureFont> fonts;
  std::vector<std::string> defined_contexts;
  // Never empty, so state() always has an entry: dg_PutSetContextToParent refuses to pop the last
  // one.
  std::vector<Context> contexts{Context{}};  // the entered ones, the current last
  // The shift made last; it has no effect until dg_PutSetXform copies it into the current state.
  double made_shift_x = 0;
  double made_shift_y = 0;
  std::optional<std::vector<NamedText>> origin;  // the record being made

  // The reference points into contexts, so it must not be kept across entering or leaving a
  // context.
  DrawingState& state() { return contexts.back().state; }
};

namespace {

bool usable(const QvfStream* stream) {
  return stream != nullptr && !stream->closed && stream->ready;
}

bool drawable(const QvfStream* stream) {
  return usable(stream) && stream->rgb && stream->downwards;
}

bool finite(double value) { return std::isfinite(value); }

bool is_defined(const QvfStream* stream, std::string_view name) {
  return std::find(stream->defined_contexts.begin(), stream->defined_contexts.end(), name) !=
         stream->defined_contexts.end();
}

// The stream's own state has the empty name, which dg_PutDefContext refuses, so a defined name
// cannot match it.
bool is_entered(const QvfStream* stream, std::string_view name) {
  return std::any_of(stream->contexts.begin(), stream->contexts.end(),
                     [name](const Context& context) { return context.name == name; });
}

}  // namespace

// Defined here because the header only declares QvfStream, and deleting it needs the full type.
void QvfStreamDelete::operator()(QvfStream* stream) const { delete stream; }

// A null output gives a null stream, so a failed open reaches the caller as null and the other
// functions can use output unchecked.
QvfStreamHandle make_qvf_stream(std::unique_ptr<PictureOutput> output) {
  if (output == nullptr) return nullptr;
  QvfStreamHandle stream(new QvfStream);
  stream->output = std::move(output);
  return stream;
}

// May be called again before closing to start over. It does not call Clear, so dropping earlier
// drawing takes a separate dg_PutClearPicture.
bool dg_InitQVFStream(QvfStream* stream) {
  if (stream == nullptr || stream->closed) return false;
  stream->ready = true;
  stream->rgb = false;
  stream->downwards = false;
  stream->fonts.clear();
  stream->defined_contexts.clear();
  stream->contexts.assign(1, Context{});
  stream->made_shift_x = 0;
  stream->made_shift_y = 0;
  stream->origin.reset();
  // Sent even though the scale is unset, so that the output does not go on with one from before
  // the reset.
  stream->output->Scale(stream->state().scale);
  return true;
}

bool dg_PutSetRGBModel(QvfStream* stream) {
  if (!usable(stream)) return false;
  stream->rgb = true;
  return true;
}

bool dg_PutLogDirectionDown(QvfStream* stream) {
  if (!usable(stream)) return false;
  stream->downwards = true;
  return true;
}

bool dg_PutClearPicture(QvfStream* stream) {
  if (!usable(stream)) return false;
  stream->output->Clear();
  return true;
}

bool dg_PutDefContext(std::string_view name, QvfStream* stream) {
  if (!usable(stream) || name.empty() || is_defined(stream, name)) return false;
  stream->defined_contexts.emplace_back(name);
  return true;
}

bool dg_PutSetContext(std::string_view name, QvfStream* stream) {
  if (!usable(stream) || !is_defined(stream, name)) return false;
  // The new entry is complete before push_back may move the vector, so copying from the current
  // state is sound. A name may be entered again while it is entered; each entry has its own copy.
  stream->contexts.push_back(Context{std::string(name), stream->state()});
  return true;
}

// Leaving drops everything set since entering, the current point included. The output is told the
// scale again only if it differs: after 0 to 800 inside a context entered at 0 to 1650, it gets 0
// to 1650 once more.
bool dg_PutSetContextToParent(QvfStream* stream) {
  if (!usable(stream) || stream->contexts.size() < 2) return false;
  // A copy, because pop_back destroys the state it comes from.
  const PictureScale scale = stream->state().scale;
  stream->contexts.pop_back();
  if (!(stream->state().scale == scale)) stream->output->Scale(stream->state().scale);
  return true;
}

bool dg_PutDelContext(std::string_view name, QvfStream* stream) {
  if (!usable(stream) || !is_defined(stream, name) || is_entered(stream, name)) return false;
  std::erase(stream->defined_contexts, name);
  return true;
}

bool dg_PutSetHScale(double left, double right, QvfStream* stream) {
  if (!usable(stream) || !finite(left) || !finite(right) || right <= left) return false;
  stream->state().scale.left = left;
  stream->state().scale.right = right;
  stream->output->Scale(stream->state().scale);
  return true;
}

bool dg_PutSetVScaleAspect(double top, QvfStream* stream) {
  if (!usable(stream) || !finite(top)) return false;
  stream->state().scale.top = top;
  stream->output->Scale(stream->state().scale);
  return true;
}

// Reusing an index replaces its font, also for contexts that have already chosen it, since they
// hold the index and not the font.
bool dg_PutSelectFont(std::string_view family, double size, std::string_view style, int32_t index,
                      QvfStream* stream) {
  PictureFont font;
  if (!usable(stream) || index < 1 || !finite(size) || size <= 0 ||
      !picture_font_style(family, style, font)) {
    return false;
  }
  font.size = size;
  stream->fonts[index] = font;
  return true;
}

// The pointer survives the adding of other fonts, as map entries do not move, but not
// dg_InitQVFStream, which clears the map. Index 0 is never found because dg_PutSelectFont takes
// only 1 and up.
const PictureFont* dg_GlobalFontIndex(int32_t index, QvfStream* stream) {
  if (!usable(stream)) return nullptr;
  const auto found = stream->fonts.find(index);
  return found != stream->fonts.end() ? &found->second : nullptr;
}

double dg_TextWidth(std::string_view text, const PictureFont* font) {
  return font != nullptr ? text_width(text, *font) : 0;
}

bool dg_PutSetFont(int32_t index, QvfStream* stream) {
  if (dg_GlobalFontIndex(index, stream) == nullptr) return false;
  stream->state().font = index;
  return true;
}

// The point is kept without the shift, so a transform set later still moves what is drawn from it:
// x 100 under a shift of 25 draws at 125.
bool dg_PutSetPosAbs(double x, double y, QvfStream* stream) {
  if (!usable(stream) || !finite(x) || !finite(y)) return false;
  stream->state().x = x;
  stream->state().y = y;
  return true;
}

// Refused until dg_PutSetFont has chosen a font. The current point stays where it is, unlike in
// dg_PutDrawHLineRel.
bool dg_PutTextRel(int32_t anchor, std::string_view text, QvfStream* stream) {
  if (!drawable(stream) || anchor < 0 || anchor > 100) return false;
  const PictureFont* font = dg_GlobalFontIndex(stream->state().font, stream);
  if (font == nullptr) return false;
  const DrawingState& state = stream->state();
  PictureText drawn;
  drawn.x = state.x + state.shift_x;
  drawn.y = state.y + state.shift_y;
  drawn.anchor = anchor;
  drawn.font = *font;
  drawn.text = picture_text(text);
  // Measured on the converted text, so the width is that of the characters really drawn.
  drawn.width = text_width(drawn.text, *font);
  // The clip is kept without the shift, like the point, and moves with it: 100 to 280 under a
  // shift of 50 cuts at 150 and 330.
  drawn.clip_left = state.clip_left + state.shift_x;
  drawn.clip_right = state.clip_right + state.shift_x;
  stream->output->Text(drawn);
  return true;
}

bool dg_PutDrawHLineRel(double length, QvfStream* stream) {
  if (!drawable(stream) || !finite(length)) return false;
  DrawingState& state = stream->state();
  stream->output->Line({state.x + state.shift_x, state.y + state.shift_y, length, state.pen});
  // Only the length is added, as the shift is applied at each use: from x 10 with shift 5, a
  // length of 20 draws from 15 to 35 and leaves x at 30.
  state.x += length;
  return true;
}

// The corners go on as given, not put in order, so right may be less than left.
bool dg_PutDrawRect(double x, double y, QvfStream* stream) {
  if (!drawable(stream) || !finite(x) || !finite(y)) return false;
  const DrawingState& state = stream->state();
  stream->output->Rectangle({state.x + state.shift_x, state.y + state.shift_y, x + state.shift_x,
                             y + state.shift_y, state.pen});
  return true;
}

bool dg_PutSetPenTip(std::string_view name, QvfStream* stream) {
  if (!usable(stream) || !name.starts_with(kSquarePen)) return false;
  const std::string_view digits = name.substr(kSquarePen.size());
  int32_t width = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), width);
  // The digits must fill the rest of the name: "SQ3" gives 3, while "SQ", "SQ0", "SQ3x" and a
  // number too large for 32 bits are refused and the pen stays as it was.
  if (error != std::errc() || end != digits.data() + digits.size() || width < 1) return false;
  stream->state().pen = width;
  return true;
}

// Equal bounds are allowed. Once set, a clip can be replaced but not lifted, except by leaving the
// context or starting the stream over.
bool dg_PutSetHClip(double left, double right, QvfStream* stream) {
  if (!usable(stream) || !finite(left) || !finite(right) || right < left) return false;
  stream->state().clip_left = left;
  stream->state().clip_right = right;
  return true;
}

bool dg_PutMakeShiftXform(double dx, double dy, QvfStream* stream) {
  if (!usable(stream) || !finite(dx) || !finite(dy)) return false;
  stream->made_shift_x = dx;
  stream->made_shift_y = dy;
  return true;
}

// The made shift is kept, so it can be put in force again in another context. With none made since
// dg_InitQVFStream it is zero, which takes the shift away.
bool dg_PutSetXform(QvfStream* stream) {
  if (!usable(stream)) return false;
  stream->state().shift_x = stream->made_shift_x;
  stream->state().shift_y = stream->made_shift_y;
  return true;
}

bool dg_PutRenderAbs(double y, QvfStream* stream) {
  if (!usable(stream) || !finite(y)) return false;
  stream->output->Render(y + stream->state().shift_y);
  return true;
}

bool dg_PutQVFComment(std::string_view text, QvfStream* stream) {
  if (!usable(stream)) return false;
  stream->output->Comment(stream->state().y + stream->state().shift_y, picture_text(text));
  return true;
}

// Records do not nest: a second begin is refused until dg_PutQVFOriginEnd has passed the first one
// on.
bool dg_PutQVFOriginBegin(QvfStream* stream) {
  if (!usable(stream) || stream->origin) return false;
  stream->origin.emplace();
  return true;
}

// May be called more than once in a record; entries are added in call order, and an empty value
// still counts as a value.
bool dg_PutQVFOriginMandatory(std::string_view name1, std::string_view value1,
                              std::string_view name2, std::string_view value2,
                              std::string_view name3, std::string_view value3,
                              QvfStream* stream) {
  if (!usable(stream) || !stream->origin) return false;
  stream->origin->push_back({std::string(name1), std::string(value1)});
  stream->origin->push_back({std::string(name2), std::string(value2)});
  stream->origin->push_back({std::string(name3), std::string(value3)});
  return true;
}

bool dg_PutQVFOriginEnd(QvfStream* stream) {
  if (!usable(stream) || !stream->origin) return false;
  stream->output->Origin(*stream->origin);
  stream->origin.reset();
  return true;
}

bool dg_CloseQVFStream(QvfStream* stream) {
  if (stream == nullptr || stream->closed) return false;
  // Set before the output is finished, so a failed close is not tried again: a second call returns
  // false without reaching the output. An origin record still open is not passed on.
  stream->closed = true;
  return stream->output->Close();
}

// Does not ask for a usable stream, since the answer is wanted after closing.
std::string dg_QVFStreamFailure(const QvfStream* stream) {
  return stream == nullptr ? std::string() : stream->output->FailureText();
}

}  // namespace platform
