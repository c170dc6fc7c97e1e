#include "platform/linux/show_requests.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace tarvik::platform {
namespace {

const QByteArray ShowRequest = QByteArrayLiteral("show\n");
constexpr int WaitMilliseconds = 2000;

// Reads each caller's few bytes; anything but the request is ignored.
void serve(QLocalSocket* socket, const std::function<void()>& onRequest) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onRequest] {
        if (socket->bytesAvailable() < ShowRequest.size())
            return;
        const bool request = socket->read(ShowRequest.size()) == ShowRequest;
        socket->disconnectFromServer();
        if (request)
            onRequest();
    });
}

} // namespace

std::unique_ptr<QObject> listenForShowRequests(const QString& socketPath,
                                               std::function<void()> onRequest) {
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

bool askToShow(const QString& socketPath) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(WaitMilliseconds))
        return false;
    socket.write(ShowRequest);
    const bool sent = socket.waitForBytesWritten(WaitMilliseconds);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WaitMilliseconds);
    return sent;
}

} // namespace tarvik::platform
