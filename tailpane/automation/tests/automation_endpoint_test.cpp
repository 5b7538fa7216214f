// A viewer driven over a private session bus: each test case runs under its
// own dbus-run-session. Waits on the bus are bounded; nothing sleeps.

#include "tailpane/automation/automation_endpoint.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusServiceWatcher>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"
#include "tailpane/service_file.h"
#include "tailpane/viewer_texts.h"
#include "tailpane/window/viewer_window.h"

namespace {

using platform::test_support::ScopedEnvironment;

// Bounds each single wait, not a whole test: a test that waits five times may take five times as
// long before it fails.
constexpr int kBusWaitMilliseconds = 20000;
const QString kName = QLatin1String(tailpane::texts::kBusName);

// A client of its own on the session bus, so that calls go through the bus
// even to a viewer in this process.
QDBusConnection client() {
  // Connecting again under the same name returns the existing connection, so repeated calls of
  // client() share one peer on the bus. It differs from QDBusConnection::sessionBus(), on which
  // the in-process viewer serves.
  return QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                       QStringLiteral("tailpane-test-client"));
}

// One call, waited for with the window's events running (the viewer may be
// in this process); the call's own time-out bounds the wait.
QDBusMessage call(const QString& method, const QList<QVariant>& arguments = {}) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(kName, QLatin1String(tailpane::texts::kObjectPath),
                                     QLatin1String(tailpane::texts::kInterfaceName), method);
  message.setArguments(arguments);
  // Must stay asynchronous. A blocking call would hold this thread, whose event loop an in-process
  // viewer needs to answer, and would end only by its time-out.
  QDBusPendingCall pending = client().asyncCall(message, kBusWaitMilliseconds);
  QDBusPendingCallWatcher watcher(pending);
  QEventLoop loop;
  QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
  if (!pending.isFinished()) loop.exec();
  // A time-out also arrives as a reply, of type ErrorMessage, so callers look at the type or the
  // error name.
  return pending.reply();
}

// The boolean a method answered; nothing for an error or no answer.
std::optional<bool> answer(const QString& method, const QString& path) {
  // Returning an optional keeps a refusal apart from a plain no: an empty result equals neither
  // true nor false, so a test expecting false fails when the call ended in an error.
  QDBusMessage reply = call(method, {path});
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
    return std::nullopt;
  return reply.arguments().front().toBool();
}

// Waits until the bus name's owner is `wanted` (any owner for empty).
bool wait_for_owner(const QString& wanted = QString()) {
  QDBusConnectionInterface* bus = client().interface();
  auto reached = [&] {
    // The bus answers with an error while nobody owns the name, so isValid() is what tells "no
    // owner yet" from an owner. The value is the owner's unique connection name.
    QDBusReply<QString> owner = bus->serviceOwner(kName);
    return owner.isValid() && (wanted.isEmpty() || owner.value() == wanted);
  };
  if (reached()) return true;
  QDBusServiceWatcher watcher(kName, client(), QDBusServiceWatcher::WatchForOwnerChange);
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  // The signal only prompts a new query. A change to an owner other than the wanted one leaves the
  // loop running until the limit.
  QObject::connect(&watcher, &QDBusServiceWatcher::serviceOwnerChanged, &loop, [&] {
    if (reached()) loop.quit();
  });
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(kBusWaitMilliseconds);
  // Asked again now that the watcher is connected: an owner that appeared after the first query
  // but before the watcher would send no further signal, and the loop would run to its limit.
  if (!reached()) loop.exec();
  return reached();
}

QString path_of(const std::string& path) { return QString::fromStdString(path); }

// Gives each test a temporary folder of its own, with the settings and data roots pointed into it.
// The variables are set in SetUp, before a viewer is made or started, because a child process
// inherits the environment as it stands at its start.
class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.create("tailpane-automation").ok());
    config_.emplace("VELTRANE_CONFIG_ROOT", folder_.path() + "/settings");
    data_.emplace("XDG_DATA_HOME", folder_.path() + "/data");
    ASSERT_TRUE(client().isConnected()) << "no private session bus";
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.path() + "/" + name;
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a viewer is told its path. append() relies on the same.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  void append(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
  }
  // Runs what the viewer posted for after its answers.
  void settle() {
    // More than one pass, since work run in one may post further work for the next.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // Declared first and so destroyed last, after the two settings that name paths inside it.
  platform::PrivateTempDir folder_;
  std::optional<ScopedEnvironment> config_;
  std::optional<ScopedEnvironment> data_;
};

// The viewer in this process, serving on the private bus.
class InProcessViewerTest : public AutomationTest {
 protected:
  void SetUp() override {
    AutomationTest::SetUp();
    window_ = std::make_unique<tailpane::ViewerWindow>(tailpane::Build::tailpane);
    // Comes before serving, since from then on a call from the bus can raise a message box or a
    // file dialog.
    window_->use_dialog_services(boxes_, choosers_);
    // admitted_user() is virtual and read here, not in a constructor, so a derived fixture's
    // override takes effect.
    endpoint_ = std::make_unique<tailpane::AutomationEndpoint>(window_->application(), nullptr,
                                                               admitted_user());
    std::string problem;
    ASSERT_TRUE(endpoint_->serve(QDBusConnection::sessionBus(), problem)) << problem;
    ASSERT_TRUE(wait_for_owner());
  }
  void TearDown() override {
    // The endpoint works on the window's application, so it must go before the window.
    endpoint_.reset();
    window_.reset();
  }
  tailpane::CScrivletApp& viewer() { return window_->application(); }
  // The user whose processes the viewer admits.
  virtual uid_t admitted_user() const { return getuid(); }

  // Both scripted services are declared before the window that uses them, and so outlive it.
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  std::unique_ptr<tailpane::ViewerWindow> window_;
  std::unique_ptr<tailpane::AutomationEndpoint> endpoint_;
};

// Follows one file from opening through growth to closing, with a second file open beside it to
// show that calls reach only the window they name.
TEST_F(InProcessViewerTest, AClientOpensTailsActivatesAndClosesAGrowingFile) {
  const std::string log = write("growing.log", "first\n");
  const std::string other = write("other.log", "other\n");
  EXPECT_EQ(answer("TailThisFile", path_of(log)), true);
  EXPECT_EQ(answer("OpenFile", path_of(other)), true);
  ASSERT_EQ(viewer().windows().size(), 2u);
  tailpane::FileWindow* tailed = viewer().FindDocument(log);
  ASSERT_NE(tailed, nullptr);
  EXPECT_EQ(tailed->view().text().bytes(), "first\n");

  // The file grows; activating its window makes the viewer look at it.
  append(log, "second\n");
  EXPECT_EQ(answer("ActivateWindow", path_of(log)), true);
  settle();
  EXPECT_EQ(viewer().active_window(), tailed);
  EXPECT_EQ(tailed->view().text().bytes(), "first\nsecond\n");
  // The update timer does the same for every file.
  append(log, "third\n");
  // Called directly in place of waiting for a tick. The new text is checked straight after, so the
  // timer's work must be complete on return.
  viewer().on_timer(tailpane::kUpdateTimer);
  EXPECT_EQ(tailed->view().text().bytes(), "first\nsecond\nthird\n");

  EXPECT_EQ(answer("CloseFile", path_of(log)), true);
  // A path that is no longer open gets the answer false, not an error reply. An empty path does
  // the same here, whereas OpenFile takes it as a request for the dialog.
  EXPECT_EQ(answer("CloseFile", path_of(log)), false);
  EXPECT_EQ(answer("ActivateWindow", path_of(log)), false);
  EXPECT_EQ(answer("CloseFile", QString()), false);
  EXPECT_EQ(answer("ActivateWindow", QString()), false);
  EXPECT_EQ(viewer().windows().size(), 1u);
  QDBusMessage all = call(QStringLiteral("CloseAll"));
  ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage);
  // Compares the whole argument list, so the reply must hold exactly one value, true.
  EXPECT_EQ(all.arguments(), QList<QVariant>{true});
  EXPECT_TRUE(viewer().windows().empty());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(InProcessViewerTest, FailuresAndTheOpenDialogComeAfterTheAnswer) {
  EXPECT_EQ(answer("TailThisFile", path_of(folder_.path() + "/missing.log")), false);
  settle();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_NE(boxes_.shown()[0].text.find("missing.log"), std::string::npos);

  // The answer does not wait for the user's choice.
  choosers_.script_open({write("chosen.log", "chosen\n")});
  // True here means only that the request was accepted; the file is chosen and opened while
  // settle() runs.
  EXPECT_EQ(answer("OpenFile", QString()), true);
  settle();
  EXPECT_EQ(choosers_.requests().size(), 1u);
  // One window, for chosen.log: the failed missing.log left none behind.
  EXPECT_EQ(viewer().windows().size(), 1u);
}

TEST_F(InProcessViewerTest, ShowAndHideReachTheMainWindow) {
  EXPECT_FALSE(window_->isVisible());
  // ShowWindow replies without a value, which answer() would report as nothing, so call() is used
  // and the reply's type checked.
  QDBusMessage shown = call(QStringLiteral("ShowWindow"));
  ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(shown.arguments().isEmpty());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(viewer().frame().shown());
  call(QStringLiteral("HideWindow"));
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(InProcessViewerTest, UnknownMethodsAndWrongArgumentsAreRefused) {
  QDBusMessage unknown = call(QStringLiteral("DeleteFile"), {QStringLiteral("/x")});
  EXPECT_EQ(unknown.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(unknown.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
  QDBusMessage missing = call(QStringLiteral("TailThisFile"));
  EXPECT_EQ(missing.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
  // An integer where a path is expected: the argument's type is checked as well as the count.
  QDBusMessage number = call(QStringLiteral("CloseFile"), {42});
  EXPECT_EQ(number.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
  EXPECT_TRUE(viewer().windows().empty());

  // Built by hand because call() addresses only the viewer's own interface.
  QDBusMessage introspect = QDBusMessage::createMethodCall(
      kName, QLatin1String(tailpane::texts::kObjectPath),
      QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
  QDBusPendingCall pending = client().asyncCall(introspect, kBusWaitMilliseconds);
  QDBusPendingCallWatcher watcher(pending);
  QEventLoop loop;
  QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
  if (!pending.isFinished()) loop.exec();
  const QString xml = pending.reply().arguments().value(0).toString();
  for (const char* method : {"TailThisFile", "ShowWindow", "CloseAll", "CloseFile", "OpenFile",
                             "HideWindow", "ActivateWindow"}) {
    EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"%1\">").arg(QLatin1String(method))))
        << method;
  }
}

// The bus lets no other user's process connect; a viewer told that it runs
// for another user meets this test's calls as a stranger's.
class OtherUsersViewerTest : public InProcessViewerTest {
 protected:
  // Any number but this process's own user would do. The viewer still takes the bus name, so the
  // inherited SetUp succeeds.
  uid_t admitted_user() const override { return getuid() + 1; }
};

TEST_F(OtherUsersViewerTest, EveryMethodRefusesACallerOfAnotherUser) {
  const QString path = path_of(write("a.log", "a\n"));
  const std::pair<const char*, QList<QVariant>> calls[] = {
      {"TailThisFile", {path}}, {"OpenFile", {path}},     {"ActivateWindow", {path}},
      {"CloseFile", {path}},    {"ShowWindow", {}},       {"HideWindow", {}},
      {"CloseAll", {}},
  };
  // Shown beforehand, so that a HideWindow that got through would be seen at the end.
  window_->show();
  for (const auto& [method, arguments] : calls) {
    const QDBusMessage reply = call(QLatin1String(method), arguments);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method;
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"))
        << method;
    EXPECT_EQ(reply.errorMessage(), QLatin1String(tailpane::texts::kNotYourViewer)) << method;
  }
  // Lets anything a refused call might have posted run before the state is checked.
  settle();
  EXPECT_TRUE(viewer().windows().empty());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(choosers_.requests().empty());
}

// The built programs, started as a user or the bus would start them.
class ProgramTest : public AutomationTest {
 protected:
  void TearDown() override {
    for (auto& program : programs_) {
      program->terminate();
      // For a program that has already ended, waitForFinished returns false at once and kill does
      // nothing, so a test may stop a program itself. The last wait collects a killed one.
      if (!program->waitForFinished(kBusWaitMilliseconds)) program->kill();
      program->waitForFinished(kBusWaitMilliseconds);
    }
  }
  QProcess& start(const char* program, const QStringList& arguments) {
    // Held by pointer, so the reference returned stays valid when a later start makes the vector
    // grow.
    programs_.push_back(std::make_unique<QProcess>());
    QProcess& process = *programs_.back();
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString::fromUtf8(program), arguments);
    EXPECT_TRUE(process.waitForStarted(kBusWaitMilliseconds));
    return process;
  }
  std::vector<std::unique_ptr<QProcess>> programs_;
};

TEST_F(ProgramTest, AViewerStartedForAutomationServesAndALaterOneWaitsForTheName) {
  start(TAILPANE_PROGRAM, {QStringLiteral("-Automation")});
  ASSERT_TRUE(wait_for_owner());
  // The first viewer's unique name, kept to tell later which of the two owns the name.
  const QString first = client().interface()->serviceOwner(kName).value();
  const std::string log = write("growing.log", "first\n");
  const std::string other = write("other.log", "other\n");
  EXPECT_EQ(answer("TailThisFile", path_of(log)), true);
  EXPECT_EQ(answer("TailThisFile", path_of(other)), true);
  append(log, "second\n");
  EXPECT_EQ(answer("ActivateWindow", path_of(log)), true);
  EXPECT_EQ(answer("TailThisFile", path_of(folder_.path() + "/missing.log")), false);
  EXPECT_EQ(answer("CloseFile", path_of(log)), true);
  EXPECT_EQ(answer("CloseFile", path_of(log)), false);
  // A viewer started for automation registers nothing.
  EXPECT_FALSE(QFile::exists(path_of(tailpane::service_file_path())));

  // The other build queues for the same name and serves once the first
  // viewer is gone.
  start(TAILPANE98_PROGRAM, {QStringLiteral("/Embedding")});
  // Polled, because joining the queue changes no owner and so sends no owner signal. The list
  // includes the current owner: two entries mean one viewer serving and one waiting.
  EXPECT_TRUE(QTest::qWaitFor(
      [] {
        QDBusMessage queued = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListQueuedOwners"));
        queued.setArguments({kName});
        return client().call(queued).arguments().value(0).toStringList().size() == 2;
      },
      kBusWaitMilliseconds));
  EXPECT_EQ(client().interface()->serviceOwner(kName).value(), first);
  programs_.front()->terminate();
  // The exit is awaited first because wait_for_owner() without an argument is content with any
  // owner, the old one included.
  ASSERT_TRUE(programs_.front()->waitForFinished(kBusWaitMilliseconds));
  ASSERT_TRUE(wait_for_owner());
  EXPECT_NE(client().interface()->serviceOwner(kName).value(), first);
  // The first viewer had this file open; false shows that its successor starts without those
  // windows.
  EXPECT_EQ(answer("CloseFile", path_of(other)), false);
  EXPECT_EQ(answer("OpenFile", path_of(other)), true);
  EXPECT_EQ(answer("CloseFile", path_of(other)), true);
}

TEST_F(ProgramTest, ANormalStartRegistersTheProgramWithTheBus) {
  const std::string log = write("start.log", "x\n");
  start(TAILPANE98_PROGRAM, {path_of(log)});
  ASSERT_TRUE(wait_for_owner());
  // The file of the command line is open: closing it answers true.
  EXPECT_EQ(answer("CloseFile", path_of(log)), true);
  std::ifstream file(tailpane::service_file_path());
  std::stringstream text;
  text << file.rdbuf();
  // A service file that was never written reads as empty text and fails here.
  EXPECT_EQ(text.str(), tailpane::service_file_text(TAILPANE98_PROGRAM));
}

}  // namespace
