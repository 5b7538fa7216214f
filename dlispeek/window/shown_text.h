#pragma once
// Names from the user's files (an input's name, a tape's, a path) as the
// window shows them: control bytes and bytes of no UTF-8 character as \xHH,
// as the program's printed lines have them, so a name cannot break a title
// or a menu entry over lines or hide part of itself.

#include <QtCore/QString>

#include <string>

// One line: a title, a menu entry.
QString ShownName(const std::string& name);

// A box's text: its line ends (LF, CR LF) kept, every line shown safely.
std::string ShownLines(const std::string& text);
