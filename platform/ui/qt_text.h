#pragma once
// Texts between the programs (bytes) and Qt (Unicode). Texts from data files
// are bytes and are shown as Latin-1; paths go through the file system's
// own encoding so that any name the system holds comes back unchanged.

#include <QtCore/QString>

#include <string>

namespace platform::ui {

QString to_qt(const std::string& text);
std::string from_qt(const QString& text);
QString path_to_qt(const std::string& path);
std::string path_from_qt(const QString& path);

}  // namespace platform::ui
