#pragma once
// A picture output that records what a stream draws, for tests of the
// drawing calls and of what draws through them: while a RecordedPictures
// lives, every stream opened (picout.h) records into a PictureRecording of
// its own instead of writing a file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/plotwriter/picture_output.h"

namespace plotwriter_test {

struct PictureRecording {
  std::string path;
  std::vector<platform::NamedText> opened_with;
  std::vector<platform::PictureScale> scales;
  std::vector<platform::PictureText> texts;
  std::vector<platform::PictureLine> lines;
  std::vector<platform::PictureRectangle> rectangles;
  std::vector<std::pair<double, std::string>> comments;
  std::vector<std::vector<platform::NamedText>> origins;
  std::vector<double> renders;
  int clears = 0;
  bool closed = false;

  // The texts drawn with these characters, in drawing order.
  std::vector<platform::PictureText> texts_of(std::string_view text) const {
    std::vector<platform::PictureText> found;
    for (const platform::PictureText& drawn : texts) {
      if (drawn.text == text) found.push_back(drawn);
    }
    return found;
  }
  // The first text drawn with these characters (a failure when none was).
  platform::PictureText text(std::string_view text) const {
    const std::vector<platform::PictureText> found = texts_of(text);
    EXPECT_FALSE(found.empty()) << "no text \"" << text << "\" was drawn";
    return found.empty() ? platform::PictureText{} : found.front();
  }
  // The texts drawn whose baseline is at y.
  std::vector<std::string> texts_at(double y) const {
    std::vector<std::string> found;
    for (const platform::PictureText& drawn : texts) {
      if (drawn.y == y) found.push_back(drawn.text);
    }
    return found;
  }
};

class RecordingOutput final : public platform::PictureOutput {
 public:
  RecordingOutput(std::shared_ptr<PictureRecording> recording, bool close_result)
      : recording_(std::move(recording)), close_result_(close_result) {}
  void Scale(const platform::PictureScale& scale) override { recording_->scales.push_back(scale); }
  void Text(const platform::PictureText& text) override { recording_->texts.push_back(text); }
  void Line(const platform::PictureLine& line) override { recording_->lines.push_back(line); }
  void Rectangle(const platform::PictureRectangle& rectangle) override {
    recording_->rectangles.push_back(rectangle);
  }
  void Comment(double y, const std::string& text) override {
    recording_->comments.emplace_back(y, text);
  }
  void Origin(const std::vector<platform::NamedText>& entries) override {
    recording_->origins.push_back(entries);
  }
  void Clear() override { ++recording_->clears; }
  void Render(double y) override { recording_->renders.push_back(y); }
  bool Close() override {
    recording_->closed = true;
    return close_result_;
  }

 private:
  std::shared_ptr<PictureRecording> recording_;
  bool close_result_;
};

// Streams opened while it lives record; `refuse` makes opening fail, and
// `close_result` is what their Close answers.
class RecordedPictures {
 public:
  RecordedPictures()
      : override_([this](const std::string& path, const std::vector<platform::NamedText>& texts)
                      -> std::unique_ptr<platform::PictureOutput> {
          if (refuse) return nullptr;
          auto recording = std::make_shared<PictureRecording>();
          recording->path = path;
          recording->opened_with = texts;
          opened.push_back(recording);
          return std::make_unique<RecordingOutput>(recording, close_result);
        }) {}

  // The recording of the stream opened last.
  const PictureRecording& last() const {
    EXPECT_FALSE(opened.empty()) << "no stream was opened";
    static const PictureRecording kNone;
    return opened.empty() ? kNone : *opened.back();
  }

  bool refuse = false;
  bool close_result = true;
  std::vector<std::shared_ptr<PictureRecording>> opened;

 private:
  platform::ScopedPictureOutputOverride override_;
};

}  // namespace plotwriter_test
