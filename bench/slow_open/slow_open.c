// SPDX-License-Identifier: GPL-3.0-or-later
// Stands for a network share, where every file opened costs a round trip: loaded with
// LD_PRELOAD, it makes each open for reading of a file or folder whose path starts with
// $TARVIK_SLOW_OPEN_PREFIX wait $TARVIK_SLOW_OPEN_MS milliseconds (default 2) first.
// Opens that create or write are not slowed, so a benchmark makes its files at full speed.
// Relative paths, and calls other than opens (stat, read), keep their speed.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void slow_down(const char* path, int reading) {
    const char* prefix = getenv("TARVIK_SLOW_OPEN_PREFIX");
    if (!reading || !path || !prefix || !*prefix || strncmp(path, prefix, strlen(prefix)) != 0)
        return;
    const char* ms = getenv("TARVIK_SLOW_OPEN_MS");
    const long delay = ms && *ms ? atol(ms) : 2;
    struct timespec wait = {delay / 1000, (delay % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

static int flags_read(int flags) {
    return (flags & O_ACCMODE) == O_RDONLY && !(flags & O_CREAT);
}

static int mode_reads(const char* mode) {
    return mode && mode[0] == 'r' && !strchr(mode, '+');
}

#define REAL(name, type) ((type)dlsym(RTLD_NEXT, name))

typedef int (*open_fn)(const char*, int, ...);
typedef int (*openat_fn)(int, const char*, int, ...);
typedef FILE* (*fopen_fn)(const char*, const char*);
typedef DIR* (*opendir_fn)(const char*);

// The mode argument is there only when the flags create a file.
#define MODE_ARGUMENT(flags)                                                                   \
    mode_t mode = 0;                                                                           \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                     \
        va_list args;                                                                          \
        va_start(args, flags);                                                                 \
        mode = va_arg(args, mode_t);                                                           \
        va_end(args);                                                                          \
    }

int open(const char* path, int flags, ...) {
    MODE_ARGUMENT(flags);
    slow_down(path, flags_read(flags));
    return REAL("open", open_fn)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    MODE_ARGUMENT(flags);
    slow_down(path, flags_read(flags));
    return REAL("open64", open_fn)(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    MODE_ARGUMENT(flags);
    slow_down(path, flags_read(flags));
    return REAL("openat", openat_fn)(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    MODE_ARGUMENT(flags);
    slow_down(path, flags_read(flags));
    return REAL("openat64", openat_fn)(folder, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
    slow_down(path, mode_reads(mode));
    return REAL("fopen", fopen_fn)(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    slow_down(path, mode_reads(mode));
    return REAL("fopen64", fopen_fn)(path, mode);
}

DIR* opendir(const char* path) {
    slow_down(path, 1);
    return REAL("opendir", opendir_fn)(path);
}
