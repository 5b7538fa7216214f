/*
 * Shows the current options on two tab pages and gives back edited values when OK is accepted. The
 * constructor builds the controls, fills them from the values passed in, and only then attaches
 * the handlers for the regular expression box and OK. The checkboxes and the syntax list are read
 * straight from the controls, while the interval goes through a check on OK and is kept in
 * interval_. The message boxes are held by reference and must outlive the dialog.
 */
#include "tailpane/window/options_dialog.h"

#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include "platform/ui/help_key.h"
#include "platform/ui/qt_text.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

using platform::ui::to_qt;

OptionsDialog::OptionsDialog(const OptionsValues& current, platform::ui::MessageBoxes& boxes,
                             const QIcon& icon, std::function<void(unsigned long context)> help,
                             QWidget* owner)
    : dialog_(texts::kOptionsCaption, owner), boxes_(boxes), interval_(current.interval) {
  dialog_.setWindowIcon(icon);
  auto* pages = new QTabWidget(&dialog_);

  auto* update = new QWidget(pages);
  auto* update_grid = new QGridLayout(update);
  update_grid->addWidget(new QLabel(to_qt(texts::kUpdateIntervalLabel), update), 0, 0);
  auto* interval = dialog_.add(option_ids::kInterval, new QLineEdit(update));
  // Room for about eight digits; the width is measured in the field's own font.
  interval->setMaximumWidth(interval->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
  update_grid->addWidget(interval, 0, 1);
  update_grid->addWidget(new QLabel(to_qt(texts::kSecondsLabel), update), 0, 2);
  update_grid->addWidget(new QLabel(to_qt(texts::kScrollToEndLabel), update), 1, 0);
  update_grid->addWidget(dialog_.add(option_ids::kAutoScroll, new QCheckBox(update)), 1, 1);
  // The empty row 2 and column 3 take up spare space, which keeps the controls together at the
  // upper left.
  update_grid->setRowStretch(2, 1);
  update_grid->setColumnStretch(3, 1);
  pages->addTab(update, to_qt(texts::kUpdatePageCaption));

  auto* search = new QWidget(pages);
  auto* search_layout = new QVBoxLayout(search);
  search_layout->addWidget(dialog_.add(option_ids::kCaseSensitive,
                                       new QCheckBox(to_qt(texts::kCaseSensitiveLabel), search)));
  search_layout->addWidget(
      dialog_.add(option_ids::kRegularExpression,
                  new QCheckBox(to_qt(texts::kRegularExpressionLabel), search)));
  auto* syntax = dialog_.add(option_ids::kSyntax, new QComboBox(search));
  const std::vector<std::string> names = sorted_syntax_names();
  for (const std::string& name : names) syntax->addItem(to_qt(name));
  search_layout->addWidget(syntax);
  search_layout->addStretch(1);
  pages->addTab(search, to_qt(texts::kSearchPageCaption));
  // The page is looked up when help is asked for, not when the handler is set, so the context
  // follows the tab in front.
  platform::ui::on_help_key(dialog_, [pages, help = std::move(help)] {
    help(pages->currentIndex() == 0 ? kUpdatePageContext : kSearchPageContext);
  });

  auto* buttons = new QDialogButtonBox(&dialog_);
  // The buttons are made without a parent; the button box takes ownership when they are added.
  buttons->addButton(dialog_.add(platform::ui::kIdOk, new QPushButton(to_qt(texts::kOk))),
                     QDialogButtonBox::AcceptRole);
  buttons->addButton(dialog_.add(platform::ui::kIdCancel, new QPushButton(to_qt(texts::kCancel))),
                     QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(&dialog_);
  layout->addWidget(pages);
  layout->addWidget(buttons);

  dialog_.set_text(option_ids::kInterval, std::to_string(current.interval));
  dialog_.set_checked(option_ids::kAutoScroll, current.auto_scroll);
  dialog_.set_checked(option_ids::kCaseSensitive, current.case_sensitive);
  dialog_.set_checked(option_ids::kRegularExpression, current.regex_search);
  {
    // Keeps the list from signalling a change while its first choice is set. The block ends with
    // this scope, so later choices by the user signal as usual.
    QSignalBlocker quiet(syntax);
    syntax->setCurrentText(to_qt(initial_syntax_choice(names, current.syntax_name)));
  }
  // The handler for the checkbox is attached after the box was set, so the list's first state has
  // to be applied by hand.
  show_syntax_list();
  dialog_.on_command(option_ids::kRegularExpression, [this] { show_syntax_list(); });
  // Returning false keeps the sheet open. A text that gives no interval brings a warning and moves
  // the focus to the field, leaving interval_ as it was.
  dialog_.on_ok([this] {
    std::optional<int> seconds = interval_from_text(dialog_.text(option_ids::kInterval));
    if (!seconds) {
      boxes_.warn(texts::kIntervalOutOfRange);
      dialog_.control(option_ids::kInterval)->setFocus();
      return false;
    }
    interval_ = *seconds;
    return true;
  });
}

// Hides and disables the list together, so it can be used just while the regular expression box is
// checked.
void OptionsDialog::show_syntax_list() {
  const bool regex = dialog_.checked(option_ids::kRegularExpression);
  dialog_.show_control(option_ids::kSyntax, regex);
  dialog_.enable_control(option_ids::kSyntax, regex);
}

OptionsValues OptionsDialog::values() const {
  // The order must match the fields of OptionsValues, as they are filled by position. Before an
  // accepted OK the interval is the one passed to the constructor, whatever the field says; the
  // syntax name is returned even while its list is hidden.
  return {interval_, dialog_.checked(option_ids::kAutoScroll),
          dialog_.checked(option_ids::kCaseSensitive),
          dialog_.checked(option_ids::kRegularExpression), dialog_.text(option_ids::kSyntax)};
}

std::optional<OptionsValues> OptionsDialog::run() {
  // Any way of closing other than OK gives no values, so the caller keeps its old options.
  if (dialog_.exec() != QDialog::Accepted) return std::nullopt;
  return values();
}

}  // namespace tailpane
