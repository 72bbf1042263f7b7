// Which folder the instance lock and the raise socket may live in: one that no one but us can
// have put there or can write into.

#include "platform/RuntimeFolder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Prepare = std::function<bool(const QString &folder)>;

// mkdir takes the umask away from the mode it is given, so chmod sets the exact bits afterwards.
// With a umask of 022, mkdir alone would turn 0770 into 0750, and the rows about a writable folder
// would test a folder that others cannot write into. It fails if the folder exists already.
bool makeWithMode(const QString &folder, mode_t mode) {
    const QByteArray path = QFile::encodeName(folder);
    return ::mkdir(path.constData(), mode) == 0 && ::chmod(path.constData(), mode) == 0;
}

// The name privateFolderUnder is expected to form from "tikkel_2": the prefix, a dash and the
// effective user id, so "tikkel_2-1000" for user 1000.
QString ownFolderName() {
    return QStringLiteral("tikkel_2-%1").arg(geteuid());
}

// Sets or unsets an environment variable for as long as it lives.
class EnvironmentFor {
  public:
    // The old state is read in the initializer list, before the body changes the variable. The
    // name is kept as a bare pointer, so it must outlive the object, as a string literal does.
    EnvironmentFor(const char *name, const std::optional<QByteArray> &value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    // Runs on each way out of the scope, including the early return of a failed QCOMPARE, so one
    // row's environment does not leak into the next.
    ~EnvironmentFor() {
        if (wasSet_) {
            qputenv(name_, saved_);
        } else {
            qunsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly while the first object still needs
    // its own value in place.
    EnvironmentFor(const EnvironmentFor &) = delete;
    EnvironmentFor &operator=(const EnvironmentFor &) = delete;

  private:
    const char *name_;
    // Tells a variable that was unset from one that was set but empty; saved_ is empty in both
    // cases.
    bool wasSet_;
    QByteArray saved_;
};

// A socket listening at path, as a session bus does.
bool listenAt(const QString &path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // The size must stay below that of sun_path, so that the path still has a terminating zero
    // after it, which the zeroed address provides.
    if (fd < 0 || static_cast<std::size_t>(encoded.size()) >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    // Binding creates the socket file, so the folder around it must exist by now. The descriptor
    // is not closed here: the socket has to outlast this call.
    return ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

} // namespace

// Lets QTest carry the preparing functions in a data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Prepare)

class TestRuntimeFolder : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> base;

  private slots:
    // Runs before each data row, and replacing the pointer deletes the previous folder. Every row
    // thus starts with an empty base, without which makeWithMode would fail on a folder left by
    // the row before.
    void init() {
        base = std::make_unique<QTemporaryDir>();
        QVERIFY(base->isValid());
    }

    // Each row prepares what lies at the expected path before privateFolderUnder looks there, and
    // says whether the result may be used. Being able to read is no ground for refusal, being able
    // to write is: 0755 passes, 0770 and 0777 do not.
    void fallbackFolder_data() {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("not there yet") << Prepare([](const QString &) { return true; }) << true;
        QTest::newRow("ours, private")
            << Prepare([](const QString &folder) { return makeWithMode(folder, S_IRWXU); }) << true;
        QTest::newRow("ours, others may read") << Prepare([](const QString &folder) {
            return makeWithMode(folder, S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH);
        }) << true;
        QTest::newRow("ours, group may write") << Prepare([](const QString &folder) {
            return makeWithMode(folder, S_IRWXU | S_IRWXG);
        }) << false;
        QTest::newRow("ours, open to all") << Prepare([](const QString &folder) {
            return makeWithMode(folder, S_IRWXU | S_IRWXG | S_IRWXO);
        }) << false;
        // The link's target would pass by itself, being ours and 0700, so a check that followed
        // the link would wrongly accept it.
        QTest::newRow("symlink to a private folder of ours") << Prepare([](const QString &folder) {
            const QString real = folder + QStringLiteral("-real");
            return makeWithMode(real, S_IRWXU) && QFile::link(real, folder);
        }) << false;
        QTest::newRow("plain file") << Prepare([](const QString &folder) {
            QFile file(folder);
            return file.open(QIODevice::WriteOnly);
        }) << false;
    }
    void fallbackFolder() {
        QFETCH(Prepare, prepare);
        QFETCH(bool, trusted);
        const QString expected = base->filePath(ownFolderName());
        // A preparation that failed must stop the row here, or a refusal could come from the wrong
        // cause.
        QVERIFY(prepare(expected));

        const std::optional<QString> folder = privateFolderUnder(base->path(), "tikkel_2");

        // This comes before the dereference below, which needs a value.
        QCOMPARE(folder.has_value(), trusted);
        if (trusted) {
            QCOMPARE(*folder, expected);
            QVERIFY(isPrivateFolder(*folder));
        }
    }

    // Nothing lies at the path beforehand, so the mode seen is the one privateFolderUnder gave.
    // The mask 07777 drops the file type but keeps the setuid, setgid and sticky bits, so exactly
    // 0700 passes.
    void madeFolderIsForUsAlone() {
        const std::optional<QString> folder = privateFolderUnder(base->path(), "tikkel_2");
        QVERIFY(folder);
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(*folder).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(S_IRWXU));
    }

    void folderOfAnotherUserIsRefused() {
        const QString folder = base->filePath(ownFolderName());
        // The mode is the accepted one, so that only the owner can be the reason for the refusal.
        QVERIFY(makeWithMode(folder, S_IRWXU));
        if (::chown(QFile::encodeName(folder).constData(), 65534, 65534) != 0) {
            QSKIP("only root can give a folder away");
        }
        QVERIFY(!privateFolderUnder(base->path(), "tikkel_2"));
    }

    void runtimeFolderOfTheSession_data() {
        QTest::addColumn<mode_t>("mode");
        QTest::addColumn<bool>("taken");
        QTest::newRow("private") << mode_t(S_IRWXU) << true;
        QTest::newRow("open to all") << mode_t(S_IRWXU | S_IRWXG | S_IRWXO) << false;
    }
    // A private session folder is taken as it is; one open to all is passed over for the folder
    // under /tmp, "/tmp/tikkel_2-1000" for user 1000.
    void runtimeFolderOfTheSession() {
        QFETCH(mode_t, mode);
        QFETCH(bool, taken);
        const QString sessionFolder = base->filePath("session");
        QVERIFY(makeWithMode(sessionFolder, mode));
        const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sessionFolder));

        const std::optional<QString> folder = privateRuntimeFolder();

        // The variable is put back before the checks, since a failing QVERIFY or QCOMPARE returns
        // at once and would leave it changed for later tests.
        if (wasSet) {
            qputenv("XDG_RUNTIME_DIR", saved);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        QVERIFY(folder);
        QCOMPARE(*folder, taken ? sessionFolder : QStringLiteral("/tmp/") + ownFolderName());
    }

    // Qt takes the clock's folder as its runtime folder; the D-Bus library keeps to the user's
    // session bus where there is one and otherwise finds none, rather than starting its own.
    void runtimeFolderSharedWithQtAndTheBusLibrary_data() {
        QTest::addColumn<QString>("sessionFolder"); // XDG_RUNTIME_DIR: none, private, bus
        QTest::addColumn<QString>("busAddress");    // DBUS_SESSION_BUS_ADDRESS, when set
        QTest::addColumn<QString>("expectedBus");   // the address then set, FOLDER and SESSION
        // FOLDER and SESSION stand for paths that are not known yet: init makes a new base for
        // each row, after this function has run.
        QTest::newRow("no session folder, no bus") << "none"
                                                   << ""
                                                   << "unix:path=FOLDER/bus";
        QTest::newRow("a session folder without a bus") << "private"
                                                        << ""
                                                        << "unix:path=FOLDER/bus";
        QTest::newRow("the user's bus in the session folder") << "bus"
                                                              << ""
                                                              << "unix:path=SESSION/bus";
        QTest::newRow("a bus named") << "none"
                                     << "unix:path=/run/bus"
                                     << "unix:path=/run/bus";
    }
    void runtimeFolderSharedWithQtAndTheBusLibrary() {
        QFETCH(QString, sessionFolder);
        QFETCH(QString, busAddress);
        QFETCH(QString, expectedBus);
        // The space here and the apostrophe in the other folder's name make sure that the bus
        // address is escaped.
        const QString session = base->filePath("session folder");
        if (sessionFolder != "none") {
            QVERIFY(makeWithMode(session, S_IRWXU));
        }
        if (sessionFolder == "bus") {
            QVERIFY(listenAt(session + "/bus"));
        }
        const QString folder = base->filePath("clock's");
        QVERIFY(makeWithMode(folder, S_IRWXU));
        // Both guards must exist before shareRuntimeFolder runs, as they set up what it finds and
        // undo what it changes.
        const EnvironmentFor runtime(
            "XDG_RUNTIME_DIR",
            sessionFolder == "none" ? std::nullopt : std::optional(QFile::encodeName(session)));
        const EnvironmentFor bus("DBUS_SESSION_BUS_ADDRESS",
                                 busAddress.isEmpty() ? std::nullopt
                                                      : std::optional(busAddress.toUtf8()));

        shareRuntimeFolder(folder);

        // Slashes are left out of the percent-encoding, so "clock's" becomes "clock%27s" and
        // "session folder" becomes "session%20folder", while the path keeps its separators.
        const QByteArray escape = "/";
        expectedBus.replace("FOLDER", QFile::encodeName(folder).toPercentEncoding(escape));
        expectedBus.replace("SESSION", QFile::encodeName(session).toPercentEncoding(escape));
        QCOMPARE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), expectedBus);
        // Qt warns when it finds the runtime folder unset or unfit and may then fall back to
        // another, so from here on any warning fails the row.
        QTest::failOnWarning(QRegularExpression(".*"));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), folder);
    }
};

QTEST_GUILESS_MAIN(TestRuntimeFolder)
#include "test_runtime_folder.moc"
