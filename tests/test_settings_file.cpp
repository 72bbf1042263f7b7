/*
 * Checks reading and writing of a settings file on a real file system, including the exact error
 * messages and what is left in the folder afterwards. Each test gets a new temporary folder from
 * init and works on set.DATA in it. Small helpers put files there, read them back and list the
 * folder, while others build the expected messages from an errno value. The last test starts the
 * separate settings_saver program, kills it at random moments and looks at what it left.
 */
#include "platform/AppError.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Gives an empty string when the call does not throw, so comparing with an expected message also
// fails if no error came. Exceptions of other types pass through.
QString errorOf(const std::function<void()> &call) {
    try {
        call();
    } catch (const AppError &error) {
        return error.message();
    }
    return {};
}

// The system's part of the messages, in the Japanese that ./test makes sure the system has.
QString systemText(int error) {
    // Built once, on the first call. An error that is not listed gives an empty text, so a new row
    // with another errno needs its text added here.
    static const QHash<int, QString> japanese = {
        {ENOENT, u"そのようなファイルやディレクトリはありません"_qs},
        {EISDIR, u"ディレクトリです"_qs},
        {ENOTDIR, u"ディレクトリではありません"_qs},
        {EFBIG, u"ファイルが大きすぎます"_qs},
        {EACCES, u"許可がありません"_qs},
        {EROFS, u"読み込み専用ファイルシステムです"_qs},
    };
    return japanese.value(error);
}

QString openError(const QString &path, int error) {
    return u"ファイル "_qs + path + u" は開けません。 "_qs + systemText(error) + u" "_qs;
}

// Unlike openError, this puts the path in quotes and has no space at the end; the messages are
// compared character by character.
QString createError(const QString &path, int error) {
    return u"ファイル \""_qs + path + u"\" を作成できません。"_qs + systemText(error);
}

void put(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The marker keeps a missing or unreadable file apart from an empty one, which gives an empty
// array.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Everything in the folder, hidden files included: a failed or finished write leaves nothing
// of its own behind.
QStringList entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Limits the size of any file this process writes, as a full disk would, for as long as it lives.
class FileSizeLimit {
  public:
    // By default SIGXFSZ ends the process, so it is ignored before the limit goes down; a write
    // past the limit then fails with EFBIG instead. Only the soft limit is lowered: the hard one
    // stays, as without privileges it could not be raised again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lifts the limit before the signal gets its old handler back, so there is no moment when a
    // long write could end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would put the old limit back when it ends, while the other object is still meant to
    // hold it down.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void readsTheWholeFile_data();
    void readsTheWholeFile();
    void readErrors_data();
    void readErrors();
    void writesAndReplaces_data();
    void writesAndReplaces();
    void writeKeepsPermissionsOfTheOldFile();
    void writeGivesANewFileTheUsualPermissions();
    void writeFollowsALink();
    void writeErrors_data();
    void writeErrors();
    void failedWriteKeepsTheOldFileWhole();
    void writeRefusedByTheFolderNamesTheCause();
    void writeTakesOverWhatAKilledSaveLeft_data();
    void writeTakesOverWhatAKilledSaveLeft();
    void killedSaveLeavesTheOldOrTheNewFile_data();
    void killedSaveLeavesTheOldOrTheNewFile();

  private:
    // A pointer, so that init can put a new folder in its place; the old one is removed from the
    // disk when it is replaced.
    std::unique_ptr<QTemporaryDir> folder_;
    QString settingsPath_;
};

// Every test starts in a folder of its own.
void TestSettingsFile::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    settingsPath_ = folder_->filePath(u"set.DATA"_qs);
}

void TestSettingsFile::readsTheWholeFile_data() {
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("lines") << QByteArray("1\r\n0\r\n");
    // Takes in the zero byte, both line end characters and the bytes above 127, so any treatment
    // of the contents as text would show.
    QTest::newRow("every byte value") << [] {
        QByteArray all;
        for (int value = 0; value < 256; ++value)
            all.append(char(value));
        return all;
    }();
    QTest::newRow("larger than one read") << QByteArray(100 * 1024, '7');
    // The largest size that is still read; readErrors has the file one byte larger that is
    // refused.
    QTest::newRow("at the size limit") << QByteArray(settingsFileSizeLimit, 'x');
}

void TestSettingsFile::readsTheWholeFile() {
    QFETCH(QByteArray, bytes);
    put(settingsPath_, bytes);
    QCOMPARE(readSettingsFile(settingsPath_), bytes);
}

// The situation names what readErrors sets up, and the error is the errno whose text the message
// must carry.
void TestSettingsFile::readErrors_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("error");

    QTest::newRow("missing file") << u"missing"_qs << ENOENT;
    QTest::newRow("folder in its place") << u"folder"_qs << EISDIR;
    QTest::newRow("file where its folder should be") << u"file as folder"_qs << ENOTDIR;
    QTest::newRow("one byte over the size limit") << u"too large"_qs << EFBIG;
}

void TestSettingsFile::readErrors() {
    QFETCH(QString, situation);
    QFETCH(int, error);

    // "missing" needs no branch below, as the new folder holds no file yet.
    QString path = settingsPath_;
    if (situation == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (situation == u"file as folder") {
        put(settingsPath_, "1");
        // Makes the path set.DATA/set.DATA, where the first part is an ordinary file, which the
        // system answers with ENOTDIR.
        path = settingsPath_ + u"/set.DATA"_qs;
    } else if (situation == u"too large") {
        put(path, QByteArray(settingsFileSizeLimit + 1, 'x'));
    }
    QCOMPARE(errorOf([&] { readSettingsFile(path); }), openError(path, error));
}

void TestSettingsFile::writesAndReplaces_data() {
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no file yet") << QByteArray() << QByteArray("1\r\n0\r\n");
    QTest::newRow("longer file") << QByteArray("1\r\n") << QByteArray("1\r\n0\r\n0\r\n");
    // The old 19 bytes give way to 3; writing over them in place without cutting the file would
    // leave 16 old bytes behind.
    QTest::newRow("shorter file leaves no tail")
        << QByteArray("1\r\n0\r\n0\r\n15793151\r\n") << QByteArray("0\r\n");
    // Writing nothing must leave an empty file, not remove it: a missing one would read back as
    // "<unreadable>".
    QTest::newRow("empty") << QByteArray("1\r\n") << QByteArray();
}

void TestSettingsFile::writesAndReplaces() {
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);

    // An empty old value means that there is no file before the write.
    if (!old.isEmpty())
        put(settingsPath_, old);
    writeSettingsFile(settingsPath_, bytes);
    QCOMPARE(contents(settingsPath_), bytes);
    // Hidden files are listed too, so a helper file left beside set.DATA would fail this.
    QCOMPARE(entries(folder_->path()), QStringList{u"set.DATA"_qs});
}

void TestSettingsFile::writeKeepsPermissionsOfTheOldFile() {
    put(settingsPath_, "old");
    // With a common mask such as 022 a new file would get 0644, so 0600 afterwards shows that the
    // mode was carried over from the old file.
    QVERIFY(::chmod(QFile::encodeName(settingsPath_).constData(), 0600) == 0);
    writeSettingsFile(settingsPath_, "new");
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(settingsPath_).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
}

void TestSettingsFile::writeGivesANewFileTheUsualPermissions() {
    // The mask is fixed for the test, so the result does not depend on the user's own: 0666
    // without the bits of 027 is 0640. It belongs to the whole process and is put back after the
    // write.
    const mode_t savedMask = ::umask(027);
    writeSettingsFile(settingsPath_, "new");
    ::umask(savedMask);
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(settingsPath_).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
}

void TestSettingsFile::writeFollowsALink() {
    const QString target = folder_->filePath(u"kept-elsewhere.DATA"_qs);
    put(target, "old");
    QVERIFY(QFile::link(target, settingsPath_));
    writeSettingsFile(settingsPath_, "new");
    // Replacing the link itself by a new file would pass a check of the contents alone, so the
    // link and its target are both looked at.
    QVERIFY(QFileInfo(settingsPath_).isSymLink());
    QCOMPARE(contents(target), QByteArray("new"));
    QCOMPARE(entries(folder_->path()), (QStringList{u"kept-elsewhere.DATA"_qs, u"set.DATA"_qs}));
}

void TestSettingsFile::writeErrors_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("error");

    QTest::newRow("folder does not exist") << u"no folder"_qs << ENOENT;
    QTest::newRow("file where its folder should be") << u"file as folder"_qs << ENOTDIR;
    QTest::newRow("folder in its place") << u"folder"_qs << EISDIR;
}

void TestSettingsFile::writeErrors() {
    QFETCH(QString, situation);
    QFETCH(int, error);

    QString path = settingsPath_;
    if (situation == u"no folder") {
        path = folder_->filePath(u"gone/set.DATA"_qs);
    } else if (situation == u"file as folder") {
        put(settingsPath_, "1");
        path = settingsPath_ + u"/set.DATA"_qs;
    } else if (situation == u"folder") {
        // Makes set.DATA a folder with another one inside, so the path to be written is a folder
        // that is not empty.
        QVERIFY(QDir().mkpath(settingsPath_ + u"/inside"_qs));
    }
    // Taken after the situation is set up, so the comparison at the end shows only what the failed
    // write changed.
    const QStringList before = entries(folder_->path());
    QCOMPARE(errorOf([&] { writeSettingsFile(path, "1\r\n"); }), createError(path, error));
    QCOMPARE(entries(folder_->path()), before);
}

// A write that stops half-way, as on a full disk, must leave the saved settings as they were.
void TestSettingsFile::failedWriteKeepsTheOldFileWhole() {
    const QByteArray old = "1\r\n0\r\n";
    put(settingsPath_, old);
    QString error;
    {
        // The limit of 10 bytes lets the write of 100 begin but not finish. The inner block lifts
        // it before the checks, as it would hold for every file the process writes, test output
        // included.
        const FileSizeLimit limit(10);
        error = errorOf([&] { writeSettingsFile(settingsPath_, QByteArray(100, '1')); });
    }
    QCOMPARE(error, createError(settingsPath_, EFBIG));
    QCOMPARE(contents(settingsPath_), old);
    QCOMPARE(entries(folder_->path()), QStringList{u"set.DATA"_qs});
}

// sysfs refuses new files even to root, like a folder without write access; a read-only mount of
// it says so instead.
void TestSettingsFile::writeRefusedByTheFolderNamesTheCause() {
    const QString path = u"/sys/set.DATA"_qs;
    const QString error = errorOf([&] { writeSettingsFile(path, "1\r\n"); });
    QVERIFY2(error == createError(path, EACCES) || error == createError(path, EROFS),
             qPrintable(error));
}

void TestSettingsFile::writeTakesOverWhatAKilledSaveLeft_data() {
    QTest::addColumn<bool>("link");

    QTest::newRow("half-written file") << false;
    QTest::newRow("link to another file") << true;
}

void TestSettingsFile::writeTakesOverWhatAKilledSaveLeft() {
    QFETCH(bool, link);

    // This has to be the name under which a save writes its new contents. With any other name the
    // file would stay in the folder and the listing at the end would fail.
    const QString leftBehind = folder_->filePath(u".set.DATA.new"_qs);
    const QString elsewhere = folder_->filePath(u"elsewhere.DATA"_qs);
    put(settingsPath_, "old");
    if (link) {
        put(elsewhere, "kept");
        // A save that opened the left name and wrote through the link would change the other file,
        // whose "kept" is checked below.
        QVERIFY(QFile::link(elsewhere, leftBehind));
    } else {
        put(leftBehind, "1\r\n0\r\n0\r\n1");
    }
    writeSettingsFile(settingsPath_, "new\r\n");
    QCOMPARE(contents(settingsPath_), QByteArray("new\r\n"));
    // The link must not have been moved into place as the settings file either.
    QVERIFY(!QFileInfo(settingsPath_).isSymLink());
    if (link) {
        QCOMPARE(contents(elsewhere), QByteArray("kept"));
        QCOMPARE(entries(folder_->path()), (QStringList{u"elsewhere.DATA"_qs, u"set.DATA"_qs}));
    } else {
        QCOMPARE(entries(folder_->path()), QStringList{u"set.DATA"_qs});
    }
}

// The second number counts killed savers, not rounds: 200 kills with two savers at once make 100
// rounds.
void TestSettingsFile::killedSaveLeavesTheOldOrTheNewFile_data() {
    QTest::addColumn<int>("savers");
    QTest::addColumn<int>("kills");

    QTest::newRow("one clock saving") << 1 << 1000;
    QTest::newRow("two clocks saving at once") << 2 << 200;
}

// A save may be cut short at any moment: the program killed, the machine switched off. Whatever
// the moment, set.DATA is then one of the saves whole, and the saves cut short leave no pile of
// half-written files behind.
void TestSettingsFile::killedSaveLeavesTheOldOrTheNewFile() {
    QFETCH(int, savers);
    QFETCH(int, kills);

    // The literals are broken after the hex escapes because a digit right after one would be read
    // as part of it, as in \x4e5. The two contents differ in length, 59 and 62 bytes, and a mix of
    // both or a cut one equals neither.
    const QByteArray oneSave = "1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n15793151\r\n\r\n12\r\n0\r\n"
                               "2024\x94\x4e"
                               "5\x8c\x8e"
                               "3\x93\xfa\r\nOFF\r\n";
    const QByteArray otherSave = "0\r\n1\r\n1\r\n4\r\n1\r\n-1200\r\n-30\r\n255\r\n\r\n23\r\n"
                                 "59\r\n2031\x94\x4e"
                                 "12\x8c\x8e"
                                 "31\x93\xfa\r\nON\r\n";
    // Hex keeps the bytes that are not ASCII unchanged on the command line.
    const QStringList arguments{settingsPath_, QString::fromLatin1(oneSave.toHex()),
                                QString::fromLatin1(otherSave.toHex())};
    // All rounds work in the same folder, so each starts with whatever the killed savers before it
    // left there.
    for (int kill = 0; kill < kills; kill += savers) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int saver = 0; saver < savers; ++saver) {
            running.push_back(std::make_unique<QProcess>());
            // The neighbouring literals are joined into one, which gives the path in
            // SETTINGS_SAVER the u prefix and the _qs suffix.
            running.back()->start(u"" SETTINGS_SAVER ""_qs, arguments);
        }
        for (const auto &saver : running) {
            // A saver speaks only after its first save is in place, so from here on set.DATA must
            // exist and a missing file counts as a failure.
            QVERIFY2(saver->waitForReadyRead(),
                     qPrintable(saver->errorString() + u' ' + saver->readAllStandardError()));
            QCOMPARE(saver->readAll(), QByteArray("saving\n"));
        }
        // Waits between 0 and 2999 microseconds, so that the kills are spread over different
        // moments of the saves.
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(3000)));
        for (const auto &saver : running) {
            saver->kill();
            QVERIFY(saver->waitForFinished());
            // A saver that had met an error would have ended by itself with a normal exit; this
            // makes sure it was still saving when killed.
            QCOMPARE(saver->exitStatus(), QProcess::CrashExit);
        }

        const QByteArray found = contents(settingsPath_);
        QVERIFY2(
            found == oneSave || found == otherSave,
            qPrintable(u"kill %1 left: "_qs.arg(kill) + QString::fromLatin1(found.toHex(' '))));
        const QStringList left = entries(folder_->path());
        // At most set.DATA and one unfinished file may be there, even with two savers at once and
        // after hundreds of kills.
        QVERIFY2(left.size() <= 2, qPrintable(left.join(u", "_qs)));
    }
}

// Nothing here needs a window, so the tests run with a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
