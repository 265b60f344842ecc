/* Storage made slow on purpose: preloaded (LD_PRELOAD), every fsync and fdatasync of the
 * process sleeps KAELUN_SLOW_SYNC_MS milliseconds (default 20), then syncs. Lets the
 * benchmark show which thread waits for the disk. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

static void wait_for_the_disk(void) {
    const char* ms = getenv("KAELUN_SLOW_SYNC_MS");
    long delay = ms ? atol(ms) : 20;
    struct timespec t = {delay / 1000, (delay % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    wait_for_the_disk();
    return real(fd);
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    wait_for_the_disk();
    return real(fd);
}
