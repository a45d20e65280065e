/* arc4random for binaries linked with -Wl,--wrap=arc4random: glibc has it only from 2.36, and the
 * static libstdc++ calls it, so the Linux game and libopenal.so.1 take it from here, built on
 * getrandom (glibc 2.25), and run on older systems too. */
#include <errno.h>
#include <stdint.h>
#include <sys/random.h>

uint32_t __wrap_arc4random(void);

uint32_t __wrap_arc4random(void)
{
    uint32_t value = 0;
    unsigned char *bytes = (unsigned char *)&value;
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = getrandom(bytes + got, sizeof value - got, 0);
        if (n > 0)
            got += (size_t)n;
        else if (n < 0 && errno != EINTR)
            break; /* no entropy source at all: the bytes read so far are what there is */
    }
    return value;
}
