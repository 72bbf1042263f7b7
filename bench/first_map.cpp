// Start-up time of an X client: from the fork that starts it to its first top-level window being
// mapped. The root window must have no window manager, so that a client's own map request maps
// the window and the root reports it as a MapNotify.
//
//   bench_first_map PROGRAM [ARGUMENTS...]
//
// Prints "pid N" once the client runs and "first_map_ms T" when its first window is mapped, then
// lets go of the display and waits for the client, ending with its exit status.
#include "XcbConnection.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// No window after this long means the client is stuck; the caller gets a clear failure instead of
// a run that never ends.
constexpr int giveUpMilliseconds = 60'000;

// Asks for the root's substructure events and waits for the server's answer, so that no map
// made after this returns can be missed.
bool watchRoot(xcb_connection_t *connection) {
    if (const int failure = xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "bench_first_map: cannot connect to $DISPLAY (xcb error %d)\n",
                     failure);
        return false;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t *error = xcb_request_check(
        connection,
        xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &events));
    if (error != nullptr) {
        std::fprintf(stderr, "bench_first_map: the root window refused its events (X error %d)\n",
                     error->error_code);
        std::free(error);
        return false;
    }
    return true;
}

bool takeQueuedMap(xcb_connection_t *connection) {
    bool mapped = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        mapped = mapped || (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
    }
    return mapped;
}

int exitStatusOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

// Waits on the display and on the child at once: a client that dies before showing a window
// must end the wait too.
bool waitForFirstMap(xcb_connection_t *connection, int childDescriptor) {
    pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                         {childDescriptor, POLLIN, 0}};
    const double giveUpAt = nowMilliseconds() + giveUpMilliseconds;
    while (true) {
        if (takeQueuedMap(connection)) {
            return true;
        }
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "bench_first_map: lost the display\n");
            return false;
        }
        const int left = static_cast<int>(giveUpAt - nowMilliseconds());
        if (left <= 0) {
            std::fprintf(stderr, "bench_first_map: no window mapped in %d ms\n",
                         giveUpMilliseconds);
            return false;
        }
        const int ready = poll(watched, 2, left);
        if (ready < 0 && errno != EINTR) {
            std::perror("bench_first_map: poll");
            return false;
        }
        if (watched[1].revents != 0) {
            std::fprintf(stderr, "bench_first_map: the client ended before mapping a window\n");
            return false;
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    Connection connection(xcb_connect(nullptr, nullptr));
    if (!watchRoot(connection.get())) {
        return 2;
    }

    const double startedAt = nowMilliseconds();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("bench_first_map: fork");
        return 2;
    }
    if (child == 0) {
        close(xcb_get_file_descriptor(connection.get()));
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "bench_first_map: cannot start %s: %s\n", argv[1],
                     std::strerror(errno));
        _exit(127);
    }
    std::printf("pid %d\n", static_cast<int>(child));
    std::fflush(stdout);

    const int childDescriptor = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (childDescriptor < 0) {
        std::perror("bench_first_map: pidfd_open");
        kill(child, SIGTERM);
        return 2;
    }
    if (!waitForFirstMap(connection.get(), childDescriptor)) {
        kill(child, SIGTERM);
        exitStatusOf(child);
        return 1;
    }
    std::printf("first_map_ms %.1f\n", nowMilliseconds() - startedAt);
    std::fflush(stdout);
    // From here on the display would only send this watcher the client's later window changes.
    connection.reset();
    close(childDescriptor);
    return exitStatusOf(child);
}
