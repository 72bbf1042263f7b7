#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A PulseAudio daemon of the test's own, playing into a null sink behind a socket in a temporary
// folder, so that sound tests run on machines without a sound card or a user's sound server.
class PrivateSoundServer {
  public:
    PrivateSoundServer() { folder_.setAutoRemove(true); }
    ~PrivateSoundServer() { stop(); }
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    QString socketPath() const { return folder_.filePath("native"); }
    QString address() const { return "unix:" + socketPath(); }
    QString failure() const { return failure_; }

    // Starts the daemon and waits until it takes connections; false, with failure() telling why,
    // when it cannot be had.
    bool start() {
        const QString program = QStandardPaths::findExecutable("pulseaudio");
        if (program.isEmpty()) {
            failure_ = "the pulseaudio program is not installed";
            return false;
        }
        if (!folder_.isValid()) {
            failure_ = "no temporary folder";
            return false;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", folder_.filePath("home"));
        environment.insert("PULSE_RUNTIME_PATH", folder_.filePath("runtime"));
        environment.insert("XDG_RUNTIME_DIR", folder_.filePath("runtime"));
        environment.remove("PULSE_SERVER");
        daemon_.setProcessEnvironment(environment);
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        // Without norewinds the null sink of PulseAudio 16 sleeps out its 2-second idle latency
        // before it takes a new stream's first samples; a sound card's sink starts at once.
        daemon_.start(program,
                      {"-n", "--daemonize=no", "--system=false", "--use-pid-file=false",
                       "--exit-idle-time=-1", "--realtime=false", "--high-priority=false",
                       "--log-target=stderr", "-L", "module-null-sink norewinds=1", "-L",
                       "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath()});
        if (!daemon_.waitForStarted()) {
            failure_ = "pulseaudio did not start: " + daemon_.errorString();
            return false;
        }
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (daemon_.state() != QProcess::Running) {
                failure_ =
                    "pulseaudio stopped at start: " + QString::fromLocal8Bit(daemon_.readAll());
                return false;
            }
            if (takesConnections()) {
                return true;
            }
            QThread::msleep(50);
        }
        failure_ =
            "pulseaudio never opened its socket: " + QString::fromLocal8Bit(daemon_.readAll());
        stop();
        return false;
    }

    // Ends the daemon without letting it clean up, as a crash would.
    void kill() {
        daemon_.kill();
        daemon_.waitForFinished();
    }

    // Stops the daemon in its tracks, as a hung server would be: connections are accepted and
    // never answered.
    void freeze() { ::kill(static_cast<pid_t>(daemon_.processId()), SIGSTOP); }
    void thaw() { ::kill(static_cast<pid_t>(daemon_.processId()), SIGCONT); }

    void stop() {
        if (daemon_.state() == QProcess::NotRunning) {
            return;
        }
        thaw();
        daemon_.terminate();
        if (!daemon_.waitForFinished()) {
            kill();
        }
    }

  private:
    bool takesConnections() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected =
            probe >= 0 &&
            ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        if (probe >= 0) {
            ::close(probe);
        }
        return connected;
    }

    QTemporaryDir folder_;
    QProcess daemon_;
    QString failure_;
};
