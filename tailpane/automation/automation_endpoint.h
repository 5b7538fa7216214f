#pragma once
// The viewer's automation endpoint on the user's session bus: one object
// under one bus name for both builds, whose seven methods are those of
// automation.h. The first viewer to own the name serves every client; a
// later one waits in the bus's queue for the name. Only processes of the
// user who runs the viewer may call it.

#include <sys/types.h>
#include <unistd.h>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusVirtualObject>

#include <string>

namespace tailpane {

class CScrivletApp;

class AutomationEndpoint : public QDBusVirtualObject {
 public:
  // `user` is the user whose processes may call: the one running the
  // viewer.
  explicit AutomationEndpoint(CScrivletApp& application, QObject* parent = nullptr,
                              uid_t user = ::getuid());

  // Puts the object on the connection and asks for the bus name (queued
  // behind a viewer that owns it). False, with the reason, when the
  // connection is not up or refuses.
  bool serve(QDBusConnection connection, std::string& error);

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

 private:
  CScrivletApp& application_;
  uid_t user_;
};

}  // namespace tailpane
