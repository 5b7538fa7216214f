#pragma once
// The viewer's automation endpoint on the user's session bus: one object
// under one bus name for both builds, whose seven methods are those of
// automation.h. The first viewer to own the name serves every client; a
// later one waits in the bus's queue for the name. Only processes of the
// user who runs the viewer may call it.

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusVirtualObject>

#include <string>

namespace tailpane {

class CScrivletApp;

class AutomationEndpoint : public QDBusVirtualObject {
 public:
  explicit AutomationEndpoint(CScrivletApp& application, QObject* parent = nullptr);

  // Puts the object on the connection and asks for the bus name (queued
  // behind a viewer that owns it). False, with the reason, when the
  // connection is not up or refuses.
  bool serve(QDBusConnection connection, std::string& error);

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

 private:
  CScrivletApp& application_;
};

}  // namespace tailpane
