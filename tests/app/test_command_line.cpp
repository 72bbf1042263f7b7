// The program's answers to a terminal, run as a user runs it: no display, no settings file
// touched, and the places of this run's settings and sounds in the help; and a start without a
// display, which it answers the same way.
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Runs the program at path with no display but for the NAME=value pairs of variables, and its
// runtime, config and data folders in root.
ProgramRun run(const QString &program, const QStringList &arguments, const QString &root,
               const QString &language = QStringLiteral("C"), const QStringList &variables = {}) {
    QProcessEnvironment environment = environmentWithoutDisplay(root, language);
    environment.insert("PULSE_SERVER", root + "/no-server");
    for (const QString &variable : variables) {
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    }
    return runProgram(program, arguments, environment, 20000);
}

// The program copied into root in the installed layout: usr/bin beside usr/share/tekuteku/oto.
QString installInto(const QString &root) {
    const QDir base(root);
    const QString program = base.filePath("usr/bin/tekuteku");
    if (!base.mkpath("usr/bin") || !base.mkpath("usr/share/tekuteku/oto") ||
        !QFile::copy(QStringLiteral(TEKUTEKU_PROGRAM), program)) {
        return {};
    }
    return program;
}

// Every file under root, for a check that nothing was written.
QStringList filesUnder(const QString &root) {
    QStringList files;
    QDir base(root);
    const QFileInfoList entries =
        base.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            files += filesUnder(entry.filePath());
        } else {
            files << entry.filePath();
        }
    }
    return files;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

    // Each test runs the program installed into a root of its own, and checks what it left there.
    std::unique_ptr<QTemporaryDir> root;
    QString program;
    QStringList before;

  private slots:
    void init() {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        program = installInto(root->path());
        QVERIFY(!program.isEmpty());
        before = filesUnder(root->path());
    }
    void cleanup() { root.reset(); }

    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // a line the standard output holds
        QTest::addColumn<QString>("err"); // the first line of standard error

        QTest::newRow("--version")
            << QStringList{"--version"} << "C" << 0 << "tekuteku " TEKUTEKU_VERSION << "";
        QTest::newRow("-v") << QStringList{"-v"} << "C" << 0 << "tekuteku " TEKUTEKU_VERSION << "";
        QTest::newRow("--help") << QStringList{"--help"} << "C" << 0
                                << "  -h, --help     Displays help on commandline options."
                                << "";
        QTest::newRow("-h, in Japanese")
            << QStringList{"-h"} << "ja_JP.UTF-8" << 0
            << "てくてくどけい: 季節の道を男の子が歩いて時を知らせるドット絵の時計です。"
            << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "C" << 2 << ""
                                        << "Unknown option 'bogus'.";
        QTest::newRow("Qt's own help is not ours") << QStringList{"--help-all"} << "C" << 2 << ""
                                                   << "Unknown option 'help-all'.";
        QTest::newRow("an argument") << QStringList{"now"} << "C" << 2 << ""
                                     << "Unexpected argument 'now'.";
        QTest::newRow("unknown option, in Japanese")
            << QStringList{"--bogus"} << "ja_JP.UTF-8" << 2 << ""
            << "'bogus' は未知のオプションです。";
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);

        const ProgramRun answer = run(program, arguments, root->path(), language);
        QCOMPARE(answer.exitCode, exitCode);
        if (!out.isEmpty()) {
            QVERIFY2(answer.out.split('\n').contains(out), qPrintable(answer.out));
        }
        QCOMPARE(answer.err.section('\n', 0, 0), err);
        if (exitCode != 0) {
            QVERIFY(answer.out.isEmpty());
            QVERIFY2(answer.err.contains("[options]") || answer.err.contains("[オプション]"),
                     qPrintable(answer.err));
        }
        // No window, no lock, no settings file: nothing was written anywhere under the root.
        QCOMPARE(filesUnder(root->path()), before);
    }

    // A locale whose character set is not UTF-8, as in a cron job or after a bare `su -`, gets
    // the clock's answer and nothing of Qt's about the character set.
    void answersUnderALocaleThatIsNotUtf8_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("out");
        QTest::newRow("LC_ALL=C") << QStringList{"LC_ALL=C"} << "tekuteku " TEKUTEKU_VERSION "\n";
        QTest::newRow("LC_ALL=POSIX, LC_CTYPE=C")
            << QStringList{"LC_ALL=POSIX", "LC_CTYPE=C"} << "tekuteku " TEKUTEKU_VERSION "\n";
    }
    void answersUnderALocaleThatIsNotUtf8() {
        QFETCH(QStringList, variables);
        QFETCH(QString, out);
        const ProgramRun answer = run(program, {"--version"}, root->path(), "C", variables);
        QCOMPARE(answer.exitCode, 0);
        QCOMPARE(answer.err, QString());
        QCOMPARE(answer.out, out);
    }

    // Started with no display at all, the clock says so in a line and ends, rather than with Qt's
    // abort; it has taken no lock and written nothing.
    void plainStartWithoutDisplayEndsWithExitCode1_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("err");
        const QString english = "tekuteku: no display to show the clock on: neither DISPLAY nor "
                                "WAYLAND_DISPLAY is set.\n";
        QTest::newRow("in English") << QStringList() << "C" << english;
        QTest::newRow("in Japanese") << QStringList() << "ja_JP.UTF-8"
                                     << "tekuteku: 時計を表示する画面がありません: DISPLAY も "
                                        "WAYLAND_DISPLAY もありません。\n";
        QTest::newRow("--start, a start all the same") << QStringList{"--start"} << "C" << english;
    }
    void plainStartWithoutDisplayEndsWithExitCode1() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QString, err);

        const ProgramRun start = run(program, arguments, root->path(), language);
        QCOMPARE(start.exitCode, 1);
        QCOMPARE(start.err, err);
        QVERIFY(start.out.isEmpty());
        QCOMPARE(filesUnder(root->path()), before);
    }

    // A display that is named but does not open is answered the same way, naming it, rather than
    // with Qt's abort and a core dump.
    void startOnADisplayThatDoesNotOpenEndsWithExitCode1_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("err");
        QTest::newRow("an X display nobody serves")
            << QStringList{"DISPLAY=:9876"} << "C"
            << "tekuteku: cannot open the display to show the clock on: DISPLAY=:9876.\n";
        QTest::newRow("a Wayland socket that is not there, in Japanese")
            << QStringList{"WAYLAND_DISPLAY=wayland-9876"} << "ja_JP.UTF-8"
            << "tekuteku: 時計を表示する画面を開けません: WAYLAND_DISPLAY=wayland-9876。\n";
        QTest::newRow("neither of the two")
            << QStringList{"DISPLAY=:9876", "WAYLAND_DISPLAY=wayland-9876"} << "C"
            << "tekuteku: cannot open the display to show the clock on: DISPLAY=:9876, "
               "WAYLAND_DISPLAY=wayland-9876.\n";
        QTest::newRow("X asked for by name")
            << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:9876"} << "C"
            << "tekuteku: cannot open the display to show the clock on: DISPLAY=:9876.\n";
    }
    void startOnADisplayThatDoesNotOpenEndsWithExitCode1() {
        QFETCH(QStringList, variables);
        QFETCH(QString, language);
        QFETCH(QString, err);

        const ProgramRun start = run(program, {}, root->path(), language, variables);
        QCOMPARE(start.exitCode, 1);
        QCOMPARE(start.err, err);
        QVERIFY(start.out.isEmpty());
        QCOMPARE(filesUnder(root->path()), before);
    }

    // The help names the files this run would use: the user's own, for an installed program.
    void helpTellsThePlaces() {
        const ProgramRun answer = run(program, {"--help"}, root->path());
        QCOMPARE(answer.exitCode, 0);
        const QStringList lines = answer.out.split('\n');
        QVERIFY2(lines.contains("Settings: " + root->path() + "/config/tekuteku/set.DATA"),
                 qPrintable(answer.out));
        QVERIFY2(lines.contains("Sounds: " + root->path() + "/data/tekuteku/oto, then " +
                                root->path() + "/usr/share/tekuteku/oto"),
                 qPrintable(answer.out));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
