/*
 * Exercises holdInstanceLock() on real files: the first taker of a path gets Held, later tries by
 * the same process get Busy, and a path where no proper lock file can be had gives Unavailable.
 * For the last, each data row carries a function that builds the obstacle from a Place, and the
 * test body runs it before asking for the lock. The cases share just the folder, replaced before
 * each one, so their order does not matter.
 */
#include "platform/InstanceLock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Place {
    QString lock;
    QString target; // where a symlink in place of the lock file points
};
using PutInPlace = std::function<bool(const Place &)>;

// Sets the permissions explicitly after creating the file, so the umask has no say in them; false
// if either step fails.
bool makeFile(const QString &path, QFile::Permissions permissions) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(permissions);
}

constexpr uid_t anotherUser = 65534; // nobody

} // namespace

// Lets QTest carry the function in a data column; the macro has to stand at global scope.
Q_DECLARE_METATYPE(PutInPlace)

class TestInstanceLock : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString lockPath() const { return folder->filePath(QStringLiteral("tikkel_2.lock")); }

  private slots:
    void init() {
        // A lock once held stays held by this process, so every case gets a folder of its own.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    void firstTakerHoldsItForGood() {
        QCOMPARE(holdInstanceLock(lockPath()), InstanceLockState::Held);
        QCOMPARE(holdInstanceLock(lockPath()), InstanceLockState::Busy);
        // Asked a third time because the refused second try must not have loosened the first hold.
        QCOMPARE(holdInstanceLock(lockPath()), InstanceLockState::Busy);
    }

    void lockFileIsOurs() {
        QCOMPARE(holdInstanceLock(lockPath()), InstanceLockState::Held);
        // Qt reports the owner's bits again as those of the current user, so mode 0600 reads as
        // four flags; equality also rules out any group or other access.
        QCOMPARE(QFileInfo(lockPath()).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void strangeThingInPlaceOfTheLockFile_data() {
        QTest::addColumn<PutInPlace>("putInPlace");
        QTest::addColumn<bool>("givenAway"); // to another user, once in place
        QTest::newRow("symlink to a file of ours") << PutInPlace([](const Place &place) {
            QFile file(place.target);
            return file.open(QIODevice::WriteOnly) && QFile::link(place.target, place.lock);
        }) << false;
        // The target is never made, so a lock that created its file through the link would make it
        // appear.
        QTest::newRow("dangling symlink")
            << PutInPlace([](const Place &place) { return QFile::link(place.target, place.lock); })
            << false;
        QTest::newRow("folder") << PutInPlace([](const Place &place) {
            return QDir().mkdir(place.lock);
        }) << false;
        QTest::newRow("named pipe") << PutInPlace([](const Place &place) {
            // Opening a pipe for reading or writing alone can block until a peer comes, and none
            // comes here.
            return ::mkfifo(QFile::encodeName(place.lock).constData(), S_IRUSR | S_IWUSR) == 0;
        }) << false;
        // Whoever owns it could take the lock from us or hold it against us at will.
        QTest::newRow("file of another user") << PutInPlace([](const Place &place) {
            return makeFile(place.lock, QFile::ReadOwner | QFile::WriteOwner);
        }) << true;
        QTest::newRow("file of another user that anyone may write")
            << PutInPlace([](const Place &place) {
                   return makeFile(place.lock, QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadOther | QFile::WriteOther);
               })
            << true;
    }
    void strangeThingInPlaceOfTheLockFile() {
        QFETCH(PutInPlace, putInPlace);
        QFETCH(bool, givenAway);
        const Place place{lockPath(), folder->filePath(QStringLiteral("target"))};
        QVERIFY(putInPlace(place));
        if (givenAway &&
            ::lchown(QFile::encodeName(place.lock).constData(), anotherUser, anotherUser) != 0) {
            QSKIP("only root can give a file away");
        }
        // Noted after the obstacle is built: true for the first row, false for the dangling link.
        const bool targetThere = QFileInfo::exists(place.target);

        QCOMPARE(holdInstanceLock(place.lock), InstanceLockState::Unavailable);
        QVERIFY2(QFileInfo::exists(place.target) == targetThere, "the lock followed a symlink");
    }

    void lockInAMissingFolderIsUnavailable() {
        QCOMPARE(holdInstanceLock(folder->filePath(QStringLiteral("gone/tikkel_2.lock"))),
                 InstanceLockState::Unavailable);
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instance_lock.moc"
