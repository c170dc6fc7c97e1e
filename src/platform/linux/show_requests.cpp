// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/show_requests.h"

#include "model/files/descriptor_posix.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A plain Unix-domain socket: the toolkit's network library, with the libraries it brings,
// would cost the launcher's every start more than this channel does.

namespace tarvik::platform {
namespace {

using model::Descriptor;

// One line a caller; copies of older versions know the first one only.
constexpr std::string_view ShowLine = "show\n";
constexpr std::string_view ToggleLine = "toggle\n";
constexpr std::size_t LongestLine = 7;

std::optional<ShowRequest> requestOf(std::string_view line) {
    if (line == ShowLine)
        return ShowRequest::Show;
    if (line == ToggleLine)
        return ShowRequest::Toggle;
    return std::nullopt;
}

// The socket's address, or nothing where the path does not fit into one.
std::optional<sockaddr_un> addressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

// One caller: its few bytes are read as they come; anything but a request is ignored.
class Caller : public QObject {
public:
    Caller(int fd, std::function<void(ShowRequest)> onRequest, QObject* parent)
        : QObject(parent), fd_(fd), onRequest_(std::move(onRequest)),
          readable_(fd, QSocketNotifier::Read, this) {
        connect(&readable_, &QSocketNotifier::activated, this, &Caller::read);
    }

private:
    void read() {
        char bytes[LongestLine + 1];
        const ssize_t got = ::recv(fd_.get(), bytes, sizeof bytes, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got > 0)
            line_.append(bytes, static_cast<std::size_t>(got));
        const bool ended =
            got <= 0 || line_.size() >= LongestLine || line_.find('\n') != std::string::npos;
        if (!ended)
            return;
        readable_.setEnabled(false);
        deleteLater();
        const std::string line = line_.substr(0, line_.find('\n') + 1);
        if (const std::optional<ShowRequest> request = requestOf(line))
            onRequest_(*request);
    }

    Descriptor fd_;
    std::function<void(ShowRequest)> onRequest_;
    QSocketNotifier readable_;
    std::string line_;
};

class Listener : public QObject {
public:
    Listener(int fd, QByteArray path, std::function<void(ShowRequest)> onRequest)
        : fd_(fd), path_(std::move(path)), onRequest_(std::move(onRequest)),
          incoming_(fd, QSocketNotifier::Read, this) {
        connect(&incoming_, &QSocketNotifier::activated, this, &Listener::accept);
    }
    ~Listener() override { ::unlink(path_.constData()); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    void accept() {
        int caller;
        while ((caller = ::accept4(fd_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0)
            new Caller(caller, onRequest_, this);
    }

    Descriptor fd_;
    QByteArray path_;
    std::function<void(ShowRequest)> onRequest_;
    QSocketNotifier incoming_;
};

} // namespace

std::unique_ptr<QObject> listenForShowRequests(const QString& socketPath,
                                               std::function<void(ShowRequest)> onRequest) {
    const QByteArray path = QFile::encodeName(socketPath);
    const std::optional<sockaddr_un> address = addressOf(path);
    if (!address)
        return nullptr;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    Descriptor owned(fd);
    // Only the lock's holder listens, so a socket left there belongs to a copy that ended.
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        ::unlink(path.constData());
        return nullptr;
    }
    return std::make_unique<Listener>(owned.release(), path, std::move(onRequest));
}

bool askToShow(const QString& socketPath, ShowRequest request) {
    const std::optional<sockaddr_un> address = addressOf(QFile::encodeName(socketPath));
    if (!address)
        return false;
    const Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0 ||
        ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return false;
    const std::string_view line = request == ShowRequest::Toggle ? ToggleLine : ShowLine;
    // The line waits in the connection for the running copy to read it, after this end closes.
    return ::send(fd.get(), line.data(), line.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(line.size());
}

} // namespace tarvik::platform
