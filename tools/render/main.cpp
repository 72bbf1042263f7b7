// Renders the scene window without a display into a PNG of exactly its client area.
#include "core/Clock.h"
#include "core/settings/ClockSettings.h"
#include "ui/Fonts.h"
#include "ui/scene/SceneWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QImage>
#include <cstdio>
#include <optional>

namespace {

// Exit status for a bad command line, kept apart from the 1 returned when the picture cannot be
// written.
constexpr int badOptions = 2;

// The defaults stand for options that are not given. The time and the output file have no usable
// default here; parse fills in the first and insists on the second.
struct RenderOptions {
    QDateTime at;
    int ticks = 1;
    int scale = 1;
    ClockSettings settings;
    QString out;
};

// Both bounds are allowed. Text that is not a whole number, or is too large for an int, gives
// nullopt just as a value out of range does: for 1 to 4, "4" passes while "5" and "x" do not.
std::optional<int> boundedNumber(const QString &text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Fills options from the command line, or returns the message that says what is wrong.
QString parse(const QStringList &arguments, RenderOptions &options) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Renders the clock scene into a PNG file.");
    const QCommandLineOption at("at", "Local time to show (default: now).", "YYYY-MM-DD HH:MM:SS");
    const QCommandLineOption ticks(
        "ticks", "Scene ticks run before rendering (default 1); 0 shows the window as created.",
        "N");
    const QCommandLineOption clockHidden("clock-hidden", "Hide the digital clock.");
    const QCommandLineOption season("season", "Fix the season: 1 spring .. 4 winter.", "1..4");
    const QCommandLineOption scale("scale", "Enlarge K times, pixel for pixel (default 1).", "K");
    const QCommandLineOption out("out", "PNG file to write.", "FILE");
    parser.addOptions({at, ticks, clockHidden, season, scale, out});
    parser.addHelpOption();

    // Unlike process(), parse() does not end the program on an error, so the caller decides how to
    // report it.
    if (!parser.parse(arguments)) {
        return parser.errorText();
    }
    // Tested before the other checks, so help can be asked for without the required --out.
    if (parser.isSet("help")) {
        return parser.helpText();
    }
    if (!parser.positionalArguments().isEmpty()) {
        return "unexpected argument: " + parser.positionalArguments().first();
    }
    options.at = QDateTime::currentDateTime();
    if (parser.isSet(at)) {
        // The case of the letters matters: MM is the month and mm the minute. Text that does not
        // fit, or names a date such as month 13, gives an invalid time.
        options.at = QDateTime::fromString(parser.value(at), "yyyy-MM-dd HH:mm:ss");
        if (!options.at.isValid()) {
            return "--at wants a local time as \"YYYY-MM-DD HH:MM:SS\", not \"" + parser.value(at) +
                   "\"";
        }
    }
    if (parser.isSet(ticks)) {
        const auto value = boundedNumber(parser.value(ticks), 0, 1000000);
        if (!value) {
            return "--ticks wants a whole number from 0 to 1000000";
        }
        options.ticks = *value;
    }
    if (parser.isSet(season)) {
        const auto value = boundedNumber(parser.value(season), 1, 4);
        if (!value) {
            return "--season wants 1 (spring), 2 (summer), 3 (autumn) or 4 (winter)";
        }
        // The number is set together with the flag that fixes the season; without --season both
        // keep their defaults from ClockSettings.
        options.settings.options.seasonFixed = true;
        options.settings.options.season = *value;
    }
    if (parser.isSet(scale)) {
        const auto value = boundedNumber(parser.value(scale), 1, 64);
        if (!value) {
            return "--scale wants a whole number from 1 to 64";
        }
        options.scale = *value;
    }
    options.settings.options.clockHidden = parser.isSet(clockHidden);
    options.settings.options.voiceOn = false;
    options.out = parser.value(out);
    if (options.out.isEmpty()) {
        return "--out FILE is required";
    }
    // An empty string means success, which is why main tests the result with isEmpty.
    return {};
}

} // namespace

int main(int argc, char **argv) {
    // Qt picks its platform while the application object is constructed, so this has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loadTahoma();

    RenderOptions options;
    // The parser expects the program name as the first entry, and app.arguments() supplies it.
    const QString problem = parse(app.arguments(), options);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "tekuteku-render: %s\n", qPrintable(problem));
        return badOptions;
    }

    // Declared before the window, so it is destroyed after it. Nothing in this function moves the
    // clock on, however many ticks are run.
    FakeClock clock(options.at);
    SceneWindow sceneWindow(clock, options.settings);
    for (int tick = 0; tick < options.ticks; ++tick) {
        sceneWindow.sceneTick();
    }
    // The running clock writes its readout a second after it starts; without this tick the
    // readout would stand empty under the scene.
    if (options.ticks > 0) {
        sceneWindow.clockTick();
    }
    QImage image = sceneWindow.grab().toImage();
    if (options.scale > 1) {
        // Fast transformation takes the nearest pixel instead of blending, so at scale 3 each
        // pixel becomes a sharp 3 by 3 block.
        image = image.scaled(image.size() * options.scale, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    }
    // The format is named outright, so the file is a PNG whatever its extension.
    if (!image.save(options.out, "PNG")) {
        std::fprintf(stderr, "tekuteku-render: cannot write %s\n", qPrintable(options.out));
        return 1;
    }
    return 0;
}
