// The entry that starts the clock at login: written whole, read back as the desktop reads it,
// removed, and its Exec line quoted so that any folder of a portable clock starts.
#include "core/AppError.h"
#include "platform/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
                                                     "Exec=tekuteku --start\n"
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
        // Spaces around "=" and around the line do not count.
        QTest::newRow("Hidden = true") << QByteArray("Hidden = true") << false;
        QTest::newRow("GNOME's switch off, spaced")
            << QByteArray("X-GNOME-Autostart-enabled = false") << false;
        QTest::newRow("Hidden=true, indented, a space at the end")
            << QByteArray("  Hidden=true \t") << false;
        // Only the keys of the [Desktop Entry] group count.
        QTest::newRow("Hidden=true in an action's group")
            << QByteArray("[Desktop Action Quit]\nName=Quit\nHidden=true") << true;
        QTest::newRow("GNOME's switch off in a group of its own")
            << QByteArray("[X-Other]\nX-GNOME-Autostart-enabled=false") << true;
        QTest::newRow("Hidden=true in the entry's group after another")
            << QByteArray("[X-Other]\nA=b\n[Desktop Entry]\nHidden=true") << false;
        QTest::newRow("a comment") << QByteArray("# Hidden=true") << true;
        QTest::newRow("a key of another name") << QByteArray("Hidden[de]=true") << true;
        // Of a key given twice the later value holds.
        QTest::newRow("Hidden=true, then false") << QByteArray("Hidden=true\nHidden=false") << true;
        QTest::newRow("Hidden=false, then true")
            << QByteArray("Hidden=false\nHidden=true") << false;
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

    // A portable clock whose folder cannot be named has no program to put into the entry.
    void noProgramToName() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const AutostartEntry entry(home.path(), appId, QString());
        try {
            entry.write();
            QFAIL("wrote an entry that starts nothing");
        } catch (const AppError &error) {
            QVERIFY2(error.message().startsWith(
                         QStringLiteral("ファイル \"%1\" を作成できません。").arg(entry.path())),
                     qPrintable(error.message()));
        }
        QVERIFY(!QFileInfo::exists(entry.path()));
    }

    // An entry that is a link to a file elsewhere, another folder's or another program's, is
    // replaced by an entry of its own; the file it named stays as it was.
    void replacesALinkNotWhatItNames_data() {
        QTest::addColumn<bool>("targetThere");
        QTest::newRow("a link to another folder's entry, switched off") << true;
        QTest::newRow("a link to nothing") << false;
    }
    void replacesALinkNotWhatItNames() {
        QFETCH(bool, targetThere);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath("autostart"));
        QVERIFY(QDir(home.path()).mkpath("dotfiles"));
        const QString target = home.filePath("dotfiles/clock.desktop");
        const QByteArray kept = "[Desktop Entry]\nExec=/elsewhere/tekuteku\nHidden=true\n";
        if (targetThere) {
            QVERIFY(writeFile(target, kept));
        }
        const AutostartEntry entry(home.path(), appId, "tekuteku");
        QVERIFY(QFile::link(target, entry.path()));
        entry.write();
        QVERIFY(!QFileInfo(entry.path()).isSymLink());
        QCOMPARE(contentOf(entry.path()), entry.contents());
        QVERIFY(entry.present());
        QCOMPARE(contentOf(target), targetThere ? kept : QByteArray("<none>"));
    }

    // A removal that fails says so, with the entry and the reason. A folder in the entry's place
    // stops it even for root.
    void failedRemoval() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const AutostartEntry entry(home.path(), appId, "tekuteku");
        QVERIFY(QDir().mkpath(entry.path() + "/inside"));
        try {
            entry.remove();
            QFAIL("a removal that left the entry's place taken said nothing");
        } catch (const AppError &error) {
            QVERIFY2(error.message().startsWith(
                         QStringLiteral("ファイル \"%1\" を削除できません。").arg(entry.path())),
                     qPrintable(error.message()));
            QVERIFY2(!error.message().endsWith(QStringLiteral("できません。")), "no reason given");
        }
        QVERIFY(QFileInfo(entry.path()).isDir());
    }

    // GLib's launcher, as GNOME's session uses it at login, starts the entry of a portable clock
    // in any folder: also one with a percent sign, whose Exec line GLib looks up before it undoes
    // the "%%", and with --start. The program here is a script that leaves behind the path it was
    // started by and its arguments.
    void startsUnderGLib_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "clock";
        QTest::newRow("percent sign") << "100%";
        QTest::newRow("percent sign and space") << "100 %";
        QTest::newRow("every awkward letter") << "てくてく \"clock\" $HOME 'it' 100%";
    }
    void startsUnderGLib() {
        QFETCH(QString, folder);
        const QString gio = QStandardPaths::findExecutable("gio");
        if (gio.isEmpty()) {
            QSKIP("gio (libglib2.0-bin) is not installed");
        }
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(folder));
        const QString program = root.filePath(folder + "/tekuteku");
        QVERIFY(writeFile(program, "#!/bin/sh\nprintf '%s %s' \"$0\" \"$*\" >\"$0.part\" && "
                                   "mv \"$0.part\" \"$0.ran\"\n"));
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
        const AutostartEntry entry(root.filePath("config"), appId, program);
        entry.write();

        QProcess launch;
        launch.start(gio, {"launch", entry.path()});
        QVERIFY2(launch.waitForFinished(20000), "gio launch did not end");
        QVERIFY2(launch.exitCode() == 0,
                 (launch.readAllStandardError() + contentOf(entry.path())).constData());
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(program + ".ran"),
                                  "the entry's program did not run", 20000);
        QCOMPARE(QString::fromUtf8(contentOf(program + ".ran")), program + " --start");
    }

    // env, which a path with a percent sign runs through, would take a word with "=" for a
    // variable to set: such a folder is refused, and nothing is written.
    void percentSignAndEqualsSignCannotStart() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const AutostartEntry entry(home.path(), appId, "/home/u/a=b 100%/tekuteku");
        try {
            entry.write();
            QFAIL("wrote an entry that no desktop of GLib's starts");
        } catch (const AppError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("ファイル \"%1\" を作成できません。プログラムのパスに % と = "
                                    "の両方があり、ログイン時に起動できません")
                         .arg(entry.path()));
        }
        QVERIFY(!QFileInfo::exists(entry.path()));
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
