// `cmake --install` into a folder of the test's own: the program, its sounds and its settings
// side by side, and the desktop's menu entry, icons and metainfo under share/.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString appId = QStringLiteral(TEKUTEKU_APP_ID);
const QString sourceDir = QStringLiteral(TEKUTEKU_SOURCE_DIR);

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot be read>");
}

struct Run {
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        return {-1, program + QStringLiteral(" cannot be started")};
    }
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

Run install(const QString &prefix,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    return run(QStringLiteral(CMAKE_COMMAND), {"--install", TEKUTEKU_BUILD_DIR, "--prefix", prefix},
               environment);
}

// The keys of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString &path) {
    QMap<QString, QString> keys;
    bool inEntry = false;
    for (const QString &line : QString::fromUtf8(contentOf(path)).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QStringLiteral("[Desktop Entry]");
        } else if (inEntry && line.contains(QLatin1Char('='))) {
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
    }
    return keys;
}

// The program an Exec value starts, read back by the rules of the desktop entry format: the
// string's own backslash escapes first, then the quoting of the command line, then "%%".
QString programOfExec(const QString &exec) {
    QString unescaped;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size()) {
            ++i;
        }
        unescaped += exec[i];
    }
    QString program;
    if (unescaped.startsWith(QLatin1Char('"'))) {
        for (qsizetype i = 1; i < unescaped.size() && unescaped[i] != QLatin1Char('"'); ++i) {
            if (unescaped[i] == QLatin1Char('\\') && i + 1 < unescaped.size()) {
                ++i;
            }
            program += unescaped[i];
        }
    } else {
        program = unescaped.section(QLatin1Char(' '), 0, 0);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString desktopEntryPath(const QString &prefix) {
    return prefix + QStringLiteral("/share/applications/") + appId + QStringLiteral(".desktop");
}

QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

    // One install that the cases which only look share; cases that change it install anew.
    QTemporaryDir shared;
    QString prefix() const { return shared.filePath("clock"); }
    std::unique_ptr<QTemporaryDir> folder;

  private slots:
    void initTestCase() {
        QVERIFY(shared.isValid());
        const Run installed = install(prefix());
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
    }
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    void programSoundsAndSettingsSideBySide() {
        const QString prefix = this->prefix();
        QVERIFY(QFileInfo(prefix + "/tekuteku").isExecutable());
        const QStringList sounds = entriesOf(sourceDir + "/assets/oto");
        QVERIFY(!sounds.isEmpty());
        QCOMPARE(entriesOf(prefix + "/oto"), sounds);
        for (const QString &sound : sounds) {
            QCOMPARE(contentOf(prefix + "/oto/" + sound),
                     contentOf(sourceDir + "/assets/oto/" + sound));
        }
        QCOMPARE(contentOf(prefix + "/set.DATA"), contentOf(sourceDir + "/assets/set.DATA"));
    }

    void secondInstallKeepsTheUsersSettings() {
        const QString prefix = folder->filePath("clock");
        QCOMPARE(install(prefix).exitCode, 0);
        QFile settings(prefix + "/set.DATA");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("0\r\n1\r\n");
        settings.close();
        QFile::remove(prefix + "/tekuteku");

        QCOMPARE(install(prefix).exitCode, 0);

        QCOMPARE(contentOf(prefix + "/set.DATA"), QByteArray("0\r\n1\r\n"));
        QVERIFY(QFileInfo(prefix + "/tekuteku").isExecutable());
    }

    void desktopEntryStartsTheInstalledProgram_data() {
        QTest::addColumn<QString>("prefixName");
        QTest::newRow("plain") << "clock";
        QTest::newRow("spaces") << "my clock";
        QTest::newRow("shell characters") << "clock $HOME `x` \"q\" 'a' ;|&";
        QTest::newRow("field code look-alike") << "clock %u %%";
        QTest::newRow("non-ASCII") << "時計";
    }
    void desktopEntryStartsTheInstalledProgram() {
        QFETCH(QString, prefixName);
        const QString prefix = folder->filePath(prefixName);
        const Run installed = install(prefix);
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));

        const QMap<QString, QString> entry = desktopEntry(desktopEntryPath(prefix));
        QCOMPARE(entry.value("Type"), "Application");
        QCOMPARE(entry.value("Name"), QStringLiteral("てくてくどけい"));
        QCOMPARE(entry.value("Icon"), appId);
        QCOMPARE(entry.value("Categories"), "Utility;Clock;");
        QCOMPARE(programOfExec(entry.value("Exec")), prefix + "/tekuteku");
        const Run validated =
            run(QStringLiteral("desktop-file-validate"), {desktopEntryPath(prefix)});
        QVERIFY2(validated.exitCode == 0 && validated.output.isEmpty(),
                 qPrintable(validated.output));
    }

    void stagedInstallNamesTheFinalPlace() {
        const QString stage = folder->filePath("stage");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DESTDIR", stage);
        const Run installed = install("/opt/tekuteku", environment);
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));

        const QString staged = stage + "/opt/tekuteku";
        QVERIFY(QFileInfo(staged + "/tekuteku").isExecutable());
        QVERIFY(QFileInfo(staged + "/oto").isDir());
        QCOMPARE(contentOf(staged + "/set.DATA"), contentOf(sourceDir + "/assets/set.DATA"));
        QCOMPARE(programOfExec(desktopEntry(desktopEntryPath(staged)).value("Exec")),
                 "/opt/tekuteku/tekuteku");
    }

    void iconInEverySizeOfTheTheme_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d", size) << size;
        }
    }
    void iconInEverySizeOfTheTheme() {
        QFETCH(int, size);
        const QString icon = QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                                 .arg(prefix())
                                 .arg(size)
                                 .arg(appId);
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
        QVERIFY(metainfo.contains(QStringLiteral("<name>てくてくどけい</name>")));
        const Run validated =
            run(QStringLiteral("appstreamcli"), {"validate-tree", "--no-net", "--strict", prefix});
        QVERIFY2(validated.exitCode == 0, qPrintable(validated.output));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
