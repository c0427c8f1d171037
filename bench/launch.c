/* Runs a program COUNT times, each time in WORKDIR with INPUT as its
   standard input and its output thrown away, and prints one line per run:
   the wall time in nanoseconds and the peak resident memory in KiB.

   A small C launcher, so that neither figure carries the cost or the memory
   of a larger parent such as an interpreter (a child's peak memory counts
   what it had before it started the program, too).

   Usage: launch COUNT INPUT WORKDIR PROGRAM [ARG...] */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static int runOnce(const char* input, const char* workdir, char** command) {
    const char* program = command[0];
    long long start = nowNs();
    pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 1;
    }
    if (child == 0) {
        int in = open(input, O_RDONLY);
        int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || chdir(workdir) != 0) {
            _exit(127);
        }
        execv(program, command);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s did not exit with status 0\n", program);
        return 1;
    }
    printf("%lld %ld\n", nowNs() - start, usage.ru_maxrss);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: launch COUNT INPUT WORKDIR PROGRAM [ARG...]\n");
        return 2;
    }
    int count = atoi(argv[1]);
    for (int i = 0; i < count; ++i) {
        if (runOnce(argv[2], argv[3], argv + 4) != 0) {
            return 1;
        }
    }
    return 0;
}
