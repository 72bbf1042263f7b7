/*
 * Checks how settings files are read and written by calling `readSettingsFile` and
 * `writeSettingsFile` on real files, then comparing contents, permissions, folder listings and
 * complete error messages. Each data row starts in a fresh temporary folder, with `settingsPath_`
 * naming a file in it that does not exist yet. Cases that need another user, a size limit, a
 * failing flush or a changed environment run the save in a child process, whose output carries the
 * error text back. Other cases kill savers at random moments or hold a lock on the folder while a
 * save runs. The cases that act as another user are skipped unless the tests run as root.
 */
#include "core/AppError.h"
#include "core/settings/SettingsFile.h"
#include "support/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// An empty result stands for a call that threw nothing. An exception of another type passes
// through and fails the test instead of being taken for a message.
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
    // An errno missing from this table yields a null string, so the expected message would lack
    // its cause. A row that expects a new errno needs an entry here first.
    static const QHash<int, QString> japanese = {
        {ENOENT, u"そのようなファイルやディレクトリはありません"_s},
        {EISDIR, u"ディレクトリです"_s},
        {ENOTDIR, u"ディレクトリではありません"_s},
        {EFBIG, u"ファイルが大きすぎます"_s},
        {EACCES, u"許可がありません"_s},
        {EROFS, u"読み込み専用ファイルシステムです"_s},
        {EIO, u"入力/出力エラーです"_s},
    };
    return japanese.value(error);
}

// The comparison covers the whole message, so the spacing matters, the space at the end included.
// `createError` differs: it puts the path in quotes and ends without a space.
QString openError(const QString &path, int error) {
    return u"ファイル "_s + path + u" は開けません。 "_s + systemText(error) + u" "_s;
}

QString createError(const QString &path, int error) {
    return u"ファイル \""_s + path + u"\" を作成できません。"_s + systemText(error);
}

// The marker keeps a file that cannot be opened apart from an empty one, which would otherwise
// both come back as no bytes.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Everything in the folder, hidden files included: a failed or finished write leaves nothing
// of its own behind.
QStringList entries(const QString &folder) {
    // `QDir::System` brings in links whose target is gone, which the dangling link case needs. The
    // list comes sorted by name, so tests can compare it with a literal list in that order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// `lstat` looks at a link itself, not at its target, so callers pass the path of the real file.
// The result 0 on failure matches none of the modes the tests expect. The mask keeps the sticky
// and set-id bits along with the usual nine.
mode_t permissionsOf(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The same number before and after a save shows that the file was not swapped for a new one, which
// contents alone could not tell. A failed `lstat` gives 0.
ino_t inodeOf(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Unlike a mode given when a file is created, one set by `chmod` is not reduced by the umask, so
// the tests get exactly the mode they ask for.
bool setPermissions(const QString &path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A user other than the test's, who owns nothing here.
const QStringList asAnotherUser{u"--user"_s, u"65534"_s};

// Saves once in a process of its own, narrowed as asked (see settings_save_once), and returns the
// error that the save raised, empty when it saved.
QString errorOfNarrowedSave(
    const QStringList &narrowing, const QString &path, const QByteArray &bytes,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess save;
    save.setProcessEnvironment(environment);
    // The empty literals around the macro turn its plain string into a UTF-16 one for `_s`. The
    // bytes travel as hex because an argument cannot hold a zero byte and would be changed by text
    // encoding; for example "1\r\n" goes as 310d0a.
    save.start(u"" SETTINGS_SAVE_ONCE ""_s,
               narrowing + QStringList{path, QString::fromLatin1(bytes.toHex())});
    // Exit codes 0 and 1 both count as a save that ran, and its output then tells success from
    // failure. A process that does not start, crashes, ends with a higher code or takes over ten
    // seconds gives the bracketed text, which equals neither an expected error nor the empty
    // string of a success.
    if (!save.waitForFinished(10000) || save.exitStatus() != QProcess::NormalExit ||
        save.exitCode() > 1) {
        return u"<the save did not run: "_s + save.errorString() + u' ' +
               QString::fromLocal8Bit(save.readAllStandardError()) + u'>';
    }
    return QString::fromUtf8(save.readAllStandardOutput());
}

// The folder of a clock that someone else installed: the other user may look into it but, unless
// its mode says otherwise, not write it. The folders above it let that user through.
QString foreignFolder(const QTemporaryDir &root, mode_t mode) {
    const QString folder = root.filePath(u"clock"_s);
    // `QTemporaryDir` makes its folder with access for the owner alone, so it must be opened to
    // 0755 or the other user could not reach the folder inside. A failing step gives a null
    // string, which callers check before going on.
    const bool made =
        QDir().mkdir(folder) && setPermissions(root.path(), 0755) && setPermissions(folder, mode);
    return made ? folder : QString();
}

// Another process holding an exclusive lock on a file or folder, as `flock -x` does, run by the
// given user (the test's own for 0) until it is ended.
class LockHolder {
  public:
    // Returns once the child has reported its lock, has ended, or ten seconds have passed, so a
    // caller can check `holding()` at once. The path is encoded before the fork because allocating
    // memory in the child of a threaded process could deadlock.
    LockHolder(const QString &path, uid_t user) {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        // The child gives up its groups first and its user id last, since without root's rights it
        // could no longer change the groups.
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only calls that are safe in the child of a process with threads.
            if (user != 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0))
                ::_exit(1);
            // Read access is enough for an exclusive `flock`, so a user who may not write the
            // folder can still lock it.
            const int held = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (held < 0 || ::flock(held, LOCK_EX) != 0)
                ::_exit(1);
            // The byte is sent only after the lock is held. If an earlier step fails, the child
            // exits without writing and the parent finds the pipe closed.
            if (::write(ready[1], "1", 1) != 1)
                ::_exit(1);
            // The lock lasts as long as its descriptor is open, so the child sleeps until the
            // destructor kills it.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // The parent has closed its own writing end, so a child that dies early wakes `poll` by
        // hanging up. `poll` then also returns 1, and only the byte that `read` gets tells a held
        // lock from a dead child.
        pollfd answer{ready[0], POLLIN, 0};
        char byte = 0;
        holding_ = pid_ > 0 && ::poll(&answer, 1, 10000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    // Killing the child releases the lock, and waiting for it makes sure that it is gone and
    // leaves no zombie.
    ~LockHolder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would kill and wait for the same process a second time, when its id might already
    // belong to another.
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool holding() const { return holding_; }

  private:
    // Stays -1 when the pipe or the fork fails. The destructor must test for a positive value,
    // because `kill` with -1 signals every process that the caller is allowed to signal.
    pid_t pid_ = -1;
    bool holding_ = false;
};

} // namespace

// Qt Test runs the slots in the order declared here. A slot ending in `_data` fills the table for
// the slot of the same name, which then runs once for each row, with `init` before every run.
class TestSettingsFile : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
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
    void failedSaveKeepsTheOldFileWhole_data();
    void failedSaveKeepsTheOldFileWhole();
    void writesInPlaceWhereOnlyTheFileIsWritable_data();
    void writesInPlaceWhereOnlyTheFileIsWritable();
    void failedWriteInPlaceNamesTheCause_data();
    void failedWriteInPlaceNamesTheCause();
    void writeRefusedByTheFolderNamesTheCause();
    void fileTheUserMayNotWriteStaysAsItIs_data();
    void fileTheUserMayNotWriteStaysAsItIs();
    void writeTakesOverWhatAKilledSaveLeft_data();
    void writeTakesOverWhatAKilledSaveLeft();
    void killedSaveLeavesTheOldOrTheNewFile_data();
    void killedSaveLeavesTheOldOrTheNewFile();
    void anotherOnesLockHoldsNoSaveUp_data();
    void anotherOnesLockHoldsNoSaveUp();

  private:
    QTemporaryDir runtimeFolder_;
    // Replaced by `init` before each run, which removes the previous folder with all that is in
    // it.
    std::unique_ptr<QTemporaryDir> folder_;
    QString settingsPath_;
};

// The saves here, and those of the processes the tests start, have a private runtime folder of
// their own, as the program's start gives them one.
void TestSettingsFile::initTestCase() {
    QVERIFY(runtimeFolder_.isValid());
    // Set before any test runs, so that child processes inherit it. The default argument of
    // `errorOfNarrowedSave` is evaluated at each call and therefore sees it as well.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder_.path()));
}

// Every test starts in a folder of its own.
void TestSettingsFile::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    settingsPath_ = folder_->filePath(u"set.DATA"_s);
}

void TestSettingsFile::readsTheWholeFile_data() {
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("lines") << QByteArray("1\r\n0\r\n");
    // Zero bytes, line ends and bytes above 127 are all among them, so text conversion or stopping
    // at a zero byte would change the result.
    QTest::newRow("every byte value") << [] {
        QByteArray all;
        for (int value = 0; value < 256; ++value)
            all.append(char(value));
        return all;
    }();
    QTest::newRow("larger than one read") << QByteArray(100 * 1024, '7');
    // The largest size that must still be accepted. Its counterpart in `readErrors_data` is one
    // byte larger and must fail with EFBIG.
    QTest::newRow("at the size limit") << QByteArray(settingsFileSizeLimit, 'x');
}

void TestSettingsFile::readsTheWholeFile() {
    QFETCH(QByteArray, bytes);
    writeFileBytes(settingsPath_, bytes);
    QCOMPARE(readSettingsFile(settingsPath_), bytes);
}

void TestSettingsFile::readErrors_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("error");

    QTest::newRow("missing file") << u"missing"_s << ENOENT;
    QTest::newRow("folder in its place") << u"folder"_s << EISDIR;
    QTest::newRow("file where its folder should be") << u"file as folder"_s << ENOTDIR;
    QTest::newRow("one byte over the size limit") << u"too large"_s << EFBIG;
}

void TestSettingsFile::readErrors() {
    QFETCH(QString, situation);
    QFETCH(int, error);

    // The situation "missing" matches no branch below, so the path stays as `init` left it, with
    // nothing there.
    QString path = settingsPath_;
    if (situation == u"folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (situation == u"file as folder") {
        writeFileBytes(settingsPath_, "1");
        // The path now runs through a regular file, which the system answers with ENOTDIR, not
        // ENOENT.
        path = settingsPath_ + u"/set.DATA"_s;
    } else if (situation == u"too large") {
        writeFileBytes(path, QByteArray(settingsFileSizeLimit + 1, 'x'));
    }
    QCOMPARE(errorOf([&] { readSettingsFile(path); }), openError(path, error));
}

void TestSettingsFile::writesAndReplaces_data() {
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");

    // Empty old bytes mean that no file is created beforehand, not that an empty one is there.
    QTest::newRow("no file yet") << QByteArray() << QByteArray("1\r\n0\r\n");
    QTest::newRow("longer file") << QByteArray("1\r\n") << QByteArray("1\r\n0\r\n0\r\n");
    QTest::newRow("shorter file leaves no tail")
        << QByteArray("1\r\n0\r\n0\r\n15793151\r\n") << QByteArray("0\r\n");
    QTest::newRow("empty") << QByteArray("1\r\n") << QByteArray();
}

void TestSettingsFile::writesAndReplaces() {
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);

    // A reader that opened the old file goes on reading it whole: the new file takes its place
    // instead of overwriting it.
    QFile reader(settingsPath_);
    if (!old.isEmpty()) {
        writeFileBytes(settingsPath_, old);
        QVERIFY(reader.open(QIODevice::ReadOnly));
    }
    // The reader was opened before the save, so its descriptor stays with the old file even after
    // the name points to a new one. Had the save truncated and rewritten that file, the reader
    // would get the new bytes.
    writeSettingsFile(settingsPath_, bytes);
    QCOMPARE(contents(settingsPath_), bytes);
    QCOMPARE(entries(folder_->path()), QStringList{u"set.DATA"_s});
    if (reader.isOpen())
        QCOMPARE(reader.readAll(), old);
}

void TestSettingsFile::writeKeepsPermissionsOfTheOldFile() {
    writeFileBytes(settingsPath_, "old");
    QVERIFY(::chmod(QFile::encodeName(settingsPath_).constData(), 0600) == 0);
    writeSettingsFile(settingsPath_, "new");
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(settingsPath_).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0600));
}

void TestSettingsFile::writeGivesANewFileTheUsualPermissions() {
    // A new file is expected with 0666 less the mask: 0666 without 027 is 0640. The mask belongs
    // to the whole process, so it is put back before the checks, as a failed check returns from
    // the test at once.
    const mode_t savedMask = ::umask(027);
    writeSettingsFile(settingsPath_, "new");
    ::umask(savedMask);
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(settingsPath_).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
}

void TestSettingsFile::writeFollowsALink() {
    const QString target = folder_->filePath(u"kept-elsewhere.DATA"_s);
    writeFileBytes(target, "old");
    QVERIFY(QFile::link(target, settingsPath_));
    writeSettingsFile(settingsPath_, "new");
    // Replacing the link by a plain file would also make `settingsPath_` read "new", so the link
    // itself and the target are both checked.
    QVERIFY(QFileInfo(settingsPath_).isSymLink());
    QCOMPARE(contents(target), QByteArray("new"));
    QCOMPARE(entries(folder_->path()), (QStringList{u"kept-elsewhere.DATA"_s, u"set.DATA"_s}));
}

void TestSettingsFile::writeErrors_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("error");

    QTest::newRow("folder does not exist") << u"no folder"_s << ENOENT;
    QTest::newRow("file where its folder should be") << u"file as folder"_s << ENOTDIR;
    QTest::newRow("folder in its place") << u"folder"_s << EISDIR;
}

void TestSettingsFile::writeErrors() {
    QFETCH(QString, situation);
    QFETCH(int, error);

    QString path = settingsPath_;
    if (situation == u"no folder") {
        // The folder "gone" is never made, so the save must fail without creating it; the
        // comparison of the listings would show it.
        path = folder_->filePath(u"gone/set.DATA"_s);
    } else if (situation == u"file as folder") {
        writeFileBytes(settingsPath_, "1");
        path = settingsPath_ + u"/set.DATA"_s;
    } else if (situation == u"folder") {
        QVERIFY(QDir().mkpath(settingsPath_ + u"/inside"_s));
    }
    // Taken after the setup, so that the comparison shows only what the failed save added or
    // removed.
    const QStringList before = entries(folder_->path());
    QCOMPARE(errorOf([&] { writeSettingsFile(path, "1\r\n"); }), createError(path, error));
    QCOMPARE(entries(folder_->path()), before);
}

void TestSettingsFile::failedSaveKeepsTheOldFileWhole_data() {
    QTest::addColumn<QStringList>("narrowing");
    QTest::addColumn<int>("error");

    // The limit of 10 lies below the 100 bytes that the test saves, so the write fails after a
    // part has gone through.
    QTest::newRow("write cut short, as on a full disk")
        << QStringList{u"--size-limit"_s, u"10"_s} << EFBIG;
    QTest::newRow("flush to the disk fails") << QStringList{u"--flush-fails"_s} << EIO;
}

// A save that fails half-way, in a folder where it could have replaced the file, must leave the
// saved settings as they were.
void TestSettingsFile::failedSaveKeepsTheOldFileWhole() {
    QFETCH(QStringList, narrowing);
    QFETCH(int, error);

    const QByteArray old = "1\r\n0\r\n";
    writeFileBytes(settingsPath_, old);
    QCOMPARE(errorOfNarrowedSave(narrowing, settingsPath_, QByteArray(100, '1')),
             createError(settingsPath_, error));
    QCOMPARE(contents(settingsPath_), old);
    QCOMPARE(entries(folder_->path()), QStringList{u"set.DATA"_s});
}

void TestSettingsFile::writesInPlaceWhereOnlyTheFileIsWritable_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("longer contents")
        << u"folder"_s << QByteArray("1\r\n") << QByteArray("1\r\n0\r\n0\r\n");
    QTest::newRow("shorter contents leave no tail")
        << u"folder"_s << QByteArray("1\r\n0\r\n0\r\n15793151\r\n") << QByteArray("0\r\n");
    QTest::newRow("every byte value") << u"folder"_s << QByteArray("1\r\n") << [] {
        QByteArray all;
        for (int value = 0; value < 256; ++value)
            all.append(char(value));
        return all;
    }();
    QTest::newRow("through a link") << u"link"_s << QByteArray("1\r\n") << QByteArray("0\r\n");
    // Such a folder lets the other user put a new file in but not take another's file's place.
    QTest::newRow("shared folder")
        << u"sticky folder"_s << QByteArray("1\r\n") << QByteArray("0\r\n");
}

// A clock installed by someone else, whose set.DATA was made writable for everyone: the user saves
// into the file itself, and it keeps its owner and permissions.
void TestSettingsFile::writesInPlaceWhereOnlyTheFileIsWritable() {
    QFETCH(QString, situation);
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);

    if (::geteuid() != 0)
        QSKIP("Only root can set up a folder of another user and save as a user who may not write "
              "it.");
    const QString folder = foreignFolder(*folder_, situation == u"sticky folder" ? 01777 : 0755);
    QVERIFY(!folder.isEmpty());
    const QString path = folder + u"/set.DATA"_s;
    // `path` is what the save is given and `file` is where the bytes must end up. They differ only
    // in the link case.
    const QString file = situation == u"link" ? folder + u"/kept.DATA"_s : path;
    writeFileBytes(file, old);
    QVERIFY(setPermissions(file, 0666));
    if (situation == u"link")
        QVERIFY(QFile::link(file, path));
    const QStringList before = entries(folder);

    QCOMPARE(errorOfNarrowedSave(asAnotherUser, path, bytes), QString());
    QCOMPARE(contents(file), bytes);
    QCOMPARE(entries(folder), before);
    // The tests run as root here and the save as user 65534. A file put in place of the old one
    // would belong to 65534, so the unchanged owner shows that the save wrote into the existing
    // file.
    QCOMPARE(QFileInfo(file).ownerId(), ::geteuid());
    QCOMPARE(permissionsOf(file), mode_t(0666));
}

void TestSettingsFile::failedWriteInPlaceNamesTheCause_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("narrowing");
    QTest::addColumn<int>("error");
    // An empty value means that contents are not compared, since in those rows there is no
    // readable file at the path.
    QTest::addColumn<QByteArray>("left");

    const QByteArray old = "1\r\n0\r\n";
    QTest::newRow("file not writable either")
        << u"read-only file"_s << QStringList() << EACCES << old;
    QTest::newRow("no file yet") << u"no file"_s << QStringList() << EACCES << QByteArray();
    QTest::newRow("link to no file")
        << u"dangling link"_s << QStringList() << EACCES << QByteArray();
    // `writeErrors_data` expects EISDIR for a folder in the file's place. Here the surrounding
    // folder also refuses the user's writes, and the expected cause is EACCES.
    QTest::newRow("folder in its place") << u"folder"_s << QStringList() << EACCES << QByteArray();
    // Written in place, the file cannot stay whole; it shows what came through.
    QTest::newRow("write cut short, as on a full disk")
        << u"writable file"_s << QStringList{u"--size-limit"_s, u"4"_s} << EFBIG
        << QByteArray("0\r\n1");
    // The failure comes after the writing, so all nine new bytes are already in the file although
    // the save reports an error.
    QTest::newRow("flush to the disk fails")
        << u"writable file"_s << QStringList{u"--flush-fails"_s} << EIO
        << QByteArray("0\r\n1\r\n1\r\n");
}

void TestSettingsFile::failedWriteInPlaceNamesTheCause() {
    QFETCH(QString, situation);
    QFETCH(QStringList, narrowing);
    QFETCH(int, error);
    QFETCH(QByteArray, left);

    if (::geteuid() != 0)
        QSKIP("Only root can set up a folder of another user and save as a user who may not write "
              "it.");
    const QString folder = foreignFolder(*folder_, 0755);
    QVERIFY(!folder.isEmpty());
    const QString path = folder + u"/set.DATA"_s;
    if (situation == u"read-only file" || situation == u"writable file") {
        writeFileBytes(path, "1\r\n0\r\n");
        // The file belongs to root, so 0644 lets the other user read but not write it, while 0666
        // allows both.
        QVERIFY(setPermissions(path, situation == u"writable file" ? 0666 : 0644));
    } else if (situation == u"dangling link") {
        QVERIFY(QFile::link(folder + u"/gone.DATA"_s, path));
    } else if (situation == u"folder") {
        QVERIFY(QDir().mkdir(path));
    }
    const QStringList before = entries(folder);

    // With the limit of 4, only "0", "\r", "\n" and "1" of the nine new bytes get through. The old
    // file held six bytes, so the expected four also show that nothing of its tail remains.
    QCOMPARE(errorOfNarrowedSave(asAnotherUser + narrowing, path, "0\r\n1\r\n1\r\n"),
             createError(path, error));
    QCOMPARE(entries(folder), before);
    if (!left.isEmpty())
        QCOMPARE(contents(path), left);
}

void TestSettingsFile::fileTheUserMayNotWriteStaysAsItIs_data() {
    QTest::addColumn<QString>("situation");

    QTest::newRow("the user's own file made read-only") << u"own file"_s;
    QTest::newRow("another's file in a folder open to all") << u"another's file"_s;
    QTest::newRow("through a link to a read-only file") << u"link"_s;
}

// The folder would let the user replace the file, but the file itself says no: the save fails
// with the usual cause, and the file keeps its contents, its inode and its permissions.
void TestSettingsFile::fileTheUserMayNotWriteStaysAsItIs() {
    QFETCH(QString, situation);

    if (::geteuid() != 0)
        QSKIP("Only root can set up files of another user and save as that user.");
    // Without the sticky bit, 0777 lets any user rename a new file over another's. Only the file's
    // own mode stands against the save here.
    const QString folder = foreignFolder(*folder_, 0777);
    QVERIFY(!folder.isEmpty());
    const QString path = folder + u"/set.DATA"_s;
    const QString file = situation == u"link" ? folder + u"/kept.DATA"_s : path;
    const QByteArray old = "1\r\n0\r\n";
    writeFileBytes(file, old);
    QVERIFY(setPermissions(file, 0444));
    // Mode 0444 refuses writing even to the owner, unless that is root, so owning the file does
    // not help user 65534.
    if (situation == u"own file")
        QVERIFY(::chown(QFile::encodeName(file).constData(), 65534, 65534) == 0);
    if (situation == u"link")
        QVERIFY(QFile::link(file, path));
    const QStringList before = entries(folder);
    const ino_t inode = inodeOf(file);

    QCOMPARE(errorOfNarrowedSave(asAnotherUser, path, "0\r\n1\r\n1\r\n"),
             createError(path, EACCES));
    QCOMPARE(contents(file), old);
    QCOMPARE(inodeOf(file), inode);
    QCOMPARE(permissionsOf(file), mode_t(0444));
    QCOMPARE(entries(folder), before);
}

// sysfs refuses new files even to root, like a folder without write access; a read-only mount of
// it says so instead.
void TestSettingsFile::writeRefusedByTheFolderNamesTheCause() {
    const QString path = u"/sys/set.DATA"_s;
    const QString error = errorOf([&] { writeSettingsFile(path, "1\r\n"); });
    // Which of the two causes appears depends on how sysfs is mounted, so either is accepted, and
    // the message received is printed if it is neither.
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

    // The name must be the one that a save gives its unfinished file. If that name changes, the
    // file made here stays behind and the check of the listing fails.
    const QString leftBehind = folder_->filePath(u".set.DATA.new"_s);
    const QString elsewhere = folder_->filePath(u"elsewhere.DATA"_s);
    writeFileBytes(settingsPath_, "old");
    if (link) {
        writeFileBytes(elsewhere, "kept");
        // Opening the leftover name for writing without care would follow this link and overwrite
        // `elsewhere.DATA`, which must still hold "kept" afterwards.
        QVERIFY(QFile::link(elsewhere, leftBehind));
    } else {
        writeFileBytes(leftBehind, "1\r\n0\r\n0\r\n1");
    }
    writeSettingsFile(settingsPath_, "new\r\n");
    QCOMPARE(contents(settingsPath_), QByteArray("new\r\n"));
    // Renaming the leftover link over the settings would turn `set.DATA` into a link, which
    // comparing contents alone could miss.
    QVERIFY(!QFileInfo(settingsPath_).isSymLink());
    if (link) {
        QCOMPARE(contents(elsewhere), QByteArray("kept"));
        QCOMPARE(entries(folder_->path()), (QStringList{u"elsewhere.DATA"_s, u"set.DATA"_s}));
    } else {
        QCOMPARE(entries(folder_->path()), QStringList{u"set.DATA"_s});
    }
}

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

    // The literals are split where a digit follows a hex escape, since `\x4e5` would be read as a
    // single escape. The two contents differ in length and from the first byte on, so a mixture of
    // both or a cut-off one equals neither.
    const QByteArray oneSave = "1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n15793151\r\n\r\n12\r\n0\r\n"
                               "2024\x94\x4e"
                               "5\x8c\x8e"
                               "3\x93\xfa\r\nOFF\r\n";
    const QByteArray otherSave = "0\r\n1\r\n1\r\n4\r\n1\r\n-1200\r\n-30\r\n255\r\n\r\n23\r\n"
                                 "59\r\n2031\x94\x4e"
                                 "12\x8c\x8e"
                                 "31\x93\xfa\r\nON\r\n";
    const QStringList arguments{settingsPath_, QString::fromLatin1(oneSave.toHex()),
                                QString::fromLatin1(otherSave.toHex())};
    // Counts kills and not rounds: one saver gives 1000 rounds, two savers give 200 / 2 = 100. All
    // rounds share one folder, so leftovers could pile up from round to round.
    for (int kill = 0; kill < kills; kill += savers) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int saver = 0; saver < savers; ++saver) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(u"" SETTINGS_SAVER ""_s, arguments);
        }
        for (const auto &saver : running) {
            // Waiting for every saver's line keeps the start of the processes out of the random
            // delay. `set.DATA` must exist by then even in the first round, as the delay can be
            // zero and a missing file would fail the check below.
            QVERIFY2(saver->waitForReadyRead(),
                     qPrintable(saver->errorString() + u' ' + saver->readAllStandardError()));
            QCOMPARE(saver->readAll(), QByteArray("saving\n"));
        }
        // Between 0 and 2999 microseconds, so that over many rounds the kills fall at different
        // points of a save.
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(3000)));
        for (const auto &saver : running) {
            saver->kill();
            QVERIFY(saver->waitForFinished());
            // A crash exit proves that the signal ended the saver. One that had stopped by itself
            // would have tested nothing.
            QCOMPARE(saver->exitStatus(), QProcess::CrashExit);
        }

        const QByteArray found = contents(settingsPath_);
        QVERIFY2(found == oneSave || found == otherSave,
                 qPrintable(u"kill %1 left: "_s.arg(kill) + QString::fromLatin1(found.toHex(' '))));
        const QStringList left = entries(folder_->path());
        // Allows `set.DATA` and one unfinished file beside it, with two savers as well.
        QVERIFY2(left.size() <= 2, qPrintable(left.join(u", "_s)));
    }
}

void TestSettingsFile::anotherOnesLockHoldsNoSaveUp_data() {
    QTest::addColumn<uid_t>("holder");
    QTest::addColumn<bool>("privateRuntimeFolder");

    // A holder of 0 makes `LockHolder` skip the change of user, so this row also runs without
    // root.
    QTest::newRow("another process of the user's") << uid_t(0) << true;
    QTest::newRow("another user") << uid_t(65534) << true;
    QTest::newRow("another user, and no private runtime folder") << uid_t(65534) << false;
}

// Anyone who may look into the settings' folder may lock it, as `flock -x FOLDER sleep 120` does:
// a save in the meantime must not wait for them, as the clock's interface would wait with it.
void TestSettingsFile::anotherOnesLockHoldsNoSaveUp() {
    QFETCH(uid_t, holder);
    QFETCH(bool, privateRuntimeFolder);

    if (holder != 0 && ::geteuid() != 0)
        QSKIP("Only root can lock the folder as another user.");
    // Without this the other user could not open the folder, and `holding()` would be false.
    QVERIFY(setPermissions(folder_->path(), 0755));
    writeFileBytes(settingsPath_, "old\r\n");
    // Lives until the end of the test, so the folder stays locked during the save and the checks
    // after it.
    const LockHolder lock(folder_->path(), holder);
    QVERIFY(lock.holding());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Changes only the copy handed to the child process; the test's own environment keeps the
    // variable for later rows.
    if (!privateRuntimeFolder)
        environment.remove(u"XDG_RUNTIME_DIR"_s);

    // A save that waited for the lock would run into the ten-second limit of `errorOfNarrowedSave`
    // and return its bracketed text instead of an empty string.
    QCOMPARE(errorOfNarrowedSave({}, settingsPath_, "new\r\n", environment), QString());
    QCOMPARE(contents(settingsPath_), QByteArray("new\r\n"));
    QCOMPARE(entries(folder_->path()), QStringList{u"set.DATA"_s});
}

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
