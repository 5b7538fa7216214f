/*
 * Answers D-Bus method calls by passing them to the automation table and sending back its results.
 * After serve has registered the object and asked for the name, Qt delivers each call to
 * handleMessage, which checks interface, method, signature and caller before anything acts on the
 * viewer. Introspection is generated from the same table, so the described signatures follow the
 * ones enforced.
 */
#include "tailpane/automation/automation_endpoint.h"

#include <QtCore/QTimer>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusReply>

#include "platform/ui/qt_text.h"
#include "tailpane/automation.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

AutomationEndpoint::AutomationEndpoint(CScrivletApp& application, QObject* parent, uid_t user)
    : QDBusVirtualObject(parent), application_(application), user_(user) {}

bool AutomationEndpoint::serve(QDBusConnection connection, std::string& error) {
  if (!connection.isConnected()) {
    error = texts::kNoSessionBus;
    return false;
  }
  // The object goes up before the name is requested, so a client that sees the name already finds
  // the object there.
  if (!connection.registerVirtualObject(QLatin1String(texts::kObjectPath), this,
                                        QDBusConnection::SingleNode)) {
    error = texts::kNameNotTaken + platform::ui::from_qt(connection.lastError().message());
    return false;
  }
  QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      connection.interface()->registerService(QLatin1String(texts::kBusName),
                                              QDBusConnectionInterface::QueueService,
                                              QDBusConnectionInterface::DontAllowReplacement);
  // Being queued behind another owner is still a valid reply, so serve returns true then too; only
  // a failed bus call ends here.
  if (!reply.isValid()) {
    error = texts::kNameNotTaken + platform::ui::from_qt(reply.error().message());
    return false;
  }
  return true;
}

bool AutomationEndpoint::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // D-Bus lets a caller leave out the interface, so an empty one is accepted. Returning false
  // tells Qt the message was not handled here.
  if (!message.interface().isEmpty() && message.interface() != QLatin1String(texts::kInterfaceName))
    return false;
  const AutomationMethod* method = find_automation_method(platform::ui::from_qt(message.member()));
  if (!method) {
    connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
    return true;
  }
  const QString signature = QLatin1String(method->takes_path ? "s" : "");
  // The match must be exact: "s" for CloseFile, empty for CloseAll. It also guarantees the
  // argument that front() takes below.
  if (message.signature() != signature) {
    connection.send(message.createErrorReply(QDBusError::InvalidArgs, message.signature()));
    return true;
  }
  // The session bus admits the user's own processes; a bus set up to admit
  // others still reaches no viewer through this check.
  QDBusReply<uint> caller = connection.interface()->serviceUid(message.service());
  // A failed lookup is refused just like a foreign uid, so no call proceeds with its caller
  // unknown.
  if (!caller.isValid() || caller.value() != user_) {
    connection.send(
        message.createErrorReply(QDBusError::AccessDenied, QLatin1String(texts::kNotYourViewer)));
    return true;
  }
  // Bus strings are UTF-8; a path reaches the viewer in the file system's
  // encoding.
  const std::string path = method->takes_path
                               ? platform::ui::path_from_qt(message.arguments().front().toString())
                               : std::string();
  AutomationAnswer answer = call_automation(application_, *method, path);
  QList<QVariant> results;
  // CloseFile that fails still replies with one boolean, false; ShowWindow has no result and
  // replies with no arguments.
  if (answer.result) results.append(*answer.result);
  connection.send(message.createReply(results));
  // A zero timer runs the work from the event loop, after this handler has sent the reply and
  // returned. With this as context, Qt drops the work if the endpoint is destroyed first.
  if (answer.afterwards) QTimer::singleShot(0, this, std::move(answer.afterwards));
  return true;
}

QString AutomationEndpoint::introspect(const QString&) const {
  QString xml =
      QStringLiteral("<interface name=\"%1\">\n").arg(QLatin1String(texts::kInterfaceName));
  // OpenFile, for example, gets both a path and a done argument, while HideWindow becomes an empty
  // method element.
  for (const AutomationMethod& method : automation_methods()) {
    xml += QStringLiteral("  <method name=\"%1\">\n").arg(QLatin1String(method.name));
    if (method.takes_path)
      xml += QStringLiteral("    <arg name=\"path\" type=\"s\" direction=\"in\"/>\n");
    if (method.answers)
      xml += QStringLiteral("    <arg name=\"done\" type=\"b\" direction=\"out\"/>\n");
    xml += QStringLiteral("  </method>\n");
  }
  return xml + QStringLiteral("</interface>\n");
}

}  // namespace tailpane
