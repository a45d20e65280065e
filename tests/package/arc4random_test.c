/* The arc4random wrapper of the self-contained game (tools/arc4random_wrap.c), linked in here, run
 * against the real kernel: each case in a child process, where a seccomp filter makes getrandom
 * (and, in one case, open) fail as an old kernel or a sandbox would, or where getrandom, seen
 * through a thin layer over the real system call, is interrupted or answers a byte at a time.
 * The wrapper must give random numbers from getrandom or /dev/urandom, or end by SIGABRT; never
 * zeros or bytes it did not get. */
#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

uint32_t __wrap_arc4random(void);

enum Layer { kPlain, kInterruptedOnce, kByteAtATime };
static enum Layer layer = kPlain;
static int calls = 0;

/* getrandom as the wrapper sees it: the real system call (which the seccomp filter may refuse),
 * first interrupted by a signal, or asked for one byte at a time. */
ssize_t getrandom(void *buffer, size_t size, unsigned int flags)
{
    calls++;
    if (layer == kInterruptedOnce && calls == 1) {
        errno = EINTR;
        return -1;
    }
    if (layer == kByteAtATime && size > 1)
        size = 1;
    return syscall(SYS_getrandom, buffer, size, flags);
}

/* refuse: makes getrandom fail with getrandomErrno (0: allowed) and open/openat with openErrno
 * (0: allowed), for this process, from now on. */
static int refuse(int getrandomErrno, int openErrno)
{
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, getrandomErrno ? SECCOMP_RET_ERRNO | (unsigned)getrandomErrno : SECCOMP_RET_ALLOW),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_open, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, openErrno ? SECCOMP_RET_ERRNO | (unsigned)openErrno : SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {sizeof filter / sizeof filter[0], filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
}

struct Case {
    const char *name;
    int getrandomErrno;
    int openErrno;
    enum Layer layer;
    int aborts; /* 1: must end by SIGABRT; 0: must give random numbers */
};

static const struct Case cases[] = {
    {"getrandom works", 0, 0, kPlain, 0},
    {"getrandom interrupted once", 0, 0, kInterruptedOnce, 0},
    {"getrandom gives a byte at a time", 0, 0, kByteAtATime, 0},
    {"no getrandom (old kernel): /dev/urandom", ENOSYS, 0, kPlain, 0},
    {"getrandom forbidden (sandbox): /dev/urandom", EPERM, 0, kPlain, 0},
    {"getrandom fails otherwise", EIO, 0, kPlain, 1},
    {"no getrandom and no /dev/urandom", ENOSYS, EACCES, kPlain, 1},
};

enum { kDraws = 8 };

/* run: the case in a child that writes its draws to a pipe; 0 when the outcome is the expected. */
static int run(const struct Case *c)
{
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return perror("pipe"), 1;
    pid_t child = fork();
    if (child < 0)
        return perror("fork"), 1;
    if (child == 0) {
        close(out[0]);
        close(err[0]);
        dup2(err[1], STDERR_FILENO);
        layer = c->layer;
        if ((c->getrandomErrno || c->openErrno) && refuse(c->getrandomErrno, c->openErrno) != 0)
            _exit(3);
        uint32_t draws[kDraws];
        for (int i = 0; i < kDraws; i++)
            draws[i] = __wrap_arc4random();
        /* Every draw asked getrandom at least once, the interrupted one once more. */
        if (calls < kDraws + (layer == kInterruptedOnce))
            _exit(4);
        ssize_t written = write(out[1], draws, sizeof draws);
        _exit(written == (ssize_t)sizeof draws ? 0 : 5);
    }
    close(out[1]);
    close(err[1]);
    uint32_t draws[kDraws];
    size_t got = 0;
    ssize_t n;
    while (got < sizeof draws && (n = read(out[0], (char *)draws + got, sizeof draws - got)) > 0)
        got += (size_t)n;
    char message[256] = "";
    n = read(err[0], message, sizeof message - 1);
    message[n > 0 ? n : 0] = '\0';
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);

    if (c->aborts) {
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGABRT)
            return fprintf(stderr, "FAIL: %s: no SIGABRT (status %#x, %zu bytes given)\n", c->name, status, got), 1;
        if (!strstr(message, "cannot get entropy"))
            return fprintf(stderr, "FAIL: %s: no message on standard error\n", c->name), 1;
        return 0;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != sizeof draws)
        return fprintf(stderr, "FAIL: %s: status %#x, %zu bytes; %s\n", c->name, status, got, message), 1;
    /* Eight draws of 32 random bits: all equal, or one of them zero, is as good as impossible. */
    int distinct = 0, zero = 0;
    for (int i = 0; i < kDraws; i++) {
        zero |= draws[i] == 0;
        distinct += i > 0 && draws[i] != draws[0];
    }
    if (zero || distinct == 0)
        return fprintf(stderr, "FAIL: %s: the draws are not random (first %#x)\n", c->name, draws[0]), 1;
    return 0;
}

int main(void)
{
    int failures = 0;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        int failed = run(&cases[i]);
        printf("%s: %s\n", cases[i].name, failed ? "FAIL" : "ok");
        failures += failed;
    }
    return failures ? 1 : 0;
}
