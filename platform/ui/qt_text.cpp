/*
 * Converts by explicit length, so a zero byte inside a text does not cut it short.
 */
#include "platform/ui/qt_text.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

namespace platform::ui {

QString to_qt(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters beyond Latin-1 are lost here, so paths need path_from_qt instead.
std::string from_qt(const QString& text) { return text.toLatin1().toStdString(); }

QString path_to_qt(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string path_from_qt(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace platform::ui
