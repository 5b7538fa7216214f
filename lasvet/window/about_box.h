#pragma once
// The About window, frameless, named "About Lasvet" to the window system:
// the program's name, what it certifies, the sponsor label and the
// version; it closes after two seconds, on a click or on Esc.

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

namespace lasvet {

class AboutBox final : public QDialog {
 public:
  explicit AboutBox(QWidget* parent = nullptr);
  const QTimer& closeTimer() const { return closeTimer_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QTimer closeTimer_;
};

}  // namespace lasvet
