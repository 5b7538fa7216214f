#pragma once
// A modal dialog whose controls are reached by their ids, as the programs'
// dialogs name them. The program builds the controls and their layout,
// registers each under its id, and then reads and sets them by id: texts,
// check boxes, radio groups (the index of the chosen button, -1 for none),
// list boxes, visibility and enabling. Id 1 is OK and id 2 Cancel. A dialog
// with an owner holds only its owner's windows while it is up.

#include <QtWidgets/QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QButtonGroup;

namespace platform::ui {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

class Dialog : public QDialog {
 public:
  explicit Dialog(const std::string& caption, QWidget* parent = nullptr);

  // Registers a control under its id (the layout is the caller's); returns it.
  template <typename Control>
  Control* add(int id, Control* control) {
    register_control(id, control);
    return control;
  }
  QWidget* control(int id) const;

  // Line edits, labels, buttons, text boxes and combos (its current text).
  std::string text(int id) const;
  void set_text(int id, const std::string& text);
  bool checked(int id) const;
  void set_checked(int id, bool checked);
  void show_control(int id, bool shown);
  void enable_control(int id, bool enabled);

  // Radio buttons registered before, in order; the group is named by its
  // first button's id.
  void make_radio_group(const std::vector<int>& ids);
  int radio_choice(int first_id) const;
  void set_radio_choice(int first_id, int choice);

  // List boxes.
  void clear_list(int id);
  void add_list_item(int id, const std::string& text);
  int list_count(int id) const;
  std::string list_item(int id, int index) const;
  int list_selection(int id) const;  // -1: none
  void set_list_selection(int id, int index);

  // Called when the user works the control: a click, a text change, a new
  // list or combo selection, a check or radio button turned on.
  void on_command(int id, std::function<void()> handler);
  // Called on OK before the dialog closes; false keeps it open.
  void on_ok(std::function<bool()> handler) { ok_handler_ = std::move(handler); }

  void accept() override;

 private:
  void register_control(int id, QWidget* control);
  void run_command(int id);

  std::map<int, QWidget*> controls_;
  struct RadioGroup {
    std::vector<int> ids;
    QButtonGroup* buttons;
  };
  std::map<int, RadioGroup> radio_groups_;
  std::map<int, std::function<void()>> commands_;
  std::function<bool()> ok_handler_;
};

}  // namespace platform::ui
