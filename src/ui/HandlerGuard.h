#pragma once

#include <QString>
#include <functional>

// Every entry from Qt into our code (a connected slot, an event override, a timer) runs its
// handler through this guard: connections through guarded(), event handlers through the base of
// our widgets (GuardedWidget.h). Debian's Qt Gui and Widgets libraries are built without exception
// support, so an error must never unwind through their frames: it ends our handler and every
// handler of ours that it called, and stops here, in our own frame.

using ErrorReporter = std::function<void(const QString &message)>;

// Who shows a caught error: the standard error box, unless a test listens instead.
void setErrorReporter(ErrorReporter reporter);

enum class OnError {
    Report,  // show the message; the program goes on
    Swallow, // end the handler without a word; the next run goes on as usual
    Print,   // write the message to standard error: the program is ending, and nobody may be there
             // to close a box
};

// Runs the handler; returns false when an error ended it.
bool runGuarded(const std::function<void()> &handler, OnError onError = OnError::Report);

// The handler as a slot for connect(), running under the guard; Args are the signal's arguments
// that it takes.
template <typename... Args, typename Handler>
auto guarded(Handler handler, OnError onError = OnError::Report) {
    return [handler = std::move(handler), onError](Args... args) {
        runGuarded([&] { handler(args...); }, onError);
    };
}
