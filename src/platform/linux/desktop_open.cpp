// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop_open.h"

#include "model/launcher/launch_target.h"
#include "platform/bytes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

// A target is opened at its stored bytes, which name the file here whether or not they are
// UTF-8: a name that is not is never turned into the text it is shown as, and so the
// program, its arguments and a document's address are made from the bytes themselves.

namespace tarvik::platform {
namespace {

OpenResult failed(const QString& reason) {
    return OpenResult{false, reason};
}

QString noSuchFile() {
    return QCoreApplication::translate("Platform", "There is no such file, folder or program.");
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string absolute(const std::string& path) {
    if (path.front() == '/')
        return path;
    std::vector<char> folder(4096);
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return path;
        folder.resize(folder.size() * 2);
    }
    return std::string(folder.data()) + '/' + path;
}

// The absolute path of the program a target names: an executable file, or a bare name
// found in a folder of PATH; empty when it names no program.
std::string programFile(const std::string& target) {
    if (target.empty())
        return {};
    if (target.find('/') == std::string::npos) {
        const char* searchPath = std::getenv("PATH");
        std::string_view folders = searchPath ? searchPath : "";
        while (!folders.empty()) {
            const std::string_view folder = folders.substr(0, folders.find(':'));
            folders.remove_prefix(std::min(folders.size(), folder.size() + 1));
            if (folder.empty())
                continue;
            const std::string candidate = std::string(folder) + '/' + target;
            if (isExecutableFile(candidate))
                return absolute(candidate);
        }
    }
    return isExecutableFile(target) ? absolute(target) : std::string();
}

QString notStarted(int error) {
    return QCoreApplication::translate("Platform", "It could not be started: %1")
        .arg(systemReason(error));
}

// A started program is our child until it ends: a thread of its own waits for it, so that it
// leaves no zombie behind and nobody else waits.
void reapWhenItEnds(pid_t child) {
    const auto reap = [child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    };
    try {
        std::thread(reap).detach();
    } catch (const std::system_error&) {
        // no thread to spare: the next start reaps it
        static std::mutex waiting;
        static std::vector<pid_t> unreaped;
        const std::lock_guard lock(waiting);
        std::erase_if(unreaped, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
        unreaped.push_back(child);
    }
}

// Detached, in a session of its own. The launcher is large: posix_spawn starts the program
// without copying it, and tells whether the exec failed.
OpenResult startProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
#ifdef POSIX_SPAWN_SETSID
    posix_spawnattr_t attributes;
    if (const int error = ::posix_spawnattr_init(&attributes); error != 0)
        return failed(notStarted(error));
    int error = ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = -1;
    if (error == 0)
        error = ::posix_spawn(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return failed(notStarted(error));
    reapWhenItEnds(child);
    return OpenResult{true, {}};
#else
    // Where the spawn cannot start a session: as QProcess::startDetached does, through a
    // second fork so that nobody waits for it; a failed exec comes back through the pipe,
    // which closes unread when the exec succeeds.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return failed(notStarted(errno));
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            ::execv(argv[0], argv.data());
        if (grandchild <= 0) {
            const int error = errno;
            [[maybe_unused]] const auto written = ::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    const int forkError = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return failed(notStarted(forkError));
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error))
        return failed(notStarted(error));
    return OpenResult{true, {}};
#endif
}

// file:// and the path's bytes, percent-encoded, which is how an address carries a name
// that is not UTF-8.
QUrl localFileUrl(const std::string& path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

OpenResult openWithDesktop(const QUrl& url) {
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        return failed(QCoreApplication::translate("Platform", "No program is set up to open it."));
    return OpenResult{true, {}};
}

bool exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

} // namespace

QString programPath(const QString& target) {
    return QFile::decodeName(
        QByteArray::fromStdString(programFile(QFile::encodeName(target).toStdString())));
}

OpenResult desktopOpen(const std::string& target, const std::string& parameters) {
    if (const std::string program = programFile(target); !program.empty())
        return startProgram(program, model::SplitParameters(parameters));
    if (exists(target))
        return openWithDesktop(localFileUrl(absolute(target)));
    if (!model::AddressScheme(target).empty())
        return openWithDesktop(QUrl(fromBytes(target)));
    return failed(noSuchFile());
}

} // namespace tarvik::platform
