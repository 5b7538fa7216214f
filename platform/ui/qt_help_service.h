#pragma once
// The help service of a window program: one HelpViewer window for the
// program, made at the first request and reused for every later one, at
// the place the program's HelpDesk gives.

#include <memory>
#include <string>

#include "platform/ui/help_desk.h"
#include "platform/ui/help_service.h"

namespace platform::ui {

class HelpViewer;

// The caption of a program's help viewer.
std::string help_window_title(const std::string& program_title);

class QtHelpService : public HelpService {
 public:
  // `program_title` names the program: every program's viewer window is
  // captioned "<program title> Help" (help_window_title). The pages are
  // looked for from the folder of the running program.
  QtHelpService(HelpBook book, const std::string& program_title);
  QtHelpService(HelpBook book, const std::string& program_title, std::string program_folder);
  ~QtHelpService() override;

  void show_contents() override;
  void show_context(unsigned long context) override;

  const HelpDesk& desk() const { return desk_; }
  // The viewer once a request has made it, else nullptr.
  HelpViewer* viewer() const { return viewer_.get(); }

 private:
  HelpViewer& viewer_window();

  HelpDesk desk_;
  std::string title_;
  std::unique_ptr<HelpViewer> viewer_;
};

}  // namespace platform::ui
