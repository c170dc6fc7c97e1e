// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/show_requests.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <optional>

namespace tarvik::platform {
namespace {

// One line a caller; copies of older versions know the first one only.
const QByteArray ShowLine = QByteArrayLiteral("show\n");
const QByteArray ToggleLine = QByteArrayLiteral("toggle\n");
constexpr qint64 LongestLine = 7;
constexpr int WaitMilliseconds = 2000;

std::optional<ShowRequest> requestOf(const QByteArray& line) {
    if (line == ShowLine)
        return ShowRequest::Show;
    if (line == ToggleLine)
        return ShowRequest::Toggle;
    return std::nullopt;
}

// Reads each caller's few bytes; anything but a request is ignored.
void serve(QLocalSocket* socket, const std::function<void(ShowRequest)>& onRequest) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onRequest] {
        if (!socket->canReadLine() && socket->bytesAvailable() < LongestLine)
            return;
        const std::optional<ShowRequest> request = requestOf(socket->readLine(LongestLine + 1));
        socket->disconnectFromServer();
        if (request)
            onRequest(*request);
    });
}

} // namespace

std::unique_ptr<QObject> listenForShowRequests(const QString& socketPath,
                                               std::function<void(ShowRequest)> onRequest) {
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Only the lock's holder listens, so a socket left there belongs to a copy that ended.
    QLocalServer::removeServer(socketPath);
    if (!server->listen(socketPath))
        return nullptr;
    QLocalServer* raw = server.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [raw, onRequest] {
        while (QLocalSocket* socket = raw->nextPendingConnection())
            serve(socket, onRequest);
    });
    return server;
}

bool askToShow(const QString& socketPath, ShowRequest request) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(WaitMilliseconds))
        return false;
    socket.write(request == ShowRequest::Toggle ? ToggleLine : ShowLine);
    const bool sent = socket.waitForBytesWritten(WaitMilliseconds);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WaitMilliseconds);
    return sent;
}

} // namespace tarvik::platform
