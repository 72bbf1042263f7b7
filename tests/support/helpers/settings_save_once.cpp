// Saves a settings file once, in a process narrowed the way a test asks: run by another user, with
// a limit on the size of any file it writes (as a full disk), or on a disk whose flush to the
// platter fails. None of these can be undone within a process, hence a process of their own. The
// contents come in hex, as no code page may touch them on the way. Prints the error a save raises
// on stdout; exits 0 when saved, 1 when the save raised an error, 3 when the narrowing failed.
#include "core/AppError.h"
#include "core/settings/SettingsFile.h"

#include <QFile>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int narrowingFailed = 3;
bool switchedUser = false;

[[noreturn]] void fail(const char *step) {
    std::fprintf(stderr, "%s: %s\n", step, std::strerror(errno));
    std::exit(narrowingFailed);
}

void runAs(uid_t user) {
    if (::setgroups(0, nullptr) != 0)
        fail("setgroups");
    if (::setgid(user) != 0)
        fail("setgid");
    if (::setuid(user) != 0)
        fail("setuid");
    switchedUser = true;
}

// A process that has switched to another user is no longer dumpable, and a leak checker's exit
// handler cannot stop its threads: it would end the process with a status of its own and lose what
// stdout still buffers. The report is flushed first, and such a process leaves without the exit
// handlers.
int leave(int status) {
    std::fflush(stdout);
    if (switchedUser)
        std::_Exit(status);
    return status;
}

void limitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        fail("setrlimit");
}

// The kernel answers every flush to the disk with an input/output error, as a failing disk does.
void failEveryFlush() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fdatasync, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        fail("no new privileges");
    if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        fail("seccomp");
}

} // namespace

int main(int argc, char **argv) {
    int argument = 1;
    for (; argument + 2 < argc; ++argument) {
        if (std::strcmp(argv[argument], "--user") == 0)
            runAs(static_cast<uid_t>(std::strtoul(argv[++argument], nullptr, 10)));
        else if (std::strcmp(argv[argument], "--size-limit") == 0)
            limitFileSize(std::strtoull(argv[++argument], nullptr, 10));
        else if (std::strcmp(argv[argument], "--flush-fails") == 0)
            failEveryFlush();
        else
            break;
    }
    if (argc - argument != 2) {
        std::fputs("usage: settings_save_once [--user UID] [--size-limit BYTES] [--flush-fails] "
                   "FILE HEX-CONTENTS\n",
                   stderr);
        return 2;
    }
    try {
        writeSettingsFile(QFile::decodeName(argv[argument]),
                          QByteArray::fromHex(argv[argument + 1]));
        return leave(0);
    } catch (const AppError &error) {
        std::fputs(error.what(), stdout);
        return leave(1);
    }
}
