// Stands in for a running clock in the single-instance tests: runs the start-up's single-instance
// test in the runtime folder it is given, says on standard output whether it serves raise
// requests, prints "raise" for each request it hears and "notice" should it ever be told to show
// the double-start notice, and runs until it is killed.

#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void say(const char *line) {
    std::puts(line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: instance_holder RUNTIME_FOLDER\n");
        return 2;
    }
    const SingleInstance instance = checkSingleInstance(
        QString::fromLocal8Bit(argv[1]), [](const QString &, const QString &) { say("notice"); },
        [] { say("raise"); });
    say(instance.raiseRequests ? "serving" : "not serving");
    return app.exec();
}
