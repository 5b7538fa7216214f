#pragma once
// The two views of a document: CDluView, a QTextBrowser that shows the
// temporary HTML listing and loads it again at each update (it runs no
// scripts and takes no dropped files, which reach the main window), and
// the edit view, whose logic is CDluAscView.

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextBrowser>

#include <memory>

#include "dlispeek/asc_view.h"

class CDluDoc;

class CDluView : public QTextBrowser {
 public:
  explicit CDluView(CDluDoc& document, QWidget* parent = nullptr);
  // Shows the listing file as it is now, when it exists and holds
  // something.
  void OnUpdate();

 private:
  CDluDoc& document_;
};

class CDluAscViewWidget : public QPlainTextEdit {
 public:
  CDluAscViewWidget(CDluDoc& document, WindowLoop& loop, platform::ui::MessageBoxes& boxes,
                    QWidget* parent = nullptr);
  void OnUpdate() { view_.OnUpdate(); }

 private:
  CDluAscView view_;
};
