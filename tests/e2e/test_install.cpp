// `cmake --install` into a folder of the test's own: the program in bin/, its sounds and default
// settings in share/tekuteku/ where it looks for them once installed, the desktop's menu entry,
// icons and metainfo, the manual page and the package's documents.

#include "support/ProgramRun.h"
#include "support/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString appId = QStringLiteral(TEKUTEKU_APP_ID);
const QString sourceDir = QStringLiteral(TEKUTEKU_SOURCE_DIR);

// The marker makes a missing file differ from an empty one in the comparisons below.
QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot be read>");
}

// The validator's major version, from its "AppStream version: 1.0.5"; 0 where it says none.
int appStreamMajorVersion() {
    // Takes what follows the first colon, " 1.0.5", trims it and keeps the part before the first
    // dot, "1". Without a colon the text is empty and toInt gives 0.
    const ProgramRun version = runProgram(QStringLiteral("appstreamcli"), {"--version"});
    return version.out.section(QLatin1Char(':'), 1)
        .trimmed()
        .section(QLatin1Char('.'), 0, 0)
        .toInt();
}

// Installs from the finished build folder without configuring again; the environment can be
// replaced so that a case can set DESTDIR.
ProgramRun
install(const QString &prefix,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    return runProgram(QStringLiteral(CMAKE_COMMAND),
                      {"--install", TEKUTEKU_BUILD_DIR, "--prefix", prefix}, environment);
}

// The keys of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString &path) {
    QMap<QString, QString> keys;
    bool inEntry = false;
    for (const QString &line : QString::fromUtf8(contentOf(path)).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches collecting off again, so a key of the same name in a
            // later group cannot overwrite the entry's own.
            inEntry = line == QStringLiteral("[Desktop Entry]");
        } else if (inEntry && line.contains(QLatin1Char('='))) {
            // Splits at the first equals sign only, so a value may contain more of them. A
            // repeated key keeps its last value.
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
    }
    return keys;
}

QString desktopEntryPath(const QString &prefix) {
    return prefix + QStringLiteral("/share/applications/") + appId + QStringLiteral(".desktop");
}

// Sorted by name, so two folders with the same files give equal lists; a folder that does not
// exist gives an empty one.
QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

    // One install that the cases which only look share; cases that change it install anew.
    QTemporaryDir shared;
    // A folder inside the temporary one that does not exist until the install creates it, so
    // whatever is found there was put there by the install.
    QString prefix() const { return shared.filePath("clock"); }
    std::unique_ptr<QTemporaryDir> folder;

  private slots:
    // Runs once before all cases; if it fails, Qt Test runs none of them, so they can rely on the
    // shared install.
    void initTestCase() {
        QVERIFY(shared.isValid());
        const ProgramRun installed = install(prefix());
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.all()));
    }
    // Gives every case and table row an empty folder of its own, for installs that must not touch
    // the shared one.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    void programInBinAndItsDataInShare() {
        // The local name hides the member function, hence the explicit this.
        const QString prefix = this->prefix();
        // Compares the whole listing, so anything installed beside bin and share fails as well.
        QCOMPARE(QDir(prefix).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({"bin", "share"}));
        QVERIFY(QFileInfo(prefix + "/bin/tekuteku").isExecutable());
        // The program knows it is installed by this folder, seen from its own.
        QVERIFY(QFileInfo(prefix + "/bin/../share/tekuteku/oto").isDir());
        const QStringList sounds = entriesOf(sourceDir + "/assets/oto");
        // Without this, an empty source folder and an empty installed one would compare equal.
        QVERIFY(!sounds.isEmpty());
        QCOMPARE(entriesOf(prefix + "/share/tekuteku/oto"), sounds);
        for (const QString &sound : sounds) {
            QCOMPARE(contentOf(prefix + "/share/tekuteku/oto/" + sound),
                     contentOf(sourceDir + "/assets/oto/" + sound));
        }
        QCOMPARE(contentOf(prefix + "/share/tekuteku/set.DATA"),
                 contentOf(sourceDir + "/assets/set.DATA"));
    }

    void reinstallRestoresTheDefaultSettingsAndTheProgram() {
        const QString prefix = folder->filePath("clock");
        QCOMPARE(install(prefix).exitCode, 0);
        // Changes one installed file and removes another, so the second install has to overwrite
        // as well as add. Unlike the placing step of the build, an install does not keep a changed
        // settings file.
        writeFileBytes(prefix + "/share/tekuteku/set.DATA", "0\r\n1\r\n");
        QFile::remove(prefix + "/bin/tekuteku");

        QCOMPARE(install(prefix).exitCode, 0);

        QCOMPARE(contentOf(prefix + "/share/tekuteku/set.DATA"),
                 contentOf(sourceDir + "/assets/set.DATA"));
        QVERIFY(QFileInfo(prefix + "/bin/tekuteku").isExecutable());
    }

    void desktopEntryStartsTheProgramFromThePath_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("type") << "Type"
                              << "Application";
        QTest::newRow("name") << "Name"
                              << "Tekuteku Clock";
        QTest::newRow("Japanese name") << "Name[ja]" << QStringLiteral("てくてくどけい");
        QTest::newRow("program") << "Exec"
                                 << "tekuteku";
        QTest::newRow("icon") << "Icon" << appId;
        QTest::newRow("window class") << "StartupWMClass"
                                      << "tekuteku";
        QTest::newRow("categories") << "Categories"
                                    << "Utility;Clock;";
    }
    void desktopEntryStartsTheProgramFromThePath() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        // A key that is absent gives an empty string, which matches none of the rows.
        QCOMPARE(desktopEntry(desktopEntryPath(prefix())).value(key), value);
    }

    void desktopEntryIsValidAndSpeaksBothLanguages() {
        const QString path = desktopEntryPath(prefix());
        const QMap<QString, QString> entry = desktopEntry(path);
        // The key doubles as the failure message, since the loop would otherwise not tell which
        // one is empty.
        for (const char *key : {"Comment", "Comment[ja]", "Keywords", "Keywords[ja]"}) {
            QVERIFY2(!entry.value(key).isEmpty(), key);
        }
        const ProgramRun validated = runProgram(QStringLiteral("desktop-file-validate"), {path});
        // The validator can print warnings and still exit with 0, so its output must be empty too.
        QVERIFY2(validated.exitCode == 0 && validated.all().isEmpty(), qPrintable(validated.all()));
    }

    void stagedInstallLaysOutTheFinalPlace() {
        const QString stage = folder->filePath("stage");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // CMake puts DESTDIR in front of the prefix: /opt/tekuteku lands in stage/opt/tekuteku,
        // and the real /opt stays untouched. Only this copy of the environment carries the
        // variable, so other installs are not staged.
        environment.insert("DESTDIR", stage);
        const ProgramRun installed = install("/opt/tekuteku", environment);
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.all()));

        const QString staged = stage + "/opt/tekuteku";
        QVERIFY(QFileInfo(staged + "/bin/tekuteku").isExecutable());
        QVERIFY(QFileInfo(staged + "/share/tekuteku/oto").isDir());
        QCOMPARE(contentOf(staged + "/share/tekuteku/set.DATA"),
                 contentOf(sourceDir + "/assets/set.DATA"));
        QVERIFY(QFileInfo::exists(desktopEntryPath(staged)));
    }

    // Gzipped as Debian wants them: best compression, and neither name nor time in the header,
    // so that the same source gives the same bytes.
    void gzippedDocuments_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("source");
        QTest::newRow("manual page") << "share/man/man1/tekuteku.1.gz"
                                     << "docs/tekuteku.1";
        QTest::newRow("changelog") << "share/doc/tekuteku/changelog.Debian.gz"
                                   << "packaging/changelog.Debian";
    }
    void gzippedDocuments() {
        QFETCH(QString, installed);
        QFETCH(QString, source);
        const QByteArray gzipped = contentOf(prefix() + "/" + installed);
        // The two gzip magic bytes and 8 for deflate. A file that is missing or not gzip ends the
        // case here, before the header bytes are indexed.
        QVERIFY(gzipped.startsWith("\x1f\x8b\x08"));
        // Byte 3 of the header holds the flags; this bit says that the original file name follows.
        const char fileNameFlag = 0x08;
        QCOMPARE(gzipped[3] & fileNameFlag, 0);
        // Bytes 4 to 7 are the modification time, and zero means none is given. The expected bytes
        // are built by count because a plain literal would end at its first zero.
        QCOMPARE(gzipped.mid(4, 4), QByteArray(4, '\0'));
        // Byte 8 tells how hard the compressor worked; deflate uses 2 for its slowest, strongest
        // setting.
        const char bestCompression = 2;
        QCOMPARE(gzipped[8], bestCompression);
        const ProgramRun unpacked =
            runProgram(QStringLiteral("gzip"), {"-dc", prefix() + "/" + installed});
        QCOMPARE(unpacked.exitCode, 0);
        QCOMPARE(unpacked.all(), QString::fromUtf8(contentOf(sourceDir + "/" + source)));
    }

    void copyrightIsMachineReadable() {
        const QByteArray copyright = contentOf(prefix() + "/share/doc/tekuteku/copyright");
        QVERIFY(copyright.startsWith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
        // The leading line break ties the match to the start of a line, and the trailing one rules
        // out a longer pattern after the asterisk.
        QVERIFY(copyright.contains("\nFiles: *\n"));
    }

    void iconInEverySizeOfTheTheme_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // Names the row after its size, so a failure shows which icon is wrong.
            QTest::addRow("%d", size) << size;
        }
    }
    void iconInEverySizeOfTheTheme() {
        QFETCH(int, size);
        // One arg call fills both places marked %2: size 48 gives hicolor/48x48/apps.
        const QString icon = QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                                 .arg(prefix())
                                 .arg(size)
                                 .arg(appId);
        // An image that cannot be loaded has size 0 by 0, so a missing icon fails here. The check
        // also catches a source picture whose real size differs from the one in its name.
        QCOMPARE(QImage(icon).size(), QSize(size, size));
        QCOMPARE(contentOf(icon),
                 contentOf(sourceDir + QStringLiteral("/assets/icons/tekuteku-%1.png").arg(size)));
    }

    void metainfoIsValidAndNamesTheEntry() {
        const QString prefix = this->prefix();
        const QString metainfo =
            QString::fromUtf8(contentOf(prefix + "/share/metainfo/" + appId + ".metainfo.xml"));
        QVERIFY(metainfo.contains("<id>" + appId + "</id>"));
        QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">" + appId +
                                  ".desktop</launchable>"));
        QVERIFY(metainfo.contains(QStringLiteral("<name>Tekuteku Clock</name>")));
        QVERIFY(metainfo.contains(QStringLiteral("<name xml:lang=\"ja\">てくてくどけい</name>")));
        // The pattern stops after the closing quote: other attributes may follow, but a longer
        // version that merely begins the same does not match.
        QVERIFY(metainfo.contains(
            QStringLiteral("<release version=\"%1\"").arg(QStringLiteral(TEKUTEKU_VERSION))));
        // Validates the installed tree as a whole rather than the one file. The run stays off the
        // network, so its result does not depend on a connection.
        QStringList validation{"validate-tree", "--no-net", "--strict", prefix};
        // AppStream 1.0 (Debian 13) asks for a <developer>, a tag that AppStream 0.16 (Debian 12)
        // rejects as unknown, so the metainfo names none; every other finding still fails.
        if (appStreamMajorVersion() >= 1) {
            // Lowers this one finding to a severity that does not fail a strict run. A version
            // that could not be read counts as 0 and leaves the override out.
            validation << "--override"
                       << "developer-info-missing=pedantic";
        }
        const ProgramRun validated = runProgram(QStringLiteral("appstreamcli"), validation);
        QVERIFY2(validated.exitCode == 0, qPrintable(validated.all()));
    }
};

// No display is needed: QImage reads files without a GUI application.
QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
