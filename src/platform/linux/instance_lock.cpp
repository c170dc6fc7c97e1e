// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/instance_lock.h"

#include "platform/linux/private_folder.h"
#include "platform/linux/show_requests.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace tarvik::platform {
namespace {

class FileLock final : public InstanceLock {
public:
    explicit FileLock(int fd) : fd_(fd) {}
    ~FileLock() override { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

// In a folder only the user can write, so that no other user can take these names first.
QString runtimeFilePath(const QString& suffix) {
    const QString folder = privateRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("Tarvik") + suffix;
}

QString lockFilePath() {
    return runtimeFilePath(QStringLiteral(".lock"));
}

QString showSocketPath() {
    return runtimeFilePath(QStringLiteral(".socket"));
}

} // namespace

// Close-on-exec: a program we launch must not keep the lock after we end.
std::unique_ptr<InstanceLock> claimInstanceLock() {
    const QByteArray path = QFile::encodeName(lockFilePath());
    if (path.isEmpty())
        return nullptr;
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileLock>(fd);
}

std::unique_ptr<QObject> listenAsRunningCopy(std::function<void(ShowRequest)> onRequest) {
    const QString socket = showSocketPath();
    if (socket.isEmpty())
        return nullptr;
    return listenForShowRequests(socket, std::move(onRequest));
}

// False where there is no private folder for the socket: no copy can be listening.
bool askRunningCopy(ShowRequest request) {
    const QString socket = showSocketPath();
    return !socket.isEmpty() && askToShow(socket, request);
}

} // namespace tarvik::platform
