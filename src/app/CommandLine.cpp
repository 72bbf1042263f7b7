/*
 * Settles from the terminal whether the clock starts at all, before any window exists.
 * answerCommandLine sets up a short-lived Qt application, parses the arguments and gives back
 * either an exit code or the way to start; refuseStartWithoutDisplay then turns a display that
 * cannot be used into an exit code. Both pick their wording through inUsersLanguage and write it
 * with print.
 */
#include "app/CommandLine.h"

#include "platform/DisplaySetup.h"
#include "platform/ExecutableFolder.h"
#include "platform/ProgramPlaces.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace {

constexpr int usageError = 2;
constexpr int noDisplay = 1;

// Our own few lines follow the user's language as Qt's do: Japanese or English.
QString inUsersLanguage(const char *english, const QString &japanese) {
    return QLocale::system().language() == QLocale::Japanese ? japanese
                                                             : QString::fromUtf8(english);
}

QString placesText() {
    const ProgramPlaces places =
        programPlaces(executableFolder(), userConfigHome(), userDataHome());
    // One arg call fills the four places in a single pass, so a path that itself contains "%1" is
    // printed as it stands.
    QString text =
        QStringLiteral("\n%1 %2\n%3 %4\n")
            .arg(inUsersLanguage("Settings:", QStringLiteral("設定:")), places.settingsFile,
                 inUsersLanguage("Sounds:", QStringLiteral("音声:")),
                 places.soundFolders.join(inUsersLanguage(", then ", QStringLiteral("、次に "))));
    if (places.settingsFile.startsWith(descriptorFolderPrefix)) {
        text += inUsersLanguage("(The program's own folder, reached through a descriptor: its name "
                                "is not in this system's character set.)\n",
                                QStringLiteral("(プログラムのフォルダーです。名前がこのシステムの"
                                               "文字で表せないため、記述子を通して使います。)\n"));
    }
    return text;
}

void print(FILE *stream, const QString &text) {
    // The converted bytes are a temporary that lives until the end of this statement, just long
    // enough for fputs.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

CommandLineAnswer answerCommandLine(int argc, char **argv) {
    // Without arguments no Qt application is built; the default answer has no exit code and
    // startAtOnce false.
    if (argc < 2) {
        return {};
    }
    // Gone again when this function returns, which it must be before main builds its QApplication:
    // Qt allows one application object at a time.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tekuteku"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TEKUTEKU_VERSION));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Installed before the help option is made, as that option's description is translated on
        // the spot. Where no translation loads, Qt's English stays.
        QCoreApplication::installTranslator(&qtTexts);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(inUsersLanguage(
        "A pixel-art clock: a boy walks the minutes along a seasonal path.",
        QStringLiteral(
            "てくてくどけい: 季節の道を男の子が歩いて時を知らせるドット絵の時計です。")));
    // Not Qt's help option, which also offers Qt's own options: the clock takes none of them.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption start(
        QStringLiteral("start"),
        inUsersLanguage("Shows the clock at once, as START does, without the settings window "
                        "(the start-at-login entry starts it so).",
                        QStringLiteral("設定画面を出さずに、START を押したときのように時計を表示"
                                       "します (ログイン時の起動はこれを使います)。")));
    parser.addOption(start);
    // parse only reports a failure, where process would end the program itself, so the exit code
    // can go back to main.
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, parser.errorText() + QLatin1Char('\n') + parser.helpText());
        return {usageError};
    }
    // A stray word such as "tekuteku now" parses without error and is refused here, with the first
    // such word named.
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr, inUsersLanguage("Unexpected argument '%1'.",
                                      QStringLiteral("余分な引数 '%1' があります。"))
                              .arg(parser.positionalArguments().constFirst()) +
                          QLatin1Char('\n') + parser.helpText());
        return {usageError};
    }
    // Errors were dealt with above, so "--help now" ends with 2, not 0. With both options given,
    // help wins over the version.
    if (parser.isSet(help)) {
        print(stdout, parser.helpText() + placesText());
        return {0};
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("tekuteku %1\n").arg(QCoreApplication::applicationVersion()));
        return {0};
    }
    return {std::nullopt, parser.isSet(start)};
}

std::optional<int> refuseStartWithoutDisplay() {
    // Here a value means failure: it holds the text that the message puts in place of %1.
    if (const std::optional<QString> unreachable = unreachableDisplay()) {
        print(stderr, inUsersLanguage("tekuteku: cannot open the display to show the clock on: "
                                      "%1.\n",
                                      QStringLiteral("tekuteku: 時計を表示する画面を開けません: "
                                                     "%1。\n"))
                          .arg(*unreachable));
        return noDisplay;
    }
    // An empty result tells main to go on starting.
    if (!displayMissing()) {
        return std::nullopt;
    }
    print(stderr, inUsersLanguage("tekuteku: no display to show the clock on: neither DISPLAY nor "
                                  "WAYLAND_DISPLAY is set.\n",
                                  QStringLiteral("tekuteku: 時計を表示する画面がありません: "
                                                 "DISPLAY も WAYLAND_DISPLAY もありません。\n")));
    return noDisplay;
}
