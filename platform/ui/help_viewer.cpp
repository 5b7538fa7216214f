#include "platform/ui/help_viewer.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>
#include <functional>
#include <utility>

#include "platform/ui/qt_text.h"

namespace platform::ui {

namespace {

// The find bar's line: Enter and Shift+Enter find, Escape closes the bar.
class FindLine : public QLineEdit {
 public:
  FindLine(std::function<void(bool)> find, std::function<void()> close)
      : find_(std::move(find)), close_(std::move(close)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      find_((event->modifiers() & Qt::ShiftModifier) != 0);
      return;
    }
    if (event->key() == Qt::Key_Escape) {
      close_();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  std::function<void(bool)> find_;
  std::function<void()> close_;
};

}  // namespace

HelpViewer::HelpViewer(const std::string& title, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(to_qt(title));
  // The help never keeps its program running: Exit, or closing the main
  // window, ends the program with the help still open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(720, 600);
  browser_ = new QTextBrowser(this);
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(true);
  setCentralWidget(browser_);

  QToolBar* tools = addToolBar("Help");
  tools->setMovable(false);
  QAction* back = tools->addAction("&Back", browser_, &QTextBrowser::backward);
  back->setShortcut(QKeySequence::Back);
  back->setEnabled(false);
  QAction* forward = tools->addAction("&Forward", browser_, &QTextBrowser::forward);
  forward->setShortcut(QKeySequence::Forward);
  forward->setEnabled(false);
  tools->addAction("&Contents", this, &HelpViewer::show_top);
  QAction* find = tools->addAction("&Find", this, &HelpViewer::open_find_bar);
  find->setShortcut(QKeySequence::Find);
  QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

  find_bar_ = new QToolBar("Find", this);
  find_bar_->setMovable(false);
  find_bar_->addWidget(new QLabel("Find: ", find_bar_));
  find_text_ = new FindLine([this](bool backwards) { find_from_bar(backwards); },
                            [this] { find_bar_->hide(); });
  find_bar_->addWidget(find_text_);
  find_bar_->addAction("&Next", [this] { find_from_bar(false); });
  find_bar_->addAction("&Previous", [this] { find_from_bar(true); });
  addToolBar(Qt::BottomToolBarArea, find_bar_);
  find_bar_->hide();

  // A link followed clears what the status line said about the last request.
  QObject::connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    status_.clear();
    statusBar()->clearMessage();
  });
  statusBar()->show();
}

void HelpViewer::show_place(const HelpPlace& place) {
  if (place.page.empty()) {
    browser_->clear();
    browser_->setPlainText(to_qt(place.status));
  } else {
    QUrl url = QUrl::fromLocalFile(path_to_qt(place.page));
    if (!place.anchor.empty()) url.setFragment(to_qt(place.anchor));
    if (browser_->source() != url) browser_->setSource(url);
    // The same address asked again: back at its section, as first shown.
    if (place.anchor.empty()) {
      browser_->verticalScrollBar()->setValue(0);
    } else {
      browser_->scrollToAnchor(to_qt(place.anchor));
    }
  }
  status_ = place.status;
  if (status_.empty()) {
    statusBar()->clearMessage();
  } else {
    statusBar()->showMessage(to_qt(status_));
  }
  show();
  raise();
  activateWindow();
}

void HelpViewer::show_top() {
  // The browser's own home is the first address it was given, which may
  // be a dialog's section.
  QUrl top = browser_->source();
  if (top.isEmpty()) return;
  top.setFragment(QString());
  if (browser_->source() != top) browser_->setSource(top);
  browser_->verticalScrollBar()->setValue(0);
}

std::string HelpViewer::current_anchor() const { return from_qt(browser_->source().fragment()); }

std::string HelpViewer::current_page() const {
  return browser_->source().isEmpty() ? std::string()
                                      : path_from_qt(browser_->source().toLocalFile());
}

std::string HelpViewer::status_text() const { return status_; }

bool HelpViewer::find(const QString& text, bool backwards) {
  if (text.isEmpty()) return false;
  const QTextDocument::FindFlags flags =
      backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  bool found = browser_->find(text, flags);
  if (!found) {
    // Wrap around once, from the other end.
    const QTextCursor kept = browser_->textCursor();
    QTextCursor from = kept;
    from.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    browser_->setTextCursor(from);
    found = browser_->find(text, flags);
    if (!found) browser_->setTextCursor(kept);
  }
  status_ = found ? std::string() : "\"" + from_qt(text) + "\" was not found.";
  if (status_.empty()) {
    statusBar()->clearMessage();
  } else {
    statusBar()->showMessage(to_qt(status_));
  }
  return found;
}

void HelpViewer::open_find_bar() {
  find_bar_->show();
  find_text_->setFocus();
  find_text_->selectAll();
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
  // A key, not a shortcut: it reaches the viewer unused also before the
  // window system has made the viewer active, and the find line keeps its
  // own Escape.
  if (event->keyCombination() == QKeyCombination(Qt::Key_Escape)) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void HelpViewer::find_from_bar(bool backwards) { find(find_text_->text(), backwards); }

}  // namespace platform::ui
