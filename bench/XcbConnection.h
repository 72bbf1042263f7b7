#pragma once

// What the two X helpers of the side-by-side benchmark share: a connection that closes itself,
// and the monotonic clock they time by.
#include <ctime>
#include <memory>
#include <xcb/xcb.h>

struct Disconnect {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

inline double nowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
