/*
 * Runs a batch from start to exit code: it builds the application, the report router and the
 * lister thread, starts the batch, then stays in the window loop until that ends.
 */
#include "dlispeek/batch_program.h"

#include <cstdio>
#include <iostream>

#include "dlispeek/application.h"
#include "dlispeek/command_line.h"
#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/lister_thread.h"
#include "dlispeek/report_router.h"
#include "dlispeek/window_loop.h"

namespace {

// A batch shows no boxes: their texts go to standard error.
class ConsoleBoxes final : public platform::ui::MessageBoxes {
 public:
  platform::ui::BoxAnswer show(const std::string& text, const std::string&,
                               platform::ui::BoxButtons buttons, platform::ui::BoxIcon) override {
    std::cerr << "dlispeek: " << text << '\n';
    return platform::ui::default_answer(buttons);
  }
};

}  // namespace

int RunBatchProgram(const CDlispeekCommandLineInfo& info) {
  ConsoleBoxes boxes;
  CDlispeekApp app(boxes);
  app.InitSettings();
  PlainWindowLoop loop;
  ReportRouter router(app, loop);
  ListerThread lister(router);
  if (!lister.Start()) {
    std::fprintf(stderr, "%s", dlispeek_texts::kListerDidNotStart);
    return 1;
  }
  // Must come before StartBatch, which may end the batch at once and posts the quit through this
  // pointer.
  app.SetLister(&lister);
  app.StartBatch(info);
  const int code = loop.Run().value_or(1);
  if (!lister.Stop()) {
    std::fprintf(stderr, "%s", dlispeek_texts::kListerDidNotEnd);
    // Leaves without running destructors, because the thread that did not stop may still be using
    // these objects.
    std::_Exit(1);
  }
  return code;
}
