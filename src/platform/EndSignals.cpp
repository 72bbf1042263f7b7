#include "platform/EndSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array endingSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe's end that the handler writes the signal's number into; -1 while no object listens.
volatile sig_atomic_t writeEnd = -1;

void handOver(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe holds enough of them already to end the program.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
    errno = savedErrno;
}

void handleWith(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : endingSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

// Without a pipe, which only a process out of descriptors lacks, the signals keep ending the
// program at once, as they did before it could save.
EndSignals::EndSignals(QObject *parent) : QObject(parent) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd_ = ends[0];
    writeEnd = ends[1];
    auto *notifier = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &EndSignals::readPending);
    handleWith(handOver);
}

EndSignals::~EndSignals() {
    if (readEnd_ < 0)
        return;
    handleWith(SIG_DFL);
    ::close(writeEnd);
    writeEnd = -1;
    ::close(readEnd_);
}

void EndSignals::readPending() {
    unsigned char number = 0;
    while (::read(readEnd_, &number, 1) == 1)
        emit received(number);
}

void endAsBy(int signalNumber) {
    std::signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signalNumber);
    std::_Exit(128 + signalNumber);
}
