// Counts the visible updates on an X display: how many times its screen content changes over a
// number of seconds.
//
//   bench_damage_count SECONDS
//
// Connects to $DISPLAY and prints "updates N" when the time is up.
//
// How it counts. One damage object on the root window, at report level NonEmpty: the server sends
// one event when the damage goes from empty to not empty, and the counter then empties it again
// (DamageSubtract with no regions), so that the next drawing sends the next event. On an Xvfb
// without a compositor every window draws straight into the screen, and damage on the root window
// reports drawing into any window on it, top-level or child, as its own: one object sees the
// whole display, whichever window the client draws into and however many it makes. (Tested: the
// root's damage counts xclock's readout, which Xt draws into a child of its top-level window.)
//
// One update on the screen may be several drawing requests (a flush of two rectangles is two
// images put, a widget's repaint several fills and texts), and each one that comes after the
// counter's last DamageSubtract reaches the server raises a new event. So events closer than
// `mergeMilliseconds` to the event before them belong to the same update: a client that draws
// once a second gives one update a second however its drawing is split into requests. Two
// clients' updates closer than that would count as one; the benchmark runs each client alone.
//
// The counter's own events and requests cost the X server a little CPU, alike on every display
// it watches; the pointer does not move during a count (Xvfb draws the pointer into the screen).
#include "XcbConnection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <poll.h>
#include <string>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

constexpr double mergeMilliseconds = 8;

// The first event code of the DAMAGE extension, or -1 with a message when the display has none.
int damageEventBase(xcb_connection_t *connection) {
    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(connection, &xcb_damage_id);
    if (extension == nullptr || !extension->present) {
        std::fprintf(stderr, "bench_damage_count: the display has no DAMAGE extension\n");
        return -1;
    }
    // The server answers damage requests only from a client that has told its version.
    std::free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    return extension->first_event;
}

bool watchRoot(xcb_connection_t *connection, xcb_damage_damage_t damage) {
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_generic_error_t *error =
        xcb_request_check(connection, xcb_damage_create_checked(connection, damage, screen->root,
                                                                XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY));
    if (error != nullptr) {
        std::fprintf(stderr, "bench_damage_count: no damage on the root window (X error %d)\n",
                     error->error_code);
        std::free(error);
        return false;
    }
    return true;
}

// Takes the queued events; returns how many of them were damage reports, each of which leaves
// the damage emptied again for the next one.
int takeDamageEvents(xcb_connection_t *connection, int eventBase, xcb_damage_damage_t damage) {
    int reports = 0;
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == eventBase + XCB_DAMAGE_NOTIFY) {
            ++reports;
        }
        std::free(event);
    }
    if (reports > 0) {
        xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
        xcb_flush(connection);
    }
    return reports;
}

} // namespace

int main(int argc, char **argv) {
    const double seconds = argc == 2 ? std::strtod(argv[1], nullptr) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: %s SECONDS\n", argv[0]);
        return 2;
    }
    Connection connection(xcb_connect(nullptr, nullptr));
    if (const int failure = xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "bench_damage_count: cannot connect to $DISPLAY (xcb error %d)\n",
                     failure);
        return 2;
    }
    const int eventBase = damageEventBase(connection.get());
    const xcb_damage_damage_t damage = xcb_generate_id(connection.get());
    if (eventBase < 0 || !watchRoot(connection.get(), damage)) {
        return 2;
    }
    // A new damage object holds the whole root as damaged: that is no update of the clients.
    xcb_damage_subtract(connection.get(), damage, XCB_NONE, XCB_NONE);
    xcb_flush(connection.get());
    takeDamageEvents(connection.get(), eventBase, damage);

    pollfd watched{xcb_get_file_descriptor(connection.get()), POLLIN, 0};
    const double endAt = nowMilliseconds() + seconds * 1e3;
    double lastEventAt = -1e9;
    long updates = 0;
    while (true) {
        const double now = nowMilliseconds();
        if (now >= endAt) {
            break;
        }
        if (takeDamageEvents(connection.get(), eventBase, damage) > 0) {
            if (now - lastEventAt >= mergeMilliseconds) {
                ++updates;
            }
            lastEventAt = now;
        }
        if (xcb_connection_has_error(connection.get())) {
            std::fprintf(stderr, "bench_damage_count: lost the display\n");
            return 1;
        }
        const int ready = poll(&watched, 1, static_cast<int>(endAt - now) + 1);
        if (ready < 0 && errno != EINTR) {
            std::perror("bench_damage_count: poll");
            return 1;
        }
    }
    std::printf("updates %ld\n", updates);
    return 0;
}
