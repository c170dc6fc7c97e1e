// SPDX-License-Identifier: GPL-3.0-or-later
// A passthrough file system over a backing folder, which tests steer into the faults of a
// network share through files in a control folder outside the mount:
//   stall  while it exists, every operation waits (a share that hangs); a caller that is
//          being killed gets EINTR, as on a hard-mounted share a kill still ends the wait
//   fail   while it exists, every operation fails with EIO (a share that is away); the
//          mount point itself still stats as a folder, as the client still holds it
//   eio    names, one a line: open, read and getattr of a file of such a name fail with EIO
//   log    while it exists, each write-type request is appended to it as it arrives,
//          whether or not it then succeeds: "OPERATION PATH [PATH]"
// Usage: tarvik_faultfs BACKING MOUNTPOINT CONTROL_FOLDER [-o OPTIONS] [-d]
// It always runs in the foreground, so that its caller holds the process that serves the
// mount. Run as root, it mounts with allow_other and default_permissions, and gives what a
// caller creates to that caller, as a local folder does.
// Each file the kernel knows is held open (O_PATH) by its inode, not by its path: a file
// that is removed or renamed over while open stays readable and stat-able, as on a local
// folder.
#define FUSE_USE_VERSION 312
#include <fuse_lowlevel.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr auto StallStep = std::chrono::milliseconds(10);
constexpr unsigned MaxThreads = 64;

int control = -1; // the control folder
fuse_session* session = nullptr;

// A file or folder the kernel holds, with the number of its lookups not yet forgotten.
struct Inode {
    int fd = -1; // O_PATH
    dev_t device = 0;
    ino_t number = 0;
    std::uint64_t lookups = 0;
};

class Inodes {
public:
    explicit Inodes(int root_fd) { root_.fd = root_fd; }
    Inode& Root() { return root_; }
    Inode& Of(fuse_ino_t id) { return id == FUSE_ROOT_ID ? root_ : *reinterpret_cast<Inode*>(id); }
    fuse_ino_t Id(Inode& inode) {
        return &inode == &root_ ? FUSE_ROOT_ID : reinterpret_cast<fuse_ino_t>(&inode);
    }

    // Takes the descriptor of a file just looked up; one more lookup of it.
    Inode& Add(int fd, const struct stat& st) {
        const std::lock_guard lock(mutex_);
        auto& inode = known_[{st.st_dev, st.st_ino}];
        if (!inode)
            inode = std::make_unique<Inode>(Inode{fd, st.st_dev, st.st_ino, 0});
        else
            ::close(fd);
        ++inode->lookups;
        return *inode;
    }
    void Forget(fuse_ino_t id, std::uint64_t count) {
        if (id == FUSE_ROOT_ID)
            return;
        const std::lock_guard lock(mutex_);
        Inode& inode = Of(id);
        inode.lookups -= std::min(count, inode.lookups);
        if (inode.lookups == 0) {
            ::close(inode.fd);
            known_.erase({inode.device, inode.number});
        }
    }

private:
    Inode root_;
    std::mutex mutex_;
    std::map<std::pair<dev_t, ino_t>, std::unique_ptr<Inode>> known_;
};

Inodes* inodes = nullptr;
std::string backing_path; // as the kernel names it, for the paths in the log

Inode& Node(fuse_ino_t id) {
    return inodes->Of(id);
}

std::string ProcPath(const Inode& inode) {
    return "/proc/self/fd/" + std::to_string(inode.fd);
}

// The path in the mount, as the kernel names the file now.
std::string PathOf(const Inode& inode) {
    char target[4096];
    const ssize_t length = ::readlink(ProcPath(inode).c_str(), target, sizeof target);
    if (length < 0)
        return "?";
    std::string path(target, static_cast<std::size_t>(length));
    if (path.starts_with(backing_path))
        path.erase(0, backing_path.size());
    return path.empty() ? "/" : path;
}

std::string PathOf(fuse_ino_t parent, const char* name) {
    const std::string folder = PathOf(Node(parent));
    return (folder == "/" ? "" : folder) + "/" + name;
}

bool ControlExists(const char* name) {
    return ::faccessat(control, name, F_OK, 0) == 0;
}

std::string ReadControl(const char* name) {
    const int fd = ::openat(control, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(count));
    ::close(fd);
    return text;
}

// Whether the last part of the path is one of the names in the control file "eio".
bool IsUnreadable(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    std::istringstream lines(ReadControl("eio"));
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty() && line == name)
            return true;
    }
    return false;
}

// A fatal signal marks every thread of its process with SIGKILL; a caller that is gone
// counts as ending too.
bool CallerIsEnding(fuse_req_t req) {
    const pid_t pid = fuse_req_ctx(req)->pid;
    if (pid <= 0)
        return false;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    if (!status)
        return true;
    constexpr unsigned long long kill_bit = 1ULL << (SIGKILL - 1);
    for (std::string line; std::getline(status, line);) {
        if ((line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) &&
            (std::strtoull(line.c_str() + 7, nullptr, 16) & kill_bit))
            return true;
    }
    return false;
}

int WaitWhileStalled(fuse_req_t req) {
    while (ControlExists("stall")) {
        if (CallerIsEnding(req))
            return EINTR;
        // The loop waits for every request in progress before it ends.
        if (fuse_session_exited(session))
            return EIO;
        std::this_thread::sleep_for(StallStep);
    }
    return 0;
}

enum class Check { Any, ByName, MountPoint };

// Every operation passes here first: 0 lets it go on, anything else is the error it answers.
// Check::ByName: the file's name may be one that cannot be read. Check::MountPoint: the
// mount point, which the client of an away share still holds.
int Gate(fuse_req_t req, Check check = Check::Any, const std::string& path = {}) {
    if (const int stalled = WaitWhileStalled(req))
        return stalled;
    if (check == Check::MountPoint)
        return 0;
    if (ControlExists("fail"))
        return EIO;
    if (check == Check::ByName && IsUnreadable(path))
        return EIO;
    return 0;
}

void Log(const char* operation, const std::string& path, const std::string& second = {}) {
    const int fd = ::openat(control, "log", O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;
    std::string line = std::string(operation) + ' ' + path;
    if (!second.empty())
        line += ' ' + second;
    line += '\n';
    // One write, so that lines of concurrent requests do not mix.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

int Errno(int result) {
    return result < 0 ? errno : 0;
}

// Run as root, the backing file system makes root the owner of everything created; the
// caller is, on a local folder. A folder that hands its group down keeps doing so.
void GiveToCaller(fuse_req_t req, const Inode& parent, const char* name) {
    if (::geteuid() != 0)
        return;
    const fuse_ctx* caller = fuse_req_ctx(req);
    struct stat folder {};
    const bool inherits_group =
        ::fstatat(parent.fd, "", &folder, AT_EMPTY_PATH) == 0 && (folder.st_mode & S_ISGID);
    [[maybe_unused]] const int owned =
        ::fchownat(parent.fd, name, caller->uid, inherits_group ? gid_t(-1) : caller->gid,
                   AT_SYMLINK_NOFOLLOW);
}

// Nothing is cached by the kernel, so that a fault takes effect at the next request.
fuse_entry_param Uncached() {
    fuse_entry_param entry{};
    entry.attr_timeout = 0;
    entry.entry_timeout = 0;
    return entry;
}

// Looks the name up in the folder; 0, or the error.
int Find(const Inode& parent, const char* name, fuse_entry_param& entry) {
    const int fd = ::openat(parent.fd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    entry = Uncached();
    if (::fstatat(fd, "", &entry.attr, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    entry.ino = inodes->Id(inodes->Add(fd, entry.attr));
    return 0;
}

void ReplyFound(fuse_req_t req, fuse_ino_t parent, const char* name) {
    fuse_entry_param entry{};
    if (const int error = Find(Node(parent), name, entry))
        fuse_reply_err(req, error);
    else
        fuse_reply_entry(req, &entry);
}

// What a request for a new entry answers: the entry, or the error of making it.
void ReplyMade(fuse_req_t req, fuse_ino_t parent, const char* name, int made) {
    if (made != 0)
        return static_cast<void>(fuse_reply_err(req, errno));
    GiveToCaller(req, Node(parent), name);
    ReplyFound(req, parent, name);
}

void ReplyAttributes(fuse_req_t req, const Inode& inode) {
    struct stat st {};
    if (::fstatat(inode.fd, "", &st, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0)
        return static_cast<void>(fuse_reply_err(req, errno));
    fuse_reply_attr(req, &st, 0);
}

int Fd(const fuse_file_info* fi) {
    return static_cast<int>(fi->fh);
}

void Init(void*, fuse_conn_info* conn) {
    // The kernel applies the caller's umask; this process's own umask is zero.
    conn->want &= ~FUSE_CAP_DONT_MASK;
}

void Lookup(fuse_req_t req, fuse_ino_t parent, const char* name) {
    if (const int gate = Gate(req, Check::ByName, name))
        return static_cast<void>(fuse_reply_err(req, gate));
    ReplyFound(req, parent, name);
}

void Forget(fuse_req_t req, fuse_ino_t id, uint64_t count) {
    inodes->Forget(id, count);
    fuse_reply_none(req);
}

void ForgetMany(fuse_req_t req, size_t count, fuse_forget_data* forgets) {
    for (size_t i = 0; i < count; ++i)
        inodes->Forget(forgets[i].ino, forgets[i].nlookup);
    fuse_reply_none(req);
}

void GetAttr(fuse_req_t req, fuse_ino_t id, fuse_file_info*) {
    const Inode& inode = Node(id);
    const Check check = id == FUSE_ROOT_ID ? Check::MountPoint : Check::ByName;
    if (const int gate = Gate(req, check, PathOf(inode)))
        return static_cast<void>(fuse_reply_err(req, gate));
    ReplyAttributes(req, inode);
}

int ChangeTimes(const Inode& inode, const struct stat& attr, int to_set, fuse_file_info* fi) {
    timespec times[2] = {attr.st_atim, attr.st_mtim};
    if (!(to_set & FUSE_SET_ATTR_ATIME))
        times[0].tv_nsec = UTIME_OMIT;
    else if (to_set & FUSE_SET_ATTR_ATIME_NOW)
        times[0].tv_nsec = UTIME_NOW;
    if (!(to_set & FUSE_SET_ATTR_MTIME))
        times[1].tv_nsec = UTIME_OMIT;
    else if (to_set & FUSE_SET_ATTR_MTIME_NOW)
        times[1].tv_nsec = UTIME_NOW;
    if (fi)
        return Errno(::futimens(Fd(fi), times));
    return Errno(::utimensat(AT_FDCWD, ProcPath(inode).c_str(), times, 0));
}

// Each change of one request is one write of the log, in the order they are made.
int ChangeAttributes(const Inode& inode, const struct stat& attr, int to_set, fuse_file_info* fi) {
    const std::string path = PathOf(inode);
    if (to_set & FUSE_SET_ATTR_MODE) {
        Log("chmod", path);
        const int changed =
            fi ? ::fchmod(Fd(fi), attr.st_mode) : ::chmod(ProcPath(inode).c_str(), attr.st_mode);
        if (changed != 0)
            return errno;
    }
    if (to_set & (FUSE_SET_ATTR_UID | FUSE_SET_ATTR_GID)) {
        Log("chown", path);
        const uid_t uid = (to_set & FUSE_SET_ATTR_UID) ? attr.st_uid : uid_t(-1);
        const gid_t gid = (to_set & FUSE_SET_ATTR_GID) ? attr.st_gid : gid_t(-1);
        if (::fchownat(inode.fd, "", uid, gid, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
    }
    if (to_set & FUSE_SET_ATTR_SIZE) {
        Log("truncate", path);
        const int cut = fi ? ::ftruncate(Fd(fi), attr.st_size)
                           : ::truncate(ProcPath(inode).c_str(), attr.st_size);
        if (cut != 0)
            return errno;
    }
    if (to_set & (FUSE_SET_ATTR_ATIME | FUSE_SET_ATTR_MTIME)) {
        Log("utimens", path);
        return ChangeTimes(inode, attr, to_set, fi);
    }
    return 0;
}

void SetAttr(fuse_req_t req, fuse_ino_t id, struct stat* attr, int to_set, fuse_file_info* fi) {
    const Inode& inode = Node(id);
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    if (const int error = ChangeAttributes(inode, *attr, to_set, fi))
        return static_cast<void>(fuse_reply_err(req, error));
    ReplyAttributes(req, inode);
}

void ReadLink(fuse_req_t req, fuse_ino_t id) {
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    char target[PATH_MAX + 1];
    const ssize_t length = ::readlinkat(Node(id).fd, "", target, sizeof target - 1);
    if (length < 0)
        return static_cast<void>(fuse_reply_err(req, errno));
    target[length] = '\0';
    fuse_reply_readlink(req, target);
}

void MakeNode(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode, dev_t device) {
    Log("mknod", PathOf(parent, name));
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    const int fd = Node(parent).fd;
    ReplyMade(req, parent, name,
              S_ISFIFO(mode) ? ::mkfifoat(fd, name, mode) : ::mknodat(fd, name, mode, device));
}

void MakeDir(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode) {
    Log("mkdir", PathOf(parent, name));
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    ReplyMade(req, parent, name, ::mkdirat(Node(parent).fd, name, mode));
}

void Symlink(fuse_req_t req, const char* target, fuse_ino_t parent, const char* name) {
    Log("symlink", PathOf(parent, name), target);
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    ReplyMade(req, parent, name, ::symlinkat(target, Node(parent).fd, name));
}

void Link(fuse_req_t req, fuse_ino_t id, fuse_ino_t parent, const char* name) {
    const Inode& inode = Node(id);
    Log("link", PathOf(inode), PathOf(parent, name));
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    const int linked =
        ::linkat(AT_FDCWD, ProcPath(inode).c_str(), Node(parent).fd, name, AT_SYMLINK_FOLLOW);
    if (linked != 0)
        return static_cast<void>(fuse_reply_err(req, errno));
    ReplyFound(req, parent, name);
}

void Remove(fuse_req_t req, fuse_ino_t parent, const char* name, int flags) {
    Log(flags == AT_REMOVEDIR ? "rmdir" : "unlink", PathOf(parent, name));
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    fuse_reply_err(req, Errno(::unlinkat(Node(parent).fd, name, flags)));
}

void Unlink(fuse_req_t req, fuse_ino_t parent, const char* name) {
    Remove(req, parent, name, 0);
}

void RemoveDir(fuse_req_t req, fuse_ino_t parent, const char* name) {
    Remove(req, parent, name, AT_REMOVEDIR);
}

void Rename(fuse_req_t req, fuse_ino_t parent, const char* name, fuse_ino_t new_parent,
            const char* new_name, unsigned int flags) {
    Log("rename", PathOf(parent, name), PathOf(new_parent, new_name));
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    fuse_reply_err(req,
                   Errno(::renameat2(Node(parent).fd, name, Node(new_parent).fd, new_name, flags)));
}

void Opened(fuse_file_info* fi, int fd) {
    fi->fh = static_cast<uint64_t>(fd);
    // Every read and write reaches the file system, so that a fault takes effect at once.
    fi->direct_io = 1;
}

void Open(fuse_req_t req, fuse_ino_t id, fuse_file_info* fi) {
    const Inode& inode = Node(id);
    const std::string path = PathOf(inode);
    if (fi->flags & O_TRUNC)
        Log("truncate", path);
    if (const int gate = Gate(req, Check::ByName, path))
        return static_cast<void>(fuse_reply_err(req, gate));
    const int fd = ::open(ProcPath(inode).c_str(), (fi->flags & ~O_NOFOLLOW) | O_CLOEXEC);
    if (fd < 0)
        return static_cast<void>(fuse_reply_err(req, errno));
    Opened(fi, fd);
    fuse_reply_open(req, fi);
}

void Create(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode, fuse_file_info* fi) {
    Log("create", PathOf(parent, name));
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    const int fd =
        ::openat(Node(parent).fd, name, ((fi->flags | O_CREAT) & ~O_NOFOLLOW) | O_CLOEXEC, mode);
    if (fd < 0)
        return static_cast<void>(fuse_reply_err(req, errno));
    GiveToCaller(req, Node(parent), name);
    fuse_entry_param entry{};
    if (const int error = Find(Node(parent), name, entry)) {
        ::close(fd);
        return static_cast<void>(fuse_reply_err(req, error));
    }
    Opened(fi, fd);
    fuse_reply_create(req, &entry, fi);
}

void Read(fuse_req_t req, fuse_ino_t id, size_t size, off_t offset, fuse_file_info* fi) {
    if (const int gate = Gate(req, Check::ByName, PathOf(Node(id))))
        return static_cast<void>(fuse_reply_err(req, gate));
    std::vector<char> buffer(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t count =
            ::pread(Fd(fi), buffer.data() + done, size - done, offset + off_t(done));
        if (count < 0)
            return static_cast<void>(fuse_reply_err(req, errno));
        if (count == 0)
            break;
        done += static_cast<size_t>(count);
    }
    fuse_reply_buf(req, buffer.data(), done);
}

void Write(fuse_req_t req, fuse_ino_t id, const char* buffer, size_t size, off_t offset,
           fuse_file_info* fi) {
    Log("write", PathOf(Node(id)));
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    size_t done = 0;
    while (done < size) {
        const ssize_t count = ::pwrite(Fd(fi), buffer + done, size - done, offset + off_t(done));
        if (count < 0) {
            if (done == 0)
                return static_cast<void>(fuse_reply_err(req, errno));
            break;
        }
        done += static_cast<size_t>(count);
    }
    fuse_reply_write(req, done);
}

// Each close of a descriptor: a network share reports its late write errors here.
void Flush(fuse_req_t req, fuse_ino_t, fuse_file_info* fi) {
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    fuse_reply_err(req, Errno(::close(::dup(Fd(fi)))));
}

void Release(fuse_req_t req, fuse_ino_t, fuse_file_info* fi) {
    const int gate = Gate(req);
    ::close(Fd(fi));
    fuse_reply_err(req, gate);
}

int Sync(int fd, int data_only) {
    return Errno(data_only ? ::fdatasync(fd) : ::fsync(fd));
}

void Fsync(fuse_req_t req, fuse_ino_t, int data_only, fuse_file_info* fi) {
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    fuse_reply_err(req, Sync(Fd(fi), data_only));
}

void Fallocate(fuse_req_t req, fuse_ino_t id, int mode, off_t offset, off_t length,
               fuse_file_info* fi) {
    Log("fallocate", PathOf(Node(id)));
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    fuse_reply_err(req, Errno(::fallocate(Fd(fi), mode, offset, length)));
}

// An open folder, with the entry that did not fit in the last reply.
struct Folder {
    DIR* dir = nullptr;
    off_t offset = 0;
    dirent* pending = nullptr;
};

Folder& FolderOf(const fuse_file_info* fi) {
    return *reinterpret_cast<Folder*>(fi->fh);
}

void OpenDir(fuse_req_t req, fuse_ino_t id, fuse_file_info* fi) {
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    const int fd = ::openat(Node(id).fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return static_cast<void>(fuse_reply_err(req, errno));
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return static_cast<void>(fuse_reply_err(req, error));
    }
    fi->fh = reinterpret_cast<uint64_t>(std::make_unique<Folder>(Folder{dir}).release());
    fuse_reply_open(req, fi);
}

void ReadDir(fuse_req_t req, fuse_ino_t, size_t size, off_t offset, fuse_file_info* fi) {
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    Folder& folder = FolderOf(fi);
    if (offset != folder.offset) {
        ::seekdir(folder.dir, offset);
        folder.offset = offset;
        folder.pending = nullptr;
    }
    std::vector<char> buffer(size);
    size_t used = 0;
    for (;;) {
        if (!folder.pending) {
            errno = 0;
            folder.pending = ::readdir(folder.dir);
            if (!folder.pending) {
                if (errno != 0 && used == 0)
                    return static_cast<void>(fuse_reply_err(req, errno));
                break;
            }
        }
        struct stat st {};
        st.st_ino = folder.pending->d_ino;
        st.st_mode = static_cast<mode_t>(DTTOIF(folder.pending->d_type));
        const off_t next = folder.pending->d_off;
        const size_t length = fuse_add_direntry(req, buffer.data() + used, size - used,
                                                folder.pending->d_name, &st, next);
        if (length > size - used)
            break; // the entry waits for the next request
        used += length;
        folder.offset = next;
        folder.pending = nullptr;
    }
    fuse_reply_buf(req, buffer.data(), used);
}

void ReleaseDir(fuse_req_t req, fuse_ino_t, fuse_file_info* fi) {
    const int gate = Gate(req);
    const std::unique_ptr<Folder> folder(&FolderOf(fi));
    ::closedir(folder->dir);
    fuse_reply_err(req, gate);
}

void FsyncDir(fuse_req_t req, fuse_ino_t, int data_only, fuse_file_info* fi) {
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    fuse_reply_err(req, Sync(::dirfd(FolderOf(fi).dir), data_only));
}

void StatFs(fuse_req_t req, fuse_ino_t id) {
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    struct statvfs st {};
    if (::fstatvfs(Node(id).fd, &st) != 0)
        return static_cast<void>(fuse_reply_err(req, errno));
    fuse_reply_statfs(req, &st);
}

void Access(fuse_req_t req, fuse_ino_t id, int mask) {
    if (const int gate = Gate(req))
        return static_cast<void>(fuse_reply_err(req, gate));
    fuse_reply_err(req, Errno(::access(ProcPath(Node(id)).c_str(), mask)));
}

fuse_lowlevel_ops Operations() {
    fuse_lowlevel_ops ops{};
    ops.init = Init;
    ops.lookup = Lookup;
    ops.forget = Forget;
    ops.forget_multi = ForgetMany;
    ops.getattr = GetAttr;
    ops.setattr = SetAttr;
    ops.readlink = ReadLink;
    ops.mknod = MakeNode;
    ops.mkdir = MakeDir;
    ops.symlink = Symlink;
    ops.link = Link;
    ops.unlink = Unlink;
    ops.rmdir = RemoveDir;
    ops.rename = Rename;
    ops.open = Open;
    ops.create = Create;
    ops.read = Read;
    ops.write = Write;
    ops.flush = Flush;
    ops.release = Release;
    ops.fsync = Fsync;
    ops.fallocate = Fallocate;
    ops.opendir = OpenDir;
    ops.readdir = ReadDir;
    ops.releasedir = ReleaseDir;
    ops.fsyncdir = FsyncDir;
    ops.statfs = StatFs;
    ops.access = Access;
    return ops;
}

// Serves the mount until it is unmounted or the process is told to end, with enough
// threads that requests stalled at once do not hold up the others.
int Serve(fuse_args& args, const char* mount_point) {
    const fuse_lowlevel_ops ops = Operations();
    session = fuse_session_new(&args, &ops, sizeof ops, nullptr);
    if (!session)
        return 1;
    int result = 1;
    if (fuse_set_signal_handlers(session) == 0) {
        if (fuse_session_mount(session, mount_point) == 0) {
            fuse_loop_config* config = fuse_loop_cfg_create();
            fuse_loop_cfg_set_max_threads(config, MaxThreads);
            result = fuse_session_loop_mt(session, config) == 0 ? 0 : 1;
            fuse_loop_cfg_destroy(config);
            fuse_session_unmount(session);
        }
        fuse_remove_signal_handlers(session);
    }
    fuse_session_destroy(session);
    return result;
}

int OpenFolder(const char* path) {
    const int fd = ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        std::fprintf(stderr, "tarvik_faultfs: %s: %s\n", path, std::strerror(errno));
    return fd;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tarvik_faultfs BACKING MOUNTPOINT CONTROL_FOLDER "
                             "[-o OPTIONS] [-d]\n");
        return 2;
    }
    const int backing = OpenFolder(argv[1]);
    control = OpenFolder(argv[3]);
    if (backing < 0 || control < 0)
        return 1;
    Inodes known(backing);
    inodes = &known;
    backing_path = PathOf(known.Root());
    ::umask(0);
    std::string defaults = "fsname=tarvik_faultfs,subtype=tarvik_faultfs";
    if (::geteuid() == 0)
        defaults += ",allow_other,default_permissions";
    std::string option = "-o";
    std::vector<char*> arguments{argv[0], option.data(), defaults.data()};
    arguments.insert(arguments.end(), argv + 4, argv + argc);
    fuse_args args = FUSE_ARGS_INIT(static_cast<int>(arguments.size()), arguments.data());
    const int result = Serve(args, argv[2]);
    fuse_opt_free_args(&args);
    return result;
}
