// Where a run keeps its settings and finds its sounds: decided by the layout beside the program,
// and, when installed, a settings file of each user's own made from the default.
#include "core/settings/SettingsFile.h"
#include "platform/ExecutableFolder.h"
#include "platform/ProgramPlaces.h"
#include "support/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// While it lives, no file of the process may grow beyond a byte: a write past that fails as on a
// full disk, without the signal that would end the process.
class FilesStayTiny {
  public:
    FilesStayTiny() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FilesStayTiny() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    FilesStayTiny(const FilesStayTiny &) = delete;
    FilesStayTiny &operator=(const FilesStayTiny &) = delete;

  private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
};

} // namespace

class TestProgramPlaces : public QObject {
    Q_OBJECT

  private slots:
    // What lies beside the program's folder, and the places that follow from it.
    void layoutBesideTheProgram_data() {
        QTest::addColumn<QStringList>("folders"); // made under the root before asking
        QTest::addColumn<bool>("installed");

        QTest::newRow("the build folder") << QStringList{"usr/bin/oto"} << false;
        QTest::newRow("installed") << QStringList{"usr/share/tekuteku/oto"} << true;
        QTest::newRow("share without sounds")
            << QStringList{"usr/bin/oto", "usr/share/tekuteku"} << false;
        QTest::newRow("another program's share") << QStringList{"usr/share/other/oto"} << false;
        QTest::newRow("both: the installed layout wins")
            << QStringList{"usr/bin/oto", "usr/share/tekuteku/oto"} << true;
    }
    void layoutBesideTheProgram() {
        QFETCH(QStringList, folders);
        QFETCH(bool, installed);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir base(root.path());
        for (const QString &folder : folders) {
            QVERIFY(base.mkpath(folder));
        }
        QVERIFY(base.mkpath("usr/bin"));

        const ProgramPlaces places =
            programPlaces(base.filePath("usr/bin/"), "/home/u/.config", "/home/u/.local/share");
        QCOMPARE(places.installed, installed);
        if (installed) {
            QCOMPARE(places.settingsFile, QStringLiteral("/home/u/.config/tekuteku/set.DATA"));
            QCOMPARE(places.defaultSettingsFile, base.filePath("usr/share/tekuteku/set.DATA"));
            QCOMPARE(places.soundFolders, (QStringList{"/home/u/.local/share/tekuteku/oto",
                                                       base.filePath("usr/share/tekuteku/oto")}));
        } else {
            QCOMPARE(places.settingsFile, base.filePath("usr/bin/set.DATA"));
            QVERIFY(places.defaultSettingsFile.isEmpty());
            QCOMPARE(places.soundFolders, QStringList{base.filePath("usr/bin/oto")});
        }
    }

    void userBaseFolders_data() {
        QTest::addColumn<QByteArray>("configHome"); // "-" for unset
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("data");

        QTest::newRow("unset") << QByteArray("-") << QByteArray("-") << "/home/u/.config"
                               << "/home/u/.local/share";
        QTest::newRow("set") << QByteArray("/x/conf/") << QByteArray("/x/data") << "/x/conf"
                             << "/x/data";
        // A relative path is not a base folder; the defaults stand.
        QTest::newRow("relative") << QByteArray("conf") << QByteArray("") << "/home/u/.config"
                                  << "/home/u/.local/share";
    }
    void userBaseFolders() {
        QFETCH(QByteArray, configHome);
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, config);
        QFETCH(QString, data);
        const auto set = [](const char *name, const QByteArray &value) {
            value == "-" ? qunsetenv(name) : qputenv(name, value);
        };
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", "/home/u");
        set("XDG_CONFIG_HOME", configHome);
        set("XDG_DATA_HOME", dataHome);
        const QString foundConfig = userConfigHome();
        const QString foundData = userDataHome();
        qputenv("HOME", home);
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(foundConfig, config);
        QCOMPARE(foundData, data);
    }

    // The first start of a user copies the default; a file that is there is the user's.
    void userSettingsFromTheDefault_data() {
        QTest::addColumn<QString>("before"); // what is at the user's path: none, file, link
        QTest::addColumn<bool>("defaultThere");
        QTest::addColumn<bool>("copyFails");   // the disk takes no more than a byte of the copy
        QTest::addColumn<QByteArray>("after"); // the content then read at the user's path

        QTest::newRow("first start") << "none" << true << false << QByteArray("default\r\n");
        QTest::newRow("a file of the user's") << "file" << true << false << QByteArray("mine\r\n");
        QTest::newRow("a dangling link of the user's")
            << "link" << true << false << QByteArray("<none>");
        QTest::newRow("no default to copy") << "none" << false << false << QByteArray("<none>");
        QTest::newRow("the copy cannot be written whole")
            << "none" << true << true << QByteArray("<none>");
    }
    void userSettingsFromTheDefault() {
        QFETCH(QString, before);
        QFETCH(bool, defaultThere);
        QFETCH(bool, copyFails);
        QFETCH(QByteArray, after);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir base(root.path());
        QVERIFY(base.mkpath("usr/bin"));
        QVERIFY(base.mkpath("usr/share/tekuteku/oto"));
        if (defaultThere) {
            writeFileBytes(base.filePath("usr/share/tekuteku/set.DATA"), "default\r\n");
        }
        const ProgramPlaces places = programPlaces(
            base.filePath("usr/bin/"), base.filePath("home/.config"), base.filePath("home/data"));
        if (before == "file") {
            QVERIFY(base.mkpath("home/.config/tekuteku"));
            writeFileBytes(places.settingsFile, "mine\r\n");
        } else if (before == "link") {
            QVERIFY(base.mkpath("home/.config/tekuteku"));
            QVERIFY(QFile::link(base.filePath("nowhere"), places.settingsFile));
        }

        if (copyFails) {
            const FilesStayTiny fullDisk;
            placeUserSettings(places);
        } else {
            placeUserSettings(places);
        }

        QCOMPARE(contentOf(places.settingsFile), after);
        QCOMPARE(QFileInfo(places.settingsFile).isSymLink(), before == "link");
        // No half-made copy is left beside it.
        QCOMPARE(QDir(base.filePath("home/.config/tekuteku"))
                     .entryList(QDir::Files | QDir::System | QDir::Hidden)
                     .filter(".new-"),
                 QStringList());
    }

    // The program's folder as the kernel spells it. Qt's file names are UTF-8 on Linux: a folder
    // name in another code page would come out as some other folder's name, or as none, and the
    // settings would go to "/set.DATA".
    void programFolderFromTheFileSystemsBytes_data() {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QString>("folder"); // empty: cannot be named

        QTest::newRow("plain") << QByteArray("/opt/clock/tekuteku") << "/opt/clock/";
        QTest::newRow("Japanese in UTF-8")
            << QStringLiteral("/home/u/てくてくどけい/tekuteku").toUtf8()
            << QStringLiteral("/home/u/てくてくどけい/");
        QTest::newRow("Japanese in Shift_JIS, as unzip leaves it")
            << QByteArray("/home/u/\x82\xc4\x82\xad\x82\xc4\x82\xad\x82\xc7\x82\xaf\x82\xa2/"
                          "tekuteku")
            << QString();
        QTest::newRow("bytes of no code page")
            << QByteArray("/home/u/bad\xff\xfeutf8/tekuteku") << QString();
        QTest::newRow("the replacement letter itself, in UTF-8")
            << QStringLiteral("/home/u/bad\ufffdutf8/tekuteku").toUtf8()
            << QStringLiteral("/home/u/bad\ufffdutf8/");
        QTest::newRow("only the program's own name in another code page")
            << QByteArray("/opt/clock/\x82\xc4") << "/opt/clock/";
        QTest::newRow("at the root") << QByteArray("/tekuteku") << "/";
        QTest::newRow("nothing read") << QByteArray() << QString();
    }
    void programFolderFromTheFileSystemsBytes() {
        QFETCH(QByteArray, program);
        QFETCH(QString, folder);
        QCOMPARE(folderOfExecutable(program), folder);
        if (!folder.isEmpty()) {
            QCOMPARE(QFile::encodeName(folder), program.left(program.lastIndexOf('/') + 1));
        }
    }

    void thisProgramsFolder() {
        QCOMPARE(executableFolder(), QCoreApplication::applicationDirPath() + '/');
        QCOMPARE(executableFilePath(), QCoreApplication::applicationFilePath());
    }

    // A folder whose name Qt cannot spell, as unzip leaves a Japanese archive's, is still the
    // clock's own: set.DATA is read and saved there, and its sounds are found there, through a
    // descriptor on the folder.
    void unspellableFolderIsReachedThroughADescriptor_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("Japanese in Shift_JIS")
            << QByteArray("\x82\xc4\x82\xad\x82\xc4\x82\xad\x82\xc7\x82\xaf\x82\xa2");
        QTest::newRow("bytes of no code page") << QByteArray("bad\xff\xfeutf8");
    }
    void unspellableFolderIsReachedThroughADescriptor() {
        QFETCH(QByteArray, name);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QByteArray folder = QFile::encodeName(root.path()) + '/' + name;
        QVERIFY(folderOfExecutable(folder + "/tekuteku").isEmpty());
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QCOMPARE(::mkdir((folder + "/oto").constData(), 0700), 0);

        const QString reached = folderReachedByDescriptor(folder + '/');
        QVERIFY(reached.startsWith(descriptorFolderPrefix));
        const ProgramPlaces places =
            programPlaces(reached, root.filePath("config"), root.filePath("data"));
        QVERIFY(!places.installed);
        QVERIFY(!places.folderUnnamed);
        QVERIFY(QFileInfo(places.soundFolders.value(0)).isDir());
        writeSettingsFile(places.settingsFile, "0\r\n");
        QCOMPARE(readSettingsFile(places.settingsFile), QByteArray("0\r\n"));

        // The file is in the folder itself, under its own bytes; nothing went elsewhere.
        const int saved = ::open((folder + "/set.DATA").constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(saved >= 0);
        char bytes[8] = {};
        QCOMPARE(::read(saved, bytes, sizeof bytes), ssize_t(3));
        ::close(saved);
        QCOMPARE(QByteArray(bytes), QByteArray("0\r\n"));
        QVERIFY(!QFileInfo::exists(root.filePath("set.DATA")));
        ::unlink((folder + "/set.DATA").constData());
        ::rmdir((folder + "/oto").constData());
        ::rmdir(folder.constData());
    }

    // Nothing beside the program can be reached: the user's own places stand in, as installed,
    // and the first save finds its folder made.
    void unnamedProgramFolderKeepsToTheUsersPlaces() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir base(root.path());
        const ProgramPlaces places =
            programPlaces(QString(), base.filePath("home/.config"), base.filePath("home/data"));
        QVERIFY(places.folderUnnamed);
        QVERIFY(!places.installed);
        QCOMPARE(places.settingsFile, base.filePath("home/.config/tekuteku/set.DATA"));
        QVERIFY(places.defaultSettingsFile.isEmpty());
        QCOMPARE(places.soundFolders, QStringList{base.filePath("home/data/tekuteku/oto")});

        placeUserSettings(places);
        QVERIFY(QFileInfo(base.filePath("home/.config/tekuteku")).isDir());
        QVERIFY(!QFileInfo::exists(places.settingsFile));
    }

    void portableFolderIsLeftAlone() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const ProgramPlaces places = portablePlaces(root.path() + '/');
        placeUserSettings(places);
        QVERIFY(!QFileInfo::exists(places.settingsFile));
    }
};

QTEST_GUILESS_MAIN(TestProgramPlaces)
#include "test_program_places.moc"
