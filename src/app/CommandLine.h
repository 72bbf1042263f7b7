#pragma once

#include <optional>

// What the command line asks: an exit code when it was answered, or how the clock starts.
struct CommandLineAnswer {
    std::optional<int> exitCode;
    // --start: the scene at once, as START shows it, without the settings window first.
    bool startAtOnce = false;
};

// The options a desktop program answers from a terminal: --help and --version print to standard
// output; anything but --start is refused on standard error with the usage, exit code 2.
// Answered before the clock starts, so that none of them opens a window or touches set.DATA, the
// lock or the sound server.
CommandLineAnswer answerCommandLine(int argc, char **argv);

// A plain start with no display to show the clock on ends at once: one line on standard error
// says what is missing, exit code 1. Nothing for a start that has a display.
std::optional<int> refuseStartWithoutDisplay();
