#pragma once
// The window that shows a program's help page: a QTextBrowser with Back,
// Forward and Contents on its tool bar, links between sections, Find
// (Ctrl+F; Enter finds the next match, Shift+Enter the one before, Escape
// closes the find bar) and a status line. It only shows the places a
// HelpDesk gives it. Escape closes the viewer (the find bar first, while
// its line has the key), as soon as it shows.

#include <QtWidgets/QMainWindow>

#include <string>

#include "platform/ui/help_desk.h"

class QKeyEvent;
class QLineEdit;
class QTextBrowser;
class QToolBar;

namespace platform::ui {

class HelpViewer : public QMainWindow {
 public:
  explicit HelpViewer(const std::string& title, QWidget* parent = nullptr);

  // Opens the place's page (again only when it is another page) at its
  // section, or at the top, and shows its status text.
  void show_place(const HelpPlace& place);

  // The section shown last (from the page's address), "" at the top.
  std::string current_anchor() const;
  std::string current_page() const;
  std::string status_text() const;
  QTextBrowser* browser() const { return browser_; }

  // Finds the next (or previous) match of `text` from the cursor; the
  // status line says when there is none.
  bool find(const QString& text, bool backwards = false);
  void open_find_bar();
  // Contents: the top of the page shown, wherever the viewer first opened.
  void show_top();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void find_from_bar(bool backwards);

  QTextBrowser* browser_;
  QToolBar* find_bar_;
  QLineEdit* find_text_;
  std::string status_;
};

}  // namespace platform::ui
