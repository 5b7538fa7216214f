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

class QtHelpService : public HelpService {
 public:
  // `title` is the viewer window's caption; the pages are looked for from
  // the folder of the running program.
  QtHelpService(HelpBook book, std::string title);
  QtHelpService(HelpBook book, std::string title, std::string program_folder);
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
