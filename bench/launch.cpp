// moxu_bench_launch RSS_FILE PROGRAM [ARGS...]
//
// Runs PROGRAM and writes its peak resident memory (kB) to RSS_FILE. The benchmark starts every
// measured process through this small program because Linux carries the peak resident memory of
// the address space a process had before exec over into its own figure: a child started straight
// from the benchmark (which holds the generated year) would report the benchmark's peak, not its
// own. Started from this process, whose own memory is a few hundred kilobytes, the figure is the
// child's. The exit code is the child's; a child ended by a signal ends this process by the same
// signal, and this process ending kills the child.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: moxu_bench_launch RSS_FILE PROGRAM [ARGS...]\n");
        return 127;
    }
    const pid_t rodzic = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return 127;
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != rodzic)  // the launcher died before the line above took effect
            ::_exit(127);
        ::execv(argv[2], argv + 2);
        std::perror(argv[2]);
        ::_exit(127);
    }
    int status = 0;
    rusage u{};
    pid_t r;
    do {
        r = ::wait4(pid, &status, 0, &u);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
        std::perror("wait4");
        return 127;
    }
    if (FILE* f = std::fopen(argv[1], "w")) {
        std::fprintf(f, "%ld\n", u.ru_maxrss);
        std::fclose(f);
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        ::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
