#include "lasvet/window/about_box.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/window/form_routines.h"
#include "platform/ui/qt_text.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

// 5175 x 4215 twips; the title's shadow 60 twips right and 30 down.
constexpr QSize kAboutSize(345, 281);
constexpr QPoint kShadowOffset(4, 2);
constexpr int kTitleTop = 40;
constexpr int kTitleHeight = 48;
constexpr int kLineTop = 110;
constexpr int kSponsorTop = 190;
constexpr int kMargin = 12;
constexpr int kShowMilliseconds = 2000;

QLabel* label(QDialog& box, std::string_view text, const QFont& font, Qt::Alignment alignment, const QRect& area) {
  auto* label = new QLabel(platform::ui::to_qt(std::string(text)), &box);
  label->setFont(font);
  label->setAlignment(alignment);
  label->setWordWrap(true);
  label->setGeometry(area);
  // Clicks on the labels reach the window, which closes.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

// A frameless tool window (no title bar, no task bar entry); its name is
// still given to the window system, which lists it as "About Lasvet".
AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setWindowTitle(platform::ui::to_qt(std::string(ft::kAboutWindowTitle)));
  setFixedSize(kAboutSize);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  QFont titleFont(platform::ui::to_qt(std::string(ft::kAboutTitleFont)), 24, QFont::Bold);
  const QRect titleArea(0, kTitleTop, width(), kTitleHeight);
  QLabel* shadow = label(*this, ft::kProgramTitle, titleFont, Qt::AlignCenter, titleArea.translated(kShadowOffset));
  shadow->setStyleSheet(QStringLiteral("color: #c0c0c0"));
  QLabel* title = label(*this, ft::kProgramTitle, titleFont, Qt::AlignCenter, titleArea);
  title->setStyleSheet(QStringLiteral("color: #000080"));
  label(*this, ft::kAboutLine, QFont(platform::ui::to_qt(std::string(ft::kAboutTitleFont)), 12), Qt::AlignCenter,
        QRect(kMargin, kLineTop, width() - 2 * kMargin, 60));
  label(*this, ft::kSponsorLabel, QFont(platform::ui::to_qt(std::string(ft::kAboutTitleFont)), 12, QFont::Bold),
        Qt::AlignLeft, QRect(kMargin, kSponsorTop, width() - 2 * kMargin, 24));
  const std::string version =
      std::string(ft::kAboutVersionLead) + std::string(ft::kProgramVersion) + std::string(ft::kAboutVersionTail);
  label(*this, version, QFont(platform::ui::to_qt(std::string(ft::kGridFontName)), 9), Qt::AlignRight | Qt::AlignTop,
        QRect(kMargin, 4, width() - 2 * kMargin, 20));

  centerForm(*this);
  closeTimer_.setSingleShot(true);
  connect(&closeTimer_, &QTimer::timeout, this, &QDialog::accept);
  closeTimer_.start(kShowMilliseconds);
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
  event->accept();
  accept();
}

}  // namespace lasvet
