// The entry that starts the clock at login: written whole, read back as the desktop reads it,
// removed, and its Exec line quoted so that any folder of a portable clock starts.
#include "core/AppError.h"
#include "platform/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString appId = QStringLiteral("io.example.clock");

bool writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

class TestAutostartEntry : public QObject {
    Q_OBJECT

  private slots:
    void writtenThenRemoved() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const AutostartEntry entry(home.path(), appId, "tekuteku");
        QCOMPARE(entry.path(), home.filePath("autostart/io.example.clock.desktop"));
        QVERIFY(!entry.present());

        entry.write();
        QVERIFY(entry.present());
        QCOMPARE(contentOf(entry.path()), QByteArray("[Desktop Entry]\n"
                                                     "Type=Application\n"
                                                     "Name=Tekuteku Clock\n"
                                                     "Name[ja]=てくてくどけい\n"
                                                     "Exec=tekuteku\n"
                                                     "TryExec=tekuteku\n"
                                                     "Icon=io.example.clock\n"
                                                     "Terminal=false\n"));
        // Nothing but the entry is left in the desktop's folder.
        QCOMPARE(QDir(home.filePath("autostart"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"io.example.clock.desktop"});

        entry.remove();
        QVERIFY(!entry.present());
        QVERIFY(!QFile::exists(entry.path()));
        entry.remove();
    }

    // A half-written entry of a killed write, and an older entry, are both replaced.
    void replacesWhatIsThere() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath("autostart"));
        const AutostartEntry entry(home.path(), appId, "/opt/clock/tekuteku");
        QVERIFY(writeFile(home.filePath("autostart/.io.example.clock.desktop.new"), "[Desk"));
        QVERIFY(writeFile(entry.path(), "[Desktop Entry]\nExec=/old/place/tekuteku\n"));
        entry.write();
        QCOMPARE(contentOf(entry.path()), entry.contents());
        QVERIFY(!QFile::exists(home.filePath("autostart/.io.example.clock.desktop.new")));
    }

    // An entry the desktop's settings switched off in place starts nothing, and shows so.
    void switchedOffInPlace_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("present");
        QTest::newRow("Hidden=true") << QByteArray("Hidden=true") << false;
        QTest::newRow("Hidden=false") << QByteArray("Hidden=false") << true;
        QTest::newRow("GNOME's switch off")
            << QByteArray("X-GNOME-Autostart-enabled=false") << false;
        QTest::newRow("GNOME's switch on") << QByteArray("X-GNOME-Autostart-enabled=true") << true;
    }
    void switchedOffInPlace() {
        QFETCH(QByteArray, line);
        QFETCH(bool, present);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const AutostartEntry entry(home.path(), appId, "tekuteku");
        entry.write();
        QVERIFY(writeFile(entry.path(), entry.contents() + line + '\n'));
        QCOMPARE(entry.present(), present);
    }

    // A folder that cannot be made or written: the message names the entry and the reason.
    void unwritableFolder_data() {
        QTest::addColumn<QString>("blocked"); // a plain file in the way of this folder
        QTest::newRow("the autostart folder") << QStringLiteral("autostart");
        QTest::newRow("the configuration folder") << QString();
    }
    void unwritableFolder() {
        QFETCH(QString, blocked);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // A plain file in a folder's place stops the write even for root.
        const QString configHome = root.filePath("config");
        QString inTheWay = configHome;
        if (!blocked.isEmpty()) {
            QVERIFY(QDir().mkpath(configHome));
            inTheWay += '/' + blocked;
        }
        QVERIFY(writeFile(inTheWay, ""));
        const AutostartEntry entry(configHome, appId, "tekuteku");
        try {
            entry.write();
            QFAIL("wrote an entry where no folder can be made");
        } catch (const AppError &error) {
            QVERIFY2(error.message().startsWith(
                         QStringLiteral("ファイル \"%1\" を作成できません。").arg(entry.path())),
                     qPrintable(error.message()));
            QVERIFY2(!error.message().endsWith(QStringLiteral("できません。")), "no reason given");
        }
        QVERIFY(!entry.present());
    }

    void execArgumentOfAProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("argument"); // as it stands in the file
        QTest::newRow("installed command") << "tekuteku"
                                           << "tekuteku";
        QTest::newRow("plain path") << "/opt/clock/tekuteku"
                                    << "/opt/clock/tekuteku";
        QTest::newRow("Japanese letters") << "/home/u/時計/tekuteku"
                                          << "/home/u/時計/tekuteku";
        QTest::newRow("space") << "/home/u/my clock/tekuteku"
                               << "\"/home/u/my clock/tekuteku\"";
        QTest::newRow("full-width space is no separator") << "/home/u/my　clock/tekuteku"
                                                          << "/home/u/my　clock/tekuteku";
        QTest::newRow("double quote") << "/a\"b/tekuteku"
                                      << "\"/a\\\\\"b/tekuteku\"";
        QTest::newRow("dollar and backtick") << "/a$b`c/tekuteku"
                                             << "\"/a\\\\$b\\\\`c/tekuteku\"";
        QTest::newRow("backslash") << "/a\\b/tekuteku"
                                   << "\"/a\\\\\\\\b/tekuteku\"";
        QTest::newRow("single quote") << "/it's/tekuteku"
                                      << "\"/it's/tekuteku\"";
        QTest::newRow("percent sign") << "/100%/tekuteku"
                                      << "/100%%/tekuteku";
        QTest::newRow("percent sign and space") << "/100 %/tekuteku"
                                                << "\"/100 %%/tekuteku\"";
        QTest::newRow("tilde and hash") << "/~a#b/tekuteku"
                                        << "\"/~a#b/tekuteku\"";
        QTest::newRow("newline") << "/a\nb/tekuteku"
                                 << "\"/a\\nb/tekuteku\"";
    }
    void execArgumentOfAProgram() {
        QFETCH(QString, program);
        QFETCH(QString, argument);
        QCOMPARE(execArgument(program), argument);
    }

    // The desktop's own checker takes the entry of a portable clock in an awkward folder.
    void validEntry() {
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate (desktop-file-utils) is missing");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const AutostartEntry entry(home.path(), appId,
                                   "/home/u/てくてく \"clock\" $HOME 100%/tekuteku");
        entry.write();
        QProcess check;
        check.start(validator, {entry.path()});
        QVERIFY(check.waitForFinished(30000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }
};

QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "test_autostart_entry.moc"
