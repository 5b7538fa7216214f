#include "lasvet/window/certify_form.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <string>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/help/lasvet_help_book.h"
#include "lasvet/help/standards_documents.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/window/about_box.h"
#include "lasvet/window/form_routines.h"
#include "lasvet/window/qt_host.h"
#include "lasvet/window/report_printing.h"
#include "platform/ui/faded_icon.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_help_service.h"
#include "platform/ui/qt_text.h"
#include "platform/utilbase/search_path.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;
using platform::ui::path_to_qt;
using platform::ui::to_qt;

// The form's parts, in pixels (15 twips each): the form 10350 x 8625, the
// banner 570 high, the detail box 1605, the option panes 1005 wide, the
// bottom strip 345 high.
constexpr QSize kFormSize(690, 575);
constexpr int kBannerHeight = 38;
constexpr int kDetailHeight = 107;
constexpr int kPaneWidth = 67;
constexpr int kStripHeight = 23;
constexpr int kPictureSize = 16;
const QColor kDetailBackground(255, 224, 224);

QColor colourOf(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QString textOf(std::string_view text) { return to_qt(std::string(text)); }

// The pictures of a check that passed, failed or was not performed.
QIcon pictureOf(CheckPicture picture) {
  if (picture == CheckPicture::none) return {};
  QPixmap pixmap(kPictureSize, kPictureSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (picture) {
    case CheckPicture::passed:
      painter.setPen(QPen(colourOf(kDarkGreen), 2.5));
      painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
      break;
    case CheckPicture::failed:
      painter.setPen(QPen(colourOf(kRed), 2.5));
      painter.drawLine(QPointF(4, 4), QPointF(12, 12));
      painter.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    default:
      painter.setPen(QPen(colourOf(kGrey), 1.5));
      painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
      painter.drawLine(QPointF(5, 8), QPointF(11, 8));
      break;
  }
  return QIcon(pixmap);
}

void setTextColour(QWidget& widget, uint32_t colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, colourOf(colour));
  widget.setPalette(palette);
}

}  // namespace

// Watches the widgets whose keys and clicks the form takes itself.
class CertifyForm::EventHook final : public QObject {
 public:
  explicit EventHook(std::function<bool(QObject*, QEvent*)> handle) : handle_(std::move(handle)) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return handle_(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> handle_;
};

CertifyForm::CertifyForm(FormServices services) : central_(new QWidget) {
  if (services.choosers == nullptr) {
    ownChoosers_ = std::make_unique<platform::ui::QtFileChoosers>(central_);
    services.choosers = ownChoosers_.get();
  }
  if (services.help == nullptr) {
    ownHelp_ = std::make_unique<platform::ui::QtHelpService>(LasvetHelpBook(), std::string(frontend_texts::kProgramTitle));
    services.help = ownHelp_.get();
  }
  if (services.printer == nullptr) {
    ownPrinter_ = std::make_unique<QtReportPrinter>();
    services.printer = ownPrinter_.get();
  }
  host_ = std::make_unique<QtHost>(central_,
                                   [this](int percent, const std::string& caption) { showProgress(percent, caption); });
  previousHost_ = runState().host;
  runState().host = host_.get();
  logic_ = std::make_unique<CertifyWindow>(CertifyServices{*this, *services.choosers, *services.help,
                                                           *services.printer, [](std::string_view name) {
                                                             return findStandardsDocument(
                                                                 name, standardsDocumentFolders(platform::program_folder()));
                                                           }});
  window_ = std::make_unique<platform::ui::MainWindow>(logic_->commands(), std::vector<std::string>{""});
  buildLayout();
  buildMenus();
  window_->set_close_guard([this] { return logic_->mayClose(); });

  setFormFonts(*window_);
  for (QLabel* pane : {wrapPane_, logPane_}) {
    QFont font = pane->font();
    font.setPointSize(kStatusPaneFontSize);
    pane->setFont(font);
  }
  QFont results = grid_->font();
  results.setPointSize(kResultsFontSize);
  grid_->setFont(results);
  QFont progress = progress_->font();
  progress.setPointSize(kProgressFontSize);
  progress_->setFont(progress);
  detail_->setFont(QFont(textOf(ft::kDetailFontName), kResultsFontSize));
  window_->resize(kFormSize);
  centerForm(*window_);
  logic_->load();
}

CertifyForm::~CertifyForm() { runState().host = previousHost_; }

void CertifyForm::show() { window_->show(); }

void CertifyForm::buildLayout() {
  auto* layout = new QVBoxLayout(central_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  central_->setAutoFillBackground(true);
  QPalette white = central_->palette();
  white.setColor(QPalette::Window, Qt::white);
  central_->setPalette(white);

  banner_ = new QLabel(central_);
  banner_->setAlignment(Qt::AlignCenter);
  banner_->setFixedHeight(kBannerHeight);
  banner_->setAutoFillBackground(true);
  banner_->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(banner_, &QWidget::customContextMenuRequested, banner_,
                   [this](const QPoint& at) { showPopup(banner_->mapToGlobal(at)); });
  layout->addWidget(banner_);

  tabs_ = new QTabWidget(central_);
  auto* page = new QWidget(tabs_);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->setSpacing(0);
  grid_ = new QTreeWidget(page);
  grid_->setColumnCount(1);
  grid_->setHeaderHidden(true);
  grid_->header()->setStretchLastSection(false);
  grid_->setExpandsOnDoubleClick(false);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  grid_->setIconSize(QSize(kPictureSize, kPictureSize));
  pageLayout->addWidget(grid_, 1);
  detail_ = new QPlainTextEdit(page);
  detail_->setReadOnly(true);
  detail_->setLineWrapMode(QPlainTextEdit::NoWrap);
  detail_->setFixedHeight(kDetailHeight);
  QPalette lightRed = detail_->palette();
  lightRed.setColor(QPalette::Base, kDetailBackground);
  detail_->setPalette(lightRed);
  pageLayout->addWidget(detail_);
  tabs_->addTab(page, textOf(ft::kTabCaptions[0]));
  // The Content and Conversions pages stay switched off.
  for (size_t tab = 1; tab < std::size(ft::kTabCaptions); ++tab) {
    tabs_->setTabEnabled(tabs_->addTab(new QWidget(tabs_), textOf(ft::kTabCaptions[tab])), false);
  }
  layout->addWidget(tabs_, 1);
  layout->addStretch(0);

  auto* strip = new QWidget(central_);
  strip->setFixedHeight(kStripHeight);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  stripLayout->setSpacing(2);
  progress_ = new QProgressBar(strip);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setAlignment(Qt::AlignCenter);
  progress_->setFormat(QString());
  stripLayout->addWidget(progress_, 1);
  for (QLabel** pane : {&wrapPane_, &logPane_}) {
    *pane = new QLabel(strip);
    (*pane)->setFixedWidth(kPaneWidth);
    (*pane)->setAlignment(Qt::AlignCenter);
    (*pane)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stripLayout->addWidget(*pane);
  }
  logPane_->setToolTip(textOf(ft::kLogPaneTip));
  layout->addWidget(strip);

  window_->setCentralWidget(central_);
  window_->statusBar()->hide();

  QObject::connect(grid_, &QTreeWidget::currentItemChanged, grid_, [this](QTreeWidgetItem* item) {
    if (!syncing_ && item != nullptr) logic_->gridClicked(item->data(0, Qt::UserRole).toInt());
  });
  QObject::connect(grid_, &QTreeWidget::itemDoubleClicked, grid_, [this](QTreeWidgetItem* item) {
    logic_->gridDoubleClicked(item->data(0, Qt::UserRole).toInt());
  });
  for (bool expanded : {true, false}) {
    // Also while the form syncs the grid: the view unfolds a group by itself
    // to show a row it scrolls to.
    auto changed = [this, expanded](QTreeWidgetItem* item) {
      logic_->gridExpanded(item->data(0, Qt::UserRole).toInt(), expanded);
    };
    if (expanded) {
      QObject::connect(grid_, &QTreeWidget::itemExpanded, grid_, changed);
    } else {
      QObject::connect(grid_, &QTreeWidget::itemCollapsed, grid_, changed);
    }
  }
  QObject::connect(grid_, &QWidget::customContextMenuRequested, grid_,
                   [this](const QPoint& at) { showPopup(grid_->viewport()->mapToGlobal(at)); });
}

void CertifyForm::buildMenus() {
  QStyle* style = window_->style();
  // The tool bar's pictures: the desktop theme's where it has them.
  const std::pair<int, QIcon> icons[] = {
      {kOpenCommand, style->standardIcon(QStyle::SP_DialogOpenButton)},
      {kRepeatCommand, style->standardIcon(QStyle::SP_BrowserReload)},
      {kRepairCommand, style->standardIcon(QStyle::SP_DialogResetButton)},
      {kEditCommand,
       QIcon::fromTheme(QStringLiteral("document-edit"), style->standardIcon(QStyle::SP_FileIcon))},
      {kPrintCommand, QIcon::fromTheme(QStringLiteral("document-print"),
                                       style->standardIcon(QStyle::SP_FileDialogDetailedView))},
      {kContentsCommand, QIcon::fromTheme(QStringLiteral("help-contents"),
                                          style->standardIcon(QStyle::SP_MessageBoxQuestion))},
  };
  for (const auto& [id, icon] : icons) window_->action(id)->setIcon(platform::ui::with_faded_disabled_look(icon));

  // The standards documents go into their sub-menu of the File menu.
  QMenu* file = window_->menuBar()->actions().front()->menu();
  auto* documents = new QMenu(textOf(ft::kDocumentsItem), file);
  file->insertMenu(window_->action(kJustCertifiedCommand), documents);
  for (int id : {kJustCertifiedCommand, kVersion3DocumentCommand, kVersion20DocumentCommand,
                 kVersion12DocumentCommand}) {
    file->removeAction(window_->action(id));
    documents->addAction(window_->action(id));
  }
  QObject::connect(file, &QMenu::aboutToShow, file, [this] {
    logic_->fileMenuOpening();
    refresh();
  });

  popup_ = new QMenu(window_.get());
  popup_->addAction(window_->action(kRepeatCommand));
  popup_->addAction(window_->action(kEditCommand));
  popup_->addSeparator();
  QObject::connect(popup_->addAction(textOf(ft::kExpandAllItem)), &QAction::triggered, popup_,
                   [this] { logic_->expandAll(); });
  QObject::connect(popup_->addAction(textOf(ft::kCollapseAllItem)), &QAction::triggered, popup_,
                   [this] { logic_->collapseAll(); });
  QObject::connect(popup_, &QMenu::aboutToHide, popup_, [this] { banner_->setEnabled(true); });

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
  QObject::connect(escape, &QShortcut::activated, escape, [this] { logic_->escapePressed(); });
  // The help key anywhere in the window but the grid, which takes it for
  // its rows' topics (below).
  auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), window_.get());
  QObject::connect(helpKey, &QShortcut::activated, helpKey, [this] { logic_->windowHelpRequested(); });

  QWidget* editButton = window_->tool_bar()->widgetForAction(window_->action(kEditCommand));
  eventHook_ = std::make_unique<EventHook>([this, editButton](QObject* watched, QEvent* event) {
    if (watched == editButton && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      logic_->editButtonRightClicked();
      return true;
    }
    if (watched == grid_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      event->accept();  // the grid's own help key, before the window's
      return true;
    }
    // The two keys as they reach the window itself: Qt's window shortcuts
    // wait until the window system has made the window active, so a key
    // typed as the window appears comes here instead.
    if (watched == window_.get() && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_F1) logic_->windowHelpRequested();
      if (key == Qt::Key_Escape) logic_->escapePressed();
      return key == Qt::Key_F1 || key == Qt::Key_Escape;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Copy)) {
        logic_->copyGrid();
        return true;
      }
      if (key->key() == Qt::Key_F1) {
        logic_->gridHelpRequested();
        return true;
      }
    }
    return false;
  });
  editButton->installEventFilter(eventHook_.get());
  grid_->installEventFilter(eventHook_.get());
  window_->installEventFilter(eventHook_.get());
}

QTreeWidgetItem* CertifyForm::gridItem(int row) const {
  return row >= 0 && row < static_cast<int>(items_.size()) ? items_[row] : nullptr;
}

void CertifyForm::showProgress(int percent, const std::string& caption) {
  // Painted at once, caption and percentage together: a run gives the
  // window its next turn only after the next group, and the bar repaints by
  // itself for a new percentage only, with whatever caption it then has.
  progress_->setFormat(to_qt(caption).replace(QLatin1Char('%'), QStringLiteral("%%")));
  progress_->setValue(percent);
  progress_->repaint();
}

void CertifyForm::showPopup(const QPoint& where) {
  // The menu has no loop of its own: a run going on goes on while it is
  // open. The banner takes no clicks meanwhile; it is enabled again as the
  // menu goes.
  banner_->setEnabled(false);
  popup_->popup(where);
}

void CertifyForm::refresh() {
  const CertifyWindow& logic = *logic_;
  window_->setWindowTitle(path_to_qt(logic.caption()));
  window_->update_commands();
  for (int id = kOpenCommand; id <= kAboutCommand; ++id) window_->action(id)->setVisible(logic.commandVisible(id));
  if (!logic.justCertifiedText().empty()) {
    window_->action(kJustCertifiedCommand)->setText(to_qt(logic.justCertifiedText()));
  }

  banner_->setText(to_qt(logic.bannerCaption()));
  QPalette banner = window_->palette();
  if (logic.bannerColour()) banner.setColor(QPalette::Window, colourOf(*logic.bannerColour()));
  banner_->setPalette(banner);

  tabs_->setVisible(logic.resultsShown());
  if (logic.outlineGeneration() != gridGeneration_) rebuildGrid();
  syncGrid();
  detail_->setVisible(logic.detailShown());
  const QString detail = to_qt(logic.detailText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (detail_->toPlainText() != detail) detail_->setPlainText(detail);

  for (auto [label, pane] : {std::pair{wrapPane_, logic.wrapPane()}, std::pair{logPane_, logic.logPane()}}) {
    label->setText(to_qt(pane.text));
    setTextColour(*label, pane.colour);
  }
}

void CertifyForm::rebuildGrid() {
  syncing_ = true;
  grid_->clear();
  items_.clear();
  const std::vector<OutlineRow>& rows = logic_->outline().rows();
  QTreeWidgetItem* title = nullptr;
  QTreeWidgetItem* group = nullptr;
  for (size_t row = 0; row < rows.size(); ++row) {
    const OutlineRow& line = rows[row];
    QTreeWidgetItem* item = nullptr;
    if (line.level == 1 || title == nullptr) {
      item = title = new QTreeWidgetItem(grid_);
      item->setText(0, path_to_qt(line.text));
      QFont font = grid_->font();
      font.setPointSize(font.pointSize() + kTitleRowFontStep);
      item->setFont(0, font);
    } else {
      item = new QTreeWidgetItem(line.level == 2 || group == nullptr ? title : group);
      if (line.level == 2) group = item;
      item->setText(0, to_qt(line.text));
    }
    item->setIcon(0, pictureOf(line.picture));
    item->setForeground(0, colourOf(line.colour));
    item->setData(0, Qt::UserRole, static_cast<int>(row));
    items_.push_back(item);
  }
  if (title != nullptr) title->setExpanded(true);
  gridGeneration_ = logic_->outlineGeneration();
  syncing_ = false;
  syncGrid();
  autoSizeGrid(*grid_);
}

void CertifyForm::syncGrid() {
  syncing_ = true;
  const ResultOutline& outline = logic_->outline();
  for (size_t row = 0; row < items_.size(); ++row) {
    if (outline.rows()[row].level == 2) items_[row]->setExpanded(outline.rows()[row].expanded);
  }
  if (const std::optional<int> selected = outline.selected(); selected && gridItem(*selected) != nullptr) {
    grid_->setCurrentItem(items_[*selected]);
    grid_->scrollToItem(items_[*selected]);
  } else {
    grid_->setCurrentItem(nullptr);
    grid_->clearSelection();
  }
  syncing_ = false;
}

void CertifyForm::beep() { QApplication::beep(); }

void CertifyForm::runEnded() {
  QAction* repeat = window_->action(kRepeatCommand);
  QWidget* button = window_->tool_bar()->widgetForAction(repeat);
  if (button != nullptr && repeat->isVisible() && repeat->isEnabled()) button->setFocus();
}

void CertifyForm::showAbout() {
  AboutBox about(window_.get());
  about.exec();
}

void CertifyForm::closeWindow() { window_->close(); }

}  // namespace lasvet
