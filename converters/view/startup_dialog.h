#pragma once
// The Startup dialog's two check boxes, without its widgets.

namespace converters {

struct CStartupDlg {
  int openOptions = 0;  // "Yes, Open Options on startup"
  int doNotShow = 0;    // "Do not show this dialog at startup again."
};

}  // namespace converters
