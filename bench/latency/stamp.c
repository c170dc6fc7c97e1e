// SPDX-License-Identifier: GPL-3.0-or-later
/* The target a measured click starts: it writes the moment its own program began
 * (CLOCK_MONOTONIC, nanoseconds) into the file it is given, renamed into place whole. */
#include <stdio.h>
#include <time.h>

int main(int argc, char** argv) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (argc < 2)
        return 1;
    char part[4096];
    snprintf(part, sizeof part, "%s.part", argv[1]);
    FILE* out = fopen(part, "w");
    if (!out)
        return 1;
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (fclose(out) != 0)
        return 1;
    return rename(part, argv[1]) == 0 ? 0 : 1;
}
