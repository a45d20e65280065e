/* arc4random for binaries linked with -Wl,--wrap=arc4random: glibc has it only from 2.36, and the
 * static libstdc++ calls it, so the Linux game and libopenal.so.1 take it from here, built on
 * getrandom (glibc 2.25), and run on older systems too. Like glibc's own, it falls back to
 * /dev/urandom where getrandom is missing or forbidden, and ends the process rather than return
 * bytes it did not get. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/random.h>
#include <unistd.h>

uint32_t __wrap_arc4random(void);

/* No entropy at all: nothing random can be made, and zeros would pass for random numbers. */
static void no_entropy(void)
{
    static const char line[] = "Fatal error: cannot get entropy for arc4random\n";
    ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
    (void)ignored;
    abort();
}

/* The kernel's generator through /dev/urandom, once /dev/random says it has been seeded. */
static void from_urandom(unsigned char *bytes, size_t size)
{
    int seeded = open("/dev/random", O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (seeded >= 0) {
        struct pollfd wait = {seeded, POLLIN, 0};
        while (poll(&wait, 1, -1) < 0 && errno == EINTR) {
        }
        close(seeded);
    }
    int fd;
    do
        fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        no_entropy();
    size_t got = 0;
    while (got < size) {
        ssize_t n = read(fd, bytes + got, size - got);
        if (n > 0)
            got += (size_t)n;
        else if (n == 0 || errno != EINTR)
            no_entropy();
    }
    close(fd);
}

uint32_t __wrap_arc4random(void)
{
    uint32_t value = 0;
    unsigned char *bytes = (unsigned char *)&value;
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = getrandom(bytes + got, sizeof value - got, 0);
        if (n > 0) {
            got += (size_t)n;
        } else if (n < 0 && (errno == ENOSYS || errno == EPERM)) {
            /* An old kernel, or a seccomp filter that forbids the call. */
            from_urandom(bytes + got, sizeof value - got);
            got = sizeof value;
        } else if (n == 0 || errno != EINTR) {
            no_entropy();
        }
    }
    return value;
}
