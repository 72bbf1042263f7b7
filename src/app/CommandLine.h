#pragma once

#include <optional>

// The options a desktop program answers from a terminal: --help and --version print to standard
// output; anything else is refused on standard error with the usage, exit code 2. Answered
// before the clock starts, so that none of them opens a window or touches set.DATA, the lock or
// the sound server. Gives the exit code when the command line was answered, nothing for a plain
// start.
std::optional<int> answerCommandLine(int argc, char **argv);

// A plain start with no display to show the clock on ends at once: one line on standard error
// says what is missing, exit code 1. Nothing for a start that has a display.
std::optional<int> refuseStartWithoutDisplay();
