/*
 * Shows asciiout's settings in Qt widgets, two strips and two modal dialogs, and passes what the
 * user enters to the models behind them. In the strips and the zones dialog an entry goes from a
 * widget's signal into the model, and the widgets are then filled again from the model, so they
 * show what it made of the entry. The strips call their owner's callback last. Filling a widget
 * can raise the same signals as the user does, so signals are blocked or a flag is set while it
 * runs.
 */
#include "asciiout/window/setting_forms.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "asciiout/window/dialog_help.h"
#include "platform/ui/dialog.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/read_only_look.h"

namespace asciiout {

namespace {

using platform::ui::from_qt;
using platform::ui::to_qt;

constexpr char kZonesTitle[] = "Index Step Zones";
constexpr char kOptionsTitle[] = "DLIS to ASCII converter options";
constexpr char kExtensionsGroup[] = "Non-LAS Output file extensions";

// Takes one choice per line: "a\nb\n" gives two entries, since the last newline adds none, and an
// empty string gives an empty list.
QStringList choice_list(const std::string& choices) {
  QStringList list;
  std::istringstream lines(choices);
  for (std::string line; std::getline(lines, line);) list << to_qt(line);
  return list;
}

// Fills a combo with the choices and shows `text`, signals held back.
void show_combo(QComboBox* box, const std::string& choices, const std::string& text, bool readOnly) {
  const QSignalBlocker block(box);
  box->clear();
  box->addItems(choice_list(choices));
  // The choices have to be in first: a combo that is not editable can only select a matching
  // entry, and filling an editable one would replace its text.
  box->setCurrentText(to_qt(text));
  box->setEnabled(!readOnly);
  platform::ui::show_read_only(*box, readOnly);
}

QDialogButtonBox* ok_cancel(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

// ---- the settings strip

SettingsStripForm::SettingsStripForm(OutputSettings& settings, std::function<void()> changed, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      changed_(std::move(changed)),
      style_(new QComboBox(this)),
      wrap_(new QCheckBox("Wrap Lines", this)),
      step_(new DropDownCombo(
          [this] {
            // The press is a click on the cell too, which it keeps from
            // opening the zones dialog.
            settings_.OnDropDownPressed();
            settings_.OnCellClicked(OutputSettings::kStepColumn);
          },
          this)),
      units_(new QComboBox(this)),
      directionLabel_(new QLabel(this)),
      direction_(new QComboBox(this)),
      format_(new QLineEdit(this)) {
  // lineEdit() is null until a combo is editable, so these two calls come before the connections
  // and the event filter below.
  step_->setEditable(true);
  units_->setEditable(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 0, 2, 0);
  row->addWidget(new QLabel("Output Style:", this));
  row->addWidget(style_);
  row->addWidget(wrap_);
  row->addWidget(new QLabel("Index Step:", this));
  row->addWidget(step_);
  row->addWidget(new QLabel("Units:", this));
  row->addWidget(units_);
  row->addWidget(directionLabel_);
  row->addWidget(direction_);
  row->addWidget(new QLabel("Index Format:", this));
  row->addWidget(format_);
  row->addStretch();
  using Column = OutputSettings::Column;
  for (const auto& [box, column] : {std::pair{style_, Column::kStyleColumn}, std::pair{direction_, Column::kDirectionColumn}}) {
    // A lambda cannot capture a structured binding before C++20, so the column is copied to a
    // plain variable.
    const int id = column;
    connect(box, &QComboBox::textActivated, this, [this, id](const QString& text) { Store(id, from_qt(text)); });
  }
  connect(step_, &QComboBox::textActivated, this,
          [this](const QString& text) { Store(Column::kStepColumn, from_qt(text)); });
  // A typed step arrives here on Enter or loss of focus, possibly with the text already stored,
  // which Store sorts out.
  connect(step_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { Store(Column::kStepColumn, from_qt(step_->currentText())); });
  // In an editable combo the mouse events over the text go to its line edit, so the filter sits
  // there and not on the combo.
  step_->lineEdit()->installEventFilter(this);
  connect(units_, &QComboBox::textActivated, this, [this](const QString& text) { ChooseUnits(from_qt(text)); });
  connect(units_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { ChooseUnits(from_qt(units_->currentText())); });
  connect(wrap_, &QCheckBox::clicked, this, [this](bool on) { Store(OutputSettings::kWrapColumn, on ? "1" : "0"); });
  connect(format_, &QLineEdit::editingFinished, this,
          [this] { Store(OutputSettings::kFormatColumn, from_qt(format_->text())); });
  // Refresh and not Changed: building the strip fills it without reporting a change to the owner.
  Refresh();
}

// Writes the cell only when its text differs, so picking an entry and then leaving the field does
// not store it twice. Changed runs either way, which puts the cell's own text back in the widget.
void SettingsStripForm::Store(int column, const std::string& text) {
  if (refreshing_) return;
  if (text != settings_.CellText(column)) settings_.StoreCell(column, text);
  Changed();
}

// Works as Store does, except that the units reach the settings through OnTextChanged instead of
// StoreCell.
void SettingsStripForm::ChooseUnits(const std::string& text) {
  if (refreshing_) return;
  if (text != settings_.CellText(OutputSettings::kUnitsColumn)) {
    settings_.OnTextChanged(OutputSettings::kUnitsColumn, text);
  }
  Changed();
}

// The strip is refilled before the owner is told, so the callback finds it already showing the
// stored values. The callback may be empty.
void SettingsStripForm::Changed() {
  Refresh();
  if (changed_) changed_();
}

bool SettingsStripForm::eventFilter(QObject* watched, QEvent* event) {
  // OnCellClicked has effects, so it stands last in the condition and runs only for a mouse
  // release on the step's text. When it returns true the click is used up and the strip is
  // refreshed; when it returns false the release goes on to the line edit as usual.
  if (watched == step_->lineEdit() && event->type() == QEvent::MouseButtonRelease &&
      settings_.OnCellClicked(OutputSettings::kStepColumn)) {
    step_->lineEdit()->clearFocus();
    Changed();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SettingsStripForm::Refresh() {
  // The blocker in show_combo silences the combo but not the line edit inside it. Disabling an
  // editable combo that has the focus can still send editingFinished, and this flag makes Store
  // and ChooseUnits ignore it; without it a half-filled strip could write into the settings.
  refreshing_ = true;
  using S = OutputSettings;
  show_combo(style_, settings_.Choices(S::kStyleColumn), settings_.CellText(S::kStyleColumn),
             settings_.IsReadOnly(S::kStyleColumn));
  {
    const QSignalBlocker block(wrap_);
    wrap_->setChecked(settings_.CellText(S::kWrapColumn) == "1");
    wrap_->setEnabled(!settings_.IsReadOnly(S::kWrapColumn));
    wrap_->setVisible(settings_.WrapApplies());
  }
  show_combo(step_, settings_.Choices(S::kStepColumn), settings_.CellText(S::kStepColumn),
             settings_.IsReadOnly(S::kStepColumn));
  show_combo(units_, settings_.Choices(S::kUnitsColumn), settings_.CellText(S::kUnitsColumn),
             settings_.IsReadOnly(S::kUnitsColumn));
  directionLabel_->setText(to_qt(settings_.CellText(S::kDirectionLabelColumn)));
  show_combo(direction_, settings_.Choices(S::kDirectionColumn), settings_.CellText(S::kDirectionColumn),
             settings_.IsReadOnly(S::kDirectionColumn));
  {
    const QSignalBlocker block(format_);
    format_->setText(to_qt(settings_.CellText(S::kFormatColumn)));
    // Read-only rather than disabled, so the user can still select and copy the format.
    format_->setReadOnly(settings_.IsReadOnly(S::kFormatColumn));
    platform::ui::show_read_only(*format_, format_->isReadOnly());
  }
  refreshing_ = false;
}

// ---- the selection strips

FilterStripForm::FilterStripForm(FilterStrip& strip, std::function<void()> changed, QWidget* parent)
    : QWidget(parent),
      strip_(strip),
      changed_(std::move(changed)),
      tool_(new QComboBox(this)),
      included_(new QCheckBox("Show only included", this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 0, 2, 0);
  row->addWidget(new QLabel("Tool:", this));
  row->addWidget(tool_);
  row->addWidget(included_);
  // A strip without this option gets no box, and Refresh tests absent_ for that.
  if (strip_.HasShowAbsent()) {
    absent_ = new QCheckBox("Show Absent Values", this);
    row->addWidget(absent_);
    connect(absent_, &QCheckBox::clicked, this, [this](bool on) {
      strip_.StoreShowAbsent(on);
      Refresh();
      if (changed_) changed_();
    });
  }
  row->addStretch();
  connect(tool_, &QComboBox::textActivated, this, [this](const QString& text) {
    strip_.OnToolChosen(from_qt(text));
    Refresh();
    if (changed_) changed_();
  });
  // The box's new state is not passed on: the strip's logic decides what the click does, and
  // Refresh then sets the box from GetIncludedOnly, whatever the click had made of it.
  connect(included_, &QCheckBox::clicked, this, [this] {
    strip_.OnShowIncludedClicked();
    Refresh();
    if (changed_) changed_();
  });
  Refresh();
}

// Needs no flag like the settings strip's: the handlers hang on textActivated and clicked, which
// Qt sends for the user's actions and not for setCurrentText or setChecked.
void FilterStripForm::Refresh() {
  show_combo(tool_, strip_.ToolChoices(), strip_.ToolCellText(), strip_.IsReadOnly());
  const QSignalBlocker block(included_);
  included_->setChecked(strip_.GetIncludedOnly() != 0);
  included_->setEnabled(!strip_.IsReadOnly());
  if (absent_) {
    const QSignalBlocker held(absent_);
    absent_->setChecked(strip_.GetShowAbsents() != 0);
    absent_->setEnabled(!strip_.IsReadOnly());
  }
}

// ---- the zones dialog

bool RunZonesDialog(ZoneGrid& grid, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName("zonesDialog");
  dialog.setWindowTitle(kZonesTitle);
  auto* layout = new QVBoxLayout(&dialog);
  auto* table = new QTableWidget(&dialog);
  table->setObjectName("zones");
  table->setColumnCount(3);
  table->setHorizontalHeaderLabels({"Start", "Step Rate", "Unit"});
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(table);
  bool filling = false;
  const auto fill = [&] {
    // The items are kept and given their texts: a store arrives from an item's
    // own change, which must outlive it.
    filling = true;
    // Shrinking the table deletes the items of the rows cut off, and growing it leaves the new
    // cells without items, which is why a null item is created below.
    table->setRowCount(grid.RowCount());
    for (int row = 1; row <= grid.RowCount(); ++row) {
      for (int column = ZoneGrid::kStartColumn; column <= ZoneGrid::kUnitColumn; ++column) {
        QTableWidgetItem* item = table->item(row - 1, column - 1);
        if (item == nullptr) {
          item = new QTableWidgetItem();
          table->setItem(row - 1, column - 1, item);
        }
        item->setText(to_qt(grid.CellText(row, column)));
        const Qt::ItemFlags editable = item->flags() | Qt::ItemIsEditable;
        const bool read_only = grid.IsReadOnly(row, column);
        item->setFlags(read_only ? editable & ~Qt::ItemIsEditable : editable);
        // A cell the user cannot edit lies on the dialog's face.
        item->setBackground(read_only ? table->palette().brush(QPalette::Window) : QBrush());
      }
    }
    filling = false;
  };
  fill();
  // Setting an item's text, flags or background raises this signal too, hence the test of the
  // flag. The table counts from 0 and the grid from 1: an edit in table row 0, column 2 is stored
  // in row 1, column 3. The whole table is then refilled, in case the store changed other cells.
  QObject::connect(table, &QTableWidget::itemChanged, &dialog, [&](QTableWidgetItem* item) {
    if (filling) return;
    grid.StoreCell(item->row() + 1, item->column() + 1, from_qt(item->text()));
    fill();
  });
  // Hands the table's selection to the grid, which works on its own, so both buttons call this
  // before they change the zones. Selected table rows 0 and 2 become {1, 3}; with nothing selected
  // the set is empty.
  const auto selected = [&] {
    std::set<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows()) rows.insert(index.row() + 1);
    grid.SelectRows(rows);
  };
  auto* insert = new QPushButton("Insert Zone", &dialog);
  insert->setObjectName("insertZone");
  auto* remove = new QPushButton("Delete Zone", &dialog);
  remove->setObjectName("deleteZone");
  QObject::connect(insert, &QPushButton::clicked, &dialog, [&] {
    selected();
    grid.InsertZone(ZoneGrid::kAbsent, ZoneGrid::kAbsent);
    fill();
  });
  QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
    selected();
    grid.DeleteSelectedZones(false);
    fill();
  });
  auto* commands = new QHBoxLayout();
  commands->addWidget(insert);
  commands->addWidget(remove);
  layout->addLayout(commands);
  layout->addWidget(ok_cancel(dialog));
  // The grid has taken each edit as it was made, so the result tells only whether OK closed the
  // dialog.
  return dialog.exec() == QDialog::Accepted;
}

// ---- the options dialog

bool RunOptionsDialog(ExtensionOptions& options, std::function<void()> help, QWidget* parent) {
  constexpr int kHelpButton = 1033;
  platform::ui::Dialog dialog(kOptionsTitle, parent);
  dialog.setObjectName("optionsDialog");
  auto* layout = new QVBoxLayout(&dialog);
  auto* group = new QGroupBox(kExtensionsGroup, &dialog);
  auto* fields = new QFormLayout(group);
  for (const auto& [field, label, name] : {std::tuple{ExtensionOptions::kTab, "Tab-delimited", "tabExtension"},
                                           std::tuple{ExtensionOptions::kComma, "Comma-delimited", "commaExtension"},
                                           std::tuple{ExtensionOptions::kSpace, "Space-delimited", "spaceExtension"}}) {
    auto* edit = new QLineEdit(to_qt(options.Text(field)), &dialog);
    edit->setObjectName(name);
    const ExtensionOptions::Field which = field;
    // Each keystroke goes into the options at once; textEdited is not sent when code sets the
    // text.
    QObject::connect(edit, &QLineEdit::textEdited, &dialog,
                     [&options, which](const QString& text) { options.OnTextChanged(which, from_qt(text)); });
    fields->addRow(label, edit);
  }
  layout->addWidget(group);
  QDialogButtonBox* buttons = ok_cancel(dialog);
  AddDialogHelp(dialog, *buttons, kHelpButton, std::move(help));
  layout->addWidget(buttons);
  // OK adds the Save; any other way of closing returns false without it.
  if (dialog.exec() != QDialog::Accepted) return false;
  options.Save();
  return true;
}

}  // namespace asciiout
