// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/portal_hotkey.h"

#include "platform/linux/x11_hotkey.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QRandomGenerator>
#include <QVariantMap>

#include <X11/Xlib.h>
#include <functional>
#include <map>

namespace tarvik::platform {
namespace {

// Obtains a desktop-wide shortcut from the portal over D-Bus, in steps that finish in the event
// loop. setKey closes the old session and sends CreateSession; its answer supplies the session in
// which bind sends BindShortcuts, and takeGranted keeps the wording the desktop returns. Answers
// arrive in onResponse, which finds the handler that awaitResponse stored under the request's
// path. The counter attempt_ links these steps: a handler whose number is no longer current does
// nothing.
const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString DesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");
// The one shortcut; the desktop remembers the user's choice under this name.
const QString ShortcutId = QStringLiteral("show-launcher");
// Asked once, at the first load.
constexpr int AskTimeoutMilliseconds = 2000;

// One element of the portal's shortcut list, with the D-Bus signature (sa{sv}). The two streaming
// operators below must keep this field order, or the portal could not match the type.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcuts = QList<PortalShortcut>;

} // namespace
} // namespace tarvik::platform

// The macro specialises a Qt template and has to stand at global scope, which is why the
// namespaces close and reopen around it.
Q_DECLARE_METATYPE(tarvik::platform::PortalShortcut)

namespace tarvik::platform {
namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// Gives names such as tarvik305419896. The token becomes the last element of an object path, where
// D-Bus permits only letters, digits and underscores.
QString randomToken() {
    return QStringLiteral("tarvik%1").arg(QRandomGenerator::global()->generate());
}

// The portal answers on a request object whose path it derives from our name and the
// token; listening there before asking leaves no gap for the answer to slip through.
QString requestPath(const QDBusConnection& bus, const QString& token) {
    // A unique bus name such as ":1.42" loses its colon and has its dots replaced, giving "1_42";
    // with token tarvik7 the path ends in /request/1_42/tarvik7.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return DesktopPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// The context tells which request an answer belongs to.
class PortalHotkey final : public GlobalHotkey, protected QDBusContext {
    Q_OBJECT
public:
    explicit PortalHotkey(const QDBusConnection& bus) : bus_(bus) {
        // Taken whole: the message's arguments are read as they come.
        bus_.connect(Service, DesktopPath, ShortcutsInterface, QStringLiteral("Activated"), this,
                     SLOT(onActivated(QDBusMessage)));
        bus_.connect(Service, DesktopPath, ShortcutsInterface, QStringLiteral("ShortcutsChanged"),
                     this, SLOT(onShortcutsChanged(QDBusMessage)));
    }
    ~PortalHotkey() override { closeSession(); }

    // The desktop decides later and may change the combination; what it grants is told
    // by grantedChanged.
    HotkeyResult setKey(const QKeySequence& key) override {
        // Closing comes first, also for an empty or unusable key: the old combination stops
        // working and answers still on their way are disowned before anything new is sent.
        closeSession();
        setGranted({});
        // An empty key means no shortcut is wanted; with the session closed that is already
        // achieved, so it counts as success.
        if (key.isEmpty())
            return HotkeyResult::Registered;
        const QString trigger = portalTrigger(key);
        if (trigger.isEmpty())
            return HotkeyResult::Unusable;
        // Two separate tokens: this one names the request object whose answer is awaited, the
        // other names the session to be created.
        const QString token = randomToken();
        const QVariantMap options{{QStringLiteral("handle_token"), token},
                                  {QStringLiteral("session_handle_token"), randomToken()}};
        const quint64 attempt = ++attempt_;
        awaitResponse(token, [this, attempt, trigger](uint response, const QVariantMap& results) {
            const QString session = results.value(QStringLiteral("session_handle")).toString();
            // An answer counts only if no later setKey or closeSession has moved attempt_ on, and
            // response 0 is the portal's code for success.
            if (attempt != attempt_ || response != 0 || session.isEmpty())
                return;
            // Stored before bind runs, because bind passes session_ to the portal and ours
            // compares signals with it.
            session_ = session;
            bind(trigger);
        });
        // Registered here means only that the message could be sent; a refusal by the desktop
        // shows as granted() staying empty.
        return call(QStringLiteral("CreateSession"), {options}) ? HotkeyResult::Registered
                                                                : HotkeyResult::Unsupported;
    }

    QString granted() const override { return granted_; }

private slots:
    // Activated(o session, s id, t timestamp, a{sv} options)
    void onActivated(const QDBusMessage& signal) {
        const QList<QVariant> arguments = signal.arguments();
        // The size is checked before indexing. The signal reaches every listener on the bus, so
        // both the session and the shortcut's name have to match.
        if (arguments.size() >= 2 && ours(arguments[0]) && arguments[1].toString() == ShortcutId)
            emit activated();
    }
    // ShortcutsChanged(o session, a(sa{sv}) shortcuts): the user changed it in the desktop.
    void onShortcutsChanged(const QDBusMessage& signal) {
        const QList<QVariant> arguments = signal.arguments();
        if (arguments.size() >= 2 && ours(arguments[0]))
            takeGranted(qdbus_cast<PortalShortcuts>(arguments[1]));
    }
    void onResponse(uint response, const QVariantMap& results) {
        // message() comes from QDBusContext and is valid only while a slot runs for a D-Bus
        // delivery, so this slot must not be called directly.
        const QDBusMessage reply = message();
        const auto it = waiting_.find(reply.path());
        if (it == waiting_.end())
            return;
        // The handler is moved out and its entry erased before it runs, since the CreateSession
        // handler calls bind, which adds a new entry to waiting_. Each handler therefore runs at
        // most once.
        const auto handler = std::move(it->second);
        waiting_.erase(it);
        bus_.disconnect(Service, reply.path(), RequestInterface, QStringLiteral("Response"), this,
                        SLOT(onResponse(uint, QVariantMap)));
        handler(response, results);
    }

private:
    bool ours(const QVariant& session) const {
        // Without the empty check, an argument that holds no object path would yield an empty path
        // and match while no session is open.
        return !session_.isEmpty() && session.value<QDBusObjectPath>().path() == session_;
    }

    using Handler = std::function<void(uint, const QVariantMap&)>;

    // Call this before sending the request, with the same token that goes into its handle_token
    // option.
    void awaitResponse(const QString& token, Handler handler) {
        const QString path = requestPath(bus_, token);
        waiting_[path] = std::move(handler);
        bus_.connect(Service, path, RequestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
    }

    bool call(const QString& method, const QList<QVariant>& arguments) {
        QDBusMessage request =
            QDBusMessage::createMethodCall(Service, DesktopPath, ShortcutsInterface, method);
        request.setArguments(arguments);
        // send does not wait: true means the message was queued, and the outcome comes later as a
        // Response signal.
        return bus_.send(request);
    }

    void bind(const QString& trigger) {
        const PortalShortcuts shortcuts{{ShortcutId,
                                         {{QStringLiteral("description"),
                                           QCoreApplication::translate("Platform", "Show Tarvik")},
                                          {QStringLiteral("preferred_trigger"), trigger}}}};
        const QString token = randomToken();
        // Copied without raising it: binding continues the attempt that created the session, and a
        // later setKey invalidates both.
        const quint64 attempt = attempt_;
        awaitResponse(token, [this, attempt](uint response, const QVariantMap& results) {
            if (attempt != attempt_ || response != 0)
                return;
            takeGranted(qdbus_cast<PortalShortcuts>(results.value(QStringLiteral("shortcuts"))));
        });
        call(QStringLiteral("BindShortcuts"),
             {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts),
              QString(), QVariantMap{{QStringLiteral("handle_token"), token}}});
    }

    void takeGranted(const PortalShortcuts& shortcuts) {
        // A list without our shortcut leaves granted_ as it was.
        for (const PortalShortcut& shortcut : shortcuts)
            if (shortcut.id == ShortcutId)
                setGranted(
                    shortcut.properties.value(QStringLiteral("trigger_description")).toString());
    }

    void setGranted(const QString& text) {
        // Reports real changes only, so clearing an already empty text in setKey emits nothing.
        if (text == granted_)
            return;
        granted_ = text;
        emit grantedChanged();
    }

    void closeSession() {
        ++attempt_; // answers to earlier requests no longer count
        if (session_.isEmpty())
            return;
        // NoBlock sends without waiting for a reply, so neither setKey nor the destructor stalls
        // on a slow portal. The path is needed for this call, hence the clearing afterwards.
        bus_.call(QDBusMessage::createMethodCall(Service, session_, SessionInterface,
                                                 QStringLiteral("Close")),
                  QDBus::NoBlock);
        session_.clear();
    }

    QDBusConnection bus_;
    // Object path of the open session; empty until CreateSession is answered and again after
    // closeSession.
    QString session_;
    QString granted_;
    quint64 attempt_ = 0;
    // Handlers of unanswered requests, keyed by request object path.
    std::map<QString, Handler> waiting_;
};

bool offersGlobalShortcuts(const QDBusConnection& bus) {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        Service, DesktopPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    ask.setArguments({ShortcutsInterface, QStringLiteral("version")});
    // Any proper reply means the interface exists; the version number itself is not looked at. An
    // error or a timeout counts as not offered.
    const QDBusMessage reply = bus.call(ask, QDBus::Block, AskTimeoutMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

QString portalTrigger(const QKeySequence& key) {
    if (key.isEmpty())
        return {};
    // Only the first chord of a sequence is used: "Ctrl+K, Ctrl+C" is treated as Ctrl+K.
    const QKeyCombination combination = key[0];
    const unsigned long sym = keySymOf(combination.key());
    const char* name = sym ? XKeysymToString(sym) : nullptr;
    if (!name)
        return {};
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("CTRL");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("ALT");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("SHIFT");
    if (modifiers & Qt::MetaModifier)
        parts << QStringLiteral("LOGO");
    // The key's name follows the modifiers, whose order is fixed by the tests above: Meta+Shift+F1
    // becomes "SHIFT+LOGO+F1".
    parts << QString::fromLatin1(name);
    return parts.join(QLatin1Char('+'));
}

std::unique_ptr<GlobalHotkey> portalHotkey(const QDBusConnection& bus) {
    if (!bus.isConnected() || !offersGlobalShortcuts(bus))
        return nullptr;
    // Qt must know both types before they are sent or read through D-Bus; the static makes this
    // happen once, however many hotkeys are created.
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<PortalShortcuts>();
        return true;
    }();
    Q_UNUSED(registered);
    return std::make_unique<PortalHotkey>(bus);
}

} // namespace tarvik::platform

#include "portal_hotkey.moc"
