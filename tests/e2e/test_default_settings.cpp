// The settings file a first start finds beside the program, and the step that places it there
// only where the user has none.

#include "support/SettingsFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

const QString shippedDefault = QStringLiteral(TEKUTEKU_SOURCE_DIR "/assets/set.DATA");
const QString placingScript = QStringLiteral(TEKUTEKU_SOURCE_DIR "/cmake/PlaceIfMissing.cmake");

// The marker keeps a file that is missing or unreadable apart from an empty one, which the rows of
// placingStep tell apart.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot be read>");
}

// Runs the placing step as the build runs it; its exit code.
int place(const QString &target) {
    QProcess cmake;
    // CMake needs the -D definitions ahead of -P, or the script runs without them.
    cmake.start(QStringLiteral(CMAKE_COMMAND),
                {"-D", "source=" + shippedDefault, "-D", "target=" + target, "-P", placingScript});
    cmake.waitForFinished(60000);
    // A crash gives -1, so it cannot pass for the exit code 0 the cases expect.
    return cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
}

using Prepare = std::function<void(const QString &target)>;

} // namespace

// Lets a std::function be a column of a test table. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Prepare)

class TestDefaultSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

  private slots:
    // Runs before every case and every table row, so no row sees a file placed by another;
    // replacing the pointer deletes the previous folder.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    // The settings of a fresh settings window, the scene at the top left corner and the
    // notification off, as save settings writes them: CP932, CR LF after every line, no mark.
    void shippedDefaultIsTheFreshWindowsSettings() {
        // The literal is broken after the hex escapes because an escape takes in every hex digit
        // that follows: \x4e and the digit 5 in one literal would be read as \x4e5.
        const QByteArray expected = "1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n15793151\r\n\r\n12\r\n0\r\n"
                                    "2024\x94\x4e"
                                    "5\x8c\x8e"
                                    "3\x93\xfa\r\nOFF\r\n";
        QCOMPARE(contentOf(shippedDefault), expected);
    }

    void placingStep_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QByteArray>("expected");
        const Prepare nothing = [](const QString &) {};
        const QByteArray shipped = contentOf(shippedDefault);
        QTest::newRow("none there") << "set.DATA" << nothing << shipped;
        QTest::newRow("folder not there yet") << "new/folder/set.DATA" << nothing << shipped;
        QTest::newRow("user's, emptied")
            << "set.DATA" << Prepare([](const QString &target) { writeFileBytes(target, {}); })
            << QByteArray();
        // The link's goal is never created, so the link dangles. The content must stay unreadable:
        // the step may neither write through the link nor put a file in its place.
        QTest::newRow("link to elsewhere") << "set.DATA" << Prepare([](const QString &target) {
            QVERIFY(QFile::link(target + ".elsewhere", target));
        }) << QByteArray("<cannot be read>");
    }
    void placingStep() {
        QFETCH(QString, where);
        QFETCH(Prepare, prepare);
        QFETCH(QByteArray, expected);
        const QString target = folder->filePath(where);
        prepare(target);
        // A QVERIFY that fails inside prepare returns only from the lambda, so the failure has to
        // be asked for here.
        if (QTest::currentTestFailed()) {
            return;
        }

        QCOMPARE(place(target), 0);
        QCOMPARE(contentOf(target), expected);
        // The second run meets what the first one left and must change nothing.
        QCOMPARE(place(target), 0);
        QCOMPARE(contentOf(target), expected);
    }

    void placedFileIsKeptOnceChanged() {
        const QString target = folder->filePath("set.DATA");
        QCOMPARE(place(target), 0);
        QCOMPARE(contentOf(target), contentOf(shippedDefault));
        writeFileBytes(target, "1\r\n1\r\n");

        QCOMPARE(place(target), 0);

        QCOMPARE(contentOf(target), QByteArray("1\r\n1\r\n"));
    }

    void buildPutOneBesideTheProgram() {
        QVERIFY(QFileInfo(TEKUTEKU_BUILD_DIR "/tekuteku").isExecutable());
        QVERIFY(QFileInfo(TEKUTEKU_BUILD_DIR "/set.DATA").isFile());
    }
};

QTEST_GUILESS_MAIN(TestDefaultSettings)
#include "test_default_settings.moc"
