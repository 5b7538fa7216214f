#pragma once
// The drawing calls of a picture-description stream (the dg_ calls): fonts,
// positions, texts, lines, boxes, clips, transforms, contexts, comments and
// origin records, turned into absolute drawing commands for the stream's
// output (picture_output.h). picout.h opens a stream on a file.
//
// A stream draws once dg_InitQVFStream has made it ready and it is set to
// RGB colour and y downwards (the only colour model and direction our
// pictures have); before that, drawing requests are refused. Positions are
// picture units after the transform in force (a shift); the scale
// (dg_PutSetHScale, dg_PutSetVScaleAspect) maps them onto paper.
//
// Contexts are named drawing states: dg_PutDefContext defines a name,
// dg_PutSetContext enters it with a copy of the current state (scale,
// transform, current point, font, pen, clip), dg_PutSetContextToParent goes
// back to the state that was current before, and dg_PutDelContext deletes a
// name that is not entered.
//
// Every call answers whether the request was taken: false for a null or
// closed stream, an unknown font, context or pen, or a stream not ready.
// The stream handle comes last, as in the original interface.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/plotwriter/font_metrics.h"
#include "platform/plotwriter/picture_output.h"

namespace platform {

struct QvfStream;
struct QvfStreamDelete {
  void operator()(QvfStream* stream) const;
};
// A stream; deleting one that was not closed abandons its output.
using QvfStreamHandle = std::unique_ptr<QvfStream, QvfStreamDelete>;

// A stream drawing into the output.
QvfStreamHandle make_qvf_stream(std::unique_ptr<PictureOutput> output);

// Makes the stream ready, with no fonts, no origin record begun and the
// stream's own drawing state at its start (no context entered).
bool dg_InitQVFStream(QvfStream* stream);
bool dg_PutSetRGBModel(QvfStream* stream);
bool dg_PutLogDirectionDown(QvfStream* stream);
// Drops what was drawn and not yet rendered.
bool dg_PutClearPicture(QvfStream* stream);

bool dg_PutDefContext(std::string_view name, QvfStream* stream);
bool dg_PutSetContext(std::string_view name, QvfStream* stream);
bool dg_PutSetContextToParent(QvfStream* stream);
bool dg_PutDelContext(std::string_view name, QvfStream* stream);

// The picture's units from left to right span the width of the paper.
bool dg_PutSetHScale(double left, double right, QvfStream* stream);
// The vertical scale is the horizontal one, with `top` at the top.
bool dg_PutSetVScaleAspect(double top, QvfStream* stream);

// Font `index` (1 and up) is the family and style (font_metrics.h) at the
// size, in picture units.
bool dg_PutSelectFont(std::string_view family, double size, std::string_view style, int32_t index,
                      QvfStream* stream);
// The font of the index; null when the stream has none of that index.
const PictureFont* dg_GlobalFontIndex(int32_t index, QvfStream* stream);
// The width of the text in the font, in picture units; 0 without a font.
double dg_TextWidth(std::string_view text, const PictureFont* font);
// Later texts use font `index`.
bool dg_PutSetFont(int32_t index, QvfStream* stream);

// The current point.
bool dg_PutSetPosAbs(double x, double y, QvfStream* stream);
// The text at the current point, `anchor` percent of its width to the left
// of it (0: it starts there, 100: it ends there), in the current font.
bool dg_PutTextRel(int32_t anchor, std::string_view text, QvfStream* stream);
// A horizontal line from the current point (to the left when negative);
// the current point moves to its end.
bool dg_PutDrawHLineRel(double length, QvfStream* stream);
// The outline of the box between the current point and (x, y).
bool dg_PutDrawRect(double x, double y, QvfStream* stream);
// Lines are drawn with the pen tip "SQ<n>": square, n units wide.
bool dg_PutSetPenTip(std::string_view name, QvfStream* stream);
// Texts are cut off left of `left` and right of `right`.
bool dg_PutSetHClip(double left, double right, QvfStream* stream);

// Makes a shift by (dx, dy); dg_PutSetXform puts the shift made last in
// force (it replaces the one before).
bool dg_PutMakeShiftXform(double dx, double dy, QvfStream* stream);
bool dg_PutSetXform(QvfStream* stream);

// Everything above y (after the transform) is complete.
bool dg_PutRenderAbs(double y, QvfStream* stream);
bool dg_PutQVFComment(std::string_view text, QvfStream* stream);

// An origin record: begun, given its three mandatory entries, ended.
bool dg_PutQVFOriginBegin(QvfStream* stream);
bool dg_PutQVFOriginMandatory(std::string_view name1, std::string_view value1,
                              std::string_view name2, std::string_view value2,
                              std::string_view name3, std::string_view value3,
                              QvfStream* stream);
bool dg_PutQVFOriginEnd(QvfStream* stream);

// Finishes the output; false when it could not be completed. The stream
// takes no further request.
bool dg_CloseQVFStream(QvfStream* stream);
// Why the output could not be completed: the system's text of its first
// failure ("No space left on device"), or empty.
std::string dg_QVFStreamFailure(const QvfStream* stream);

}  // namespace platform
