/*
 * Builds a dialog whose picture is animated by a timer and whose three labels show product, build
 * and title. The constructor fills the layout and then starts the timer, whose tick calls
 * next_frame to swap the pixmap of the label found by its id. The callbacks hold `this`, so the
 * box must stay at one address while they can run.
 */
#include "tailpane/window/about_box.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "platform/ui/help_key.h"
#include "platform/ui/qt_text.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/viewer_texts.h"
#include "tailpane/window/icons.h"

namespace tailpane {

using platform::ui::to_qt;

AboutBox::AboutBox(Build build, std::function<void(unsigned long context)> help, QWidget* owner)
    : dialog_(about_caption_of(build), owner), timers_([this](int) { next_frame(); }) {
  platform::ui::on_help_key(dialog_, [help = std::move(help)] { help(kAboutDialogContext); });
  auto* layout = new QGridLayout(&dialog_);
  auto* picture = dialog_.add(about_ids::kPicture, new QLabel(&dialog_));
  picture->setPixmap(about_frame(0));
  layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
  layout->addWidget(dialog_.add(about_ids::kProduct, new QLabel(&dialog_)), 0, 1);
  layout->addWidget(dialog_.add(about_ids::kBuild, new QLabel(&dialog_)), 1, 1);
  layout->addWidget(dialog_.add(about_ids::kTitle, new QLabel(&dialog_)), 2, 1);
  auto* ok = dialog_.add(platform::ui::kIdOk, new QPushButton(to_qt(texts::kOk), &dialog_));
  ok->setDefault(true);
  layout->addWidget(ok, 0, 2, Qt::AlignTop);
  layout->setHorizontalSpacing(16);
  // Texts are set by id, so the labels must have been added to the dialog before this.
  dialog_.set_text(about_ids::kProduct,
                   std::string(texts::kProductName) + " " + texts::kProductVersion);
  dialog_.set_text(about_ids::kBuild,
                   std::string(texts::kBuildPrefix) + texts::kBuildName + texts::kBuildSuffix);
  dialog_.set_text(about_ids::kTitle, title_of(build));
  // The picture stops turning before the dialog closes; returning true accepts the OK.
  dialog_.on_ok([this] {
    timers_.stop(about_ids::kFrameTimer);
    return true;
  });
  timers_.start(about_ids::kFrameTimer, about_ids::kFrameMilliseconds);
}

void AboutBox::next_frame() {
  // Frame 15 is followed by (15 + 1) % 16 = 0, so a full turn takes 16 ticks of 100 ms, or 1.6
  // seconds.
  frame_ = (frame_ + 1) % kAboutFrames;
  if (auto* picture = qobject_cast<QLabel*>(dialog_.control(about_ids::kPicture)))
    picture->setPixmap(about_frame(frame_));
}

}  // namespace tailpane
