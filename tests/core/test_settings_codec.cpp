/*
 * Checks how settings become the lines of set.DATA and how those lines are read back, from raw
 * bytes to the loaded record. Saving turns a record into lines and then into code page bytes.
 * Loading picks the encoding by the byte-order mark, splits the lines, and parses each by its
 * place in the file. The tests take these stages one at a time, and the round trip sends a record
 * through all of them and a real file. Malformed input has three outcomes here: a replacement
 * character, a value left out, or an error with an exact message.
 */
#include "core/AppError.h"
#include "core/scene/TimeTexts.h"
#include "core/settings/ClockSettings.h"
#include "core/settings/SettingsCodec.h"
#include "core/settings/SettingsFile.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// Makes the optional types known to Qt's meta-type system, so they can be stored in data columns
// and fetched again.
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The message of the AppError the call raises, or an empty text when it returns.
QString errorOf(const std::function<void()> &call) {
    // Just AppError is turned into text. Any other exception passes through, so it cannot be
    // mistaken for an expected message.
    try {
        call();
    } catch (const AppError &error) {
        return error.message();
    }
    return {};
}

// What the program's load makes of the file its save wrote: the bytes go to set.DATA through
// the program's writer and come back through its reader, decoder and load, at the start of a
// program whose panel shows today, 2 January 2031, and whose spring button is checked.
SettingsRecord savedAndLoaded(const SettingsRecord &saved) {
    // The folder and the file in it are removed when this object goes out of scope, so each call
    // starts without an old set.DATA.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        // QVERIFY cannot be used here: on failure it returns without a value, which a function
        // returning a record does not allow.
        qFatal("no temporary folder for set.DATA");
    }
    const QString path = folder.filePath(QStringLiteral("set.DATA"));
    writeSettingsFile(path, encodeSettingsFile(settingsLines(saved)));
    const QDate today(2031, 1, 2);
    ClockSettings settings;
    // Must be set before the load. A file with an empty date line leaves this label in place, and
    // the round trip of empty texts expects it back as 2 January 2031.
    settings.notification.noteDate = dateLabel(today);
    loadSettingsLines(decodeSettingsFile(readSettingsFile(path)), today, settings,
                      LoadMoment::StartUp);
    return settingsRecordOf(settings);
}

// 年, 月 and 日 in the code page, and the UTF-8 byte-order mark.
const QByteArray sjisYear("\x94\x4e");
const QByteArray sjisMonth("\x8c\x8e");
const QByteArray sjisDay("\x93\xfa");
const QByteArray utf8Mark("\xef\xbb\xbf");

// The text behind its byte-order mark, two bytes a code unit in the given order.
QByteArray utf16(const QString &text, QSysInfo::Endian order) {
    QByteArray bytes = order == QSysInfo::LittleEndian ? "\xff\xfe" : "\xfe\xff";
    for (QChar unit : text) {
        const char high = char(unit.unicode() >> 8);
        const char low = char(unit.unicode() & 0xFF);
        bytes.append(order == QSysInfo::LittleEndian ? low : high);
        bytes.append(order == QSysInfo::LittleEndian ? high : low);
    }
    return bytes;
}

// Sets the date alone; the other values of the example file are the record's own defaults, so
// changing a default changes the expected bytes too.
SettingsRecord exampleRecord() {
    SettingsRecord record;
    record.dateLabel = u"2024年5月3日"_s;
    return record;
}

} // namespace

Q_DECLARE_METATYPE(SettingsRecord)

namespace QTest {
// QCOMPARE calls this to print both records when they differ, as their lines joined by bars. The
// text must be a heap copy, because QTest frees it with delete[].
template <> char *toString(const SettingsRecord &record) {
    return qstrdup(settingsLines(record).join(u'|').toUtf8().constData());
}
} // namespace QTest

class TestSettingsCodec : public QObject {
    Q_OBJECT

  private slots:
    void writesTheExampleFileByteForByte();
    void roundTrip_data();
    void roundTrip();
    void lineFourFollowsTheFixedSeason_data();
    void lineFourFollowsTheFixedSeason();
    void byteOrderMarks_data();
    void byteOrderMarks();
    void lineBreaks_data();
    void lineBreaks();
    void checkBoxLines_data();
    void checkBoxLines();
    void seasonLine_data();
    void seasonLine();
    void integerLines_data();
    void integerLines();
    void longLinesAreQuotedByTheirStart_data();
    void longLinesAreQuotedByTheirStart();
    void emptyNotificationLinesTakeDefaults_data();
    void emptyNotificationLinesTakeDefaults();
    void missingLineNamesItsIndex_data();
    void missingLineNamesItsIndex();
    void fileErrorMessages();
};

void TestSettingsCodec::writesTheExampleFileByteForByte() {
    const QByteArray expected =
        "1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n15793151\r\n\r\n12\r\n0\r\n2024" + sjisYear + "5" +
        sjisMonth + "3" + sjisDay + "\r\nOFF\r\n";
    QCOMPARE(encodeSettingsFile(settingsLines(exampleRecord())), expected);
}

// The rows give a record and what comes back after a save and a load. The two are the same unless
// the file cannot hold a value or the load fills in a default.
void TestSettingsCodec::roundTrip_data() {
    QTest::addColumn<SettingsRecord>("saved");
    QTest::addColumn<SettingsRecord>("expected");

    QTest::newRow("example") << exampleRecord() << exampleRecord();

    SettingsRecord allOn = exampleRecord();
    allOn.voiceAllowed = false;
    allOn.clockHidden = true;
    allOn.seasonFixed = true;
    allOn.checkedSeason = 4;
    allOn.frameColour = 0x0000FF;
    allOn.notifyHour = u"23"_s;
    allOn.notifyMinute = u"59"_s;
    allOn.notifyState = u"ON"_s;
    QTest::newRow("every switch turned") << allOn << allOn;

    SettingsRecord negative = exampleRecord();
    negative.sceneLeft = -1234;
    negative.sceneTop = -7;
    // The colour is kept as a signed number, so one below zero has to come back unchanged.
    negative.frameColour = -16777201;
    QTest::newRow("negative positions and colour") << negative << negative;

    SettingsRecord extremes = exampleRecord();
    // The smallest and the largest int must pass through text without clipping or overflow.
    extremes.sceneLeft = std::numeric_limits<int>::min();
    extremes.sceneTop = std::numeric_limits<int>::max();
    QTest::newRow("32-bit extremes") << extremes << extremes;

    SettingsRecord summer = exampleRecord();
    // The chosen season has to survive although it is not fixed, and loading it must not switch
    // the fixing on.
    summer.checkedSeason = 2;
    QTest::newRow("season chosen but not fixed") << summer << summer;

    // Line 3 "0" changes nothing on load, so the buttons keep what they held.
    SettingsRecord noSeason = exampleRecord();
    noSeason.checkedSeason = 0;
    QTest::newRow("no season button checked") << noSeason << exampleRecord();

    SettingsRecord foreign = exampleRecord();
    foreign.dateLabel = u"2024年5月3日 café \U0001F600"_s;
    SettingsRecord foreignRead = foreign;
    // The loss happens while saving: é and the emoji each become one question mark in the file,
    // and no load can bring them back. The Japanese part of the label is in the code page and
    // stays.
    foreignRead.dateLabel = u"2024年5月3日 caf? ?"_s;
    QTest::newRow("characters the code page lacks become ?") << foreign << foreignRead;

    // Empty notification texts come back as the defaults of load settings; without a date the
    // panel keeps its own, today's.
    SettingsRecord emptyTexts = exampleRecord();
    emptyTexts.notifyHour.clear();
    emptyTexts.notifyMinute.clear();
    emptyTexts.dateLabel.clear();
    emptyTexts.notifyState.clear();
    SettingsRecord defaults = exampleRecord();
    defaults.notifyHour = u"12"_s;
    defaults.notifyMinute = u"0"_s;
    defaults.dateLabel = u"2031年1月2日"_s;
    // An empty state line loads as "ON", so a record saved without a state comes back armed at
    // 12:0.
    defaults.notifyState = u"ON"_s;
    QTest::newRow("empty notification texts") << emptyTexts << defaults;
}

void TestSettingsCodec::roundTrip() {
    QFETCH(SettingsRecord, saved);
    QFETCH(SettingsRecord, expected);

    // The count is checked ahead of the values. Empty texts still take up a line each, since a
    // dropped one would move the lines behind it to wrong places.
    QCOMPARE(decodeSettingsFile(encodeSettingsFile(settingsLines(saved))).size(),
             settingsLineCount);
    QCOMPARE(savedAndLoaded(saved), expected);
}

void TestSettingsCodec::lineFourFollowsTheFixedSeason_data() {
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("line3");
    QTest::addColumn<QString>("line4");

    QTest::newRow("not fixed, spring") << false << 1 << u"1"_s << u"1"_s;
    QTest::newRow("not fixed, winter") << false << 4 << u"4"_s << u"4"_s;
    QTest::newRow("not fixed, none") << false << 0 << u"0"_s << u"0"_s;
    QTest::newRow("fixed, autumn") << true << 3 << u"3"_s << u"1"_s;
    QTest::newRow("fixed, none") << true << 0 << u"0"_s << u"1"_s;
}

void TestSettingsCodec::lineFourFollowsTheFixedSeason() {
    QFETCH(bool, fixed);
    QFETCH(int, season);
    QFETCH(QString, line3);
    QFETCH(QString, line4);

    SettingsRecord record;
    record.seasonFixed = fixed;
    record.checkedSeason = season;
    const QStringList lines = settingsLines(record);
    QCOMPARE(lines.size(), settingsLineCount);
    QCOMPARE(lines[SeasonLine], line3);
    QCOMPARE(lines[SeasonIfFixedLine], line4);
    // The reserved line keeps its place as an empty text, so the notification lines behind it do
    // not move.
    QCOMPARE(lines[ReservedLine], QString());
}

// The first bytes choose the decoder: a UTF-8 mark, a UTF-16 mark of either byte order, or no mark
// for the code page. The same three lines must come out of all four forms.
void TestSettingsCodec::byteOrderMarks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    const QStringList dateLines{u"1"_s, u"2024年5月3日"_s, u"OFF"_s};
    QTest::newRow("none: code page")
        << "1\r\n2024" + sjisYear + "5" + sjisMonth + "3" + sjisDay + "\r\nOFF\r\n"
        << dateLines;
    QTest::newRow("UTF-8") << utf8Mark + "1\r\n2024年5月3日\r\nOFF\r\n" << dateLines;
    const QString dateText = u"1\r\n2024年5月3日\r\nOFF\r\n"_s;
    QTest::newRow("UTF-16 little-endian") << utf16(dateText, QSysInfo::LittleEndian) << dateLines;
    QTest::newRow("UTF-16 big-endian") << utf16(dateText, QSysInfo::BigEndian) << dateLines;
    // The spare byte cannot form a code unit, but it shows up as a line of one U+FFFD instead of
    // being dropped silently.
    QTest::newRow("UTF-16 with an odd byte at the end")
        << utf16(u"1\n"_s, QSysInfo::LittleEndian) + "2" << QStringList{u"1"_s, u"\uFFFD"_s};
    // A mark with nothing behind it is an empty file: no lines, not one empty line.
    QTest::newRow("UTF-16 mark alone") << utf16({}, QSysInfo::BigEndian) << QStringList();
    // 年 is three bytes in UTF-8, so chopping one leaves two, and each is expected to give its own
    // U+FFFD.
    QTest::newRow("UTF-8 cut off inside a character")
        << utf8Mark + "1\r\n" + QByteArray("年").chopped(1)
        << QStringList{u"1"_s, u"\uFFFD\uFFFD"_s};
    // 0xE5 announces two more bytes, but the line feed is none of them and must still end the
    // line, or the "0" would move up into the line before it.
    QTest::newRow("UTF-8 bad byte keeps the break")
        << utf8Mark + "\xe5\n0" << QStringList{u"\uFFFD"_s, u"0"_s};
    QTest::newRow("UTF-8 mark alone") << utf8Mark << QStringList();
    // Just the first mark is taken off. The second is ordinary text and stays at the head of the
    // line as U+FEFF.
    QTest::newRow("UTF-8 mark only once skipped")
        << utf8Mark + utf8Mark + "1" << QStringList{u"\uFEFF1"_s};
    // Two of the mark's three bytes are no mark, so the code page applies: 0xEF gives U+FFFD and
    // 0xBB is the half-width katakana ｻ.
    QTest::newRow("broken UTF-8 mark: code page") << utf8Mark.chopped(1) + "1\r\n"
                                                  << QStringList{u"\uFFFDｻ1"_s};
}

void TestSettingsCodec::byteOrderMarks() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(decodeSettingsFile(bytes), lines);
}

// CR LF together, a lone CR and a lone LF each end one line, and one file may mix them. A break at
// the end closes the last line without opening a further empty one, so "a\r\nb" and "a\r\nb\r\n"
// both give two lines.
void TestSettingsCodec::lineBreaks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("no break at the end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines between count")
        << QByteArray("a\r\n\r\n\nb\r\n") << QStringList{"a", "", "", "b"};
    // Just CR followed by LF is a pair. In the other order the two characters are two breaks with
    // an empty line between them.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    // One break makes one empty line, whereas a file of no bytes makes no line at all; the loader
    // can thus tell an empty line from a missing one.
    QTest::newRow("one break only") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("spaces kept") << QByteArray(" 1 \r\n") << QStringList{" 1 "};
    // Splitting does not stop at the thirteen lines the settings use, and extra lines come through
    // unchanged.
    QTest::newRow("lines past 13 kept")
        << QByteArray("0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14")
        << QStringList{"0", "1", "2",  "3",  "4",  "5",  "6", "7",
                       "8", "9", "10", "11", "12", "13", "14"};
}

void TestSettingsCodec::lineBreaks() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(decodeSettingsFile(bytes), lines);
}

// Just the exact texts "1" and "0" give a value. Everything else gives an empty optional and no
// error, and blanks are not trimmed first.
void TestSettingsCodec::checkBoxLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<bool>>("checked");

    QTest::newRow("1") << u"1"_s << std::optional<bool>(true);
    QTest::newRow("0") << u"0"_s << std::optional<bool>(false);
    QTest::newRow("trailing space") << u"1 "_s << std::optional<bool>();
    QTest::newRow("leading space") << u" 1"_s << std::optional<bool>();
    QTest::newRow("true") << u"true"_s << std::optional<bool>();
    QTest::newRow("leading zero") << u"01"_s << std::optional<bool>();
    // Qt's digit functions take a full-width １ for the digit 1, so the line has to be compared
    // with the ASCII character.
    QTest::newRow("full-width digit") << u"１"_s << std::optional<bool>();
    QTest::newRow("empty") << QString() << std::optional<bool>();
}

void TestSettingsCodec::checkBoxLines() {
    QFETCH(QString, line);
    QFETCH(std::optional<bool>, checked);
    QCOMPARE(checkStateFromLine(line), checked);
}

// Accepted are the single digits 1 to 4. "0", which is saved when no button is checked, gives an
// empty optional just as a malformed line does.
void TestSettingsCodec::seasonLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<int>>("season");

    QTest::newRow("1 spring") << u"1"_s << std::optional<int>(1);
    QTest::newRow("2 summer") << u"2"_s << std::optional<int>(2);
    QTest::newRow("3 autumn") << u"3"_s << std::optional<int>(3);
    QTest::newRow("4 winter") << u"4"_s << std::optional<int>(4);
    QTest::newRow("0 none") << u"0"_s << std::optional<int>();
    QTest::newRow("5") << u"5"_s << std::optional<int>();
    QTest::newRow("春") << u"春"_s << std::optional<int>();
    QTest::newRow("leading space") << u" 1"_s << std::optional<int>();
    QTest::newRow("trailing space") << u"2 "_s << std::optional<int>();
    QTest::newRow("leading zero") << u"03"_s << std::optional<int>();
    QTest::newRow("empty") << QString() << std::optional<int>();
}

void TestSettingsCodec::seasonLine() {
    QFETCH(QString, line);
    QFETCH(std::optional<int>, season);
    QCOMPARE(seasonFromLine(line), season);
}

// An integer line is an optional sign and ASCII digits, and its value must fit in 32 bits. In the
// refused rows the 0 is a filler that is not compared.
void TestSettingsCodec::integerLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("0") << u"0"_s << 0 << true;
    QTest::newRow("-1") << u"-1"_s << -1 << true;
    QTest::newRow("largest") << u"2147483647"_s << 2147483647 << true;
    QTest::newRow("smallest") << u"-2147483648"_s << std::numeric_limits<int>::min() << true;
    QTest::newRow("cream") << u"15793151"_s << 15793151 << true;
    QTest::newRow("plus sign") << u"+5"_s << 5 << true;
    // Fifteen digits, but the value is -12: the limit is on the value and not on the length of the
    // text.
    QTest::newRow("leading zeros") << u"-000000000000012"_s << -12 << true;
    QTest::newRow("one past the largest") << u"2147483648"_s << 0 << false;
    QTest::newRow("one past the smallest") << u"-2147483649"_s << 0 << false;
    QTest::newRow("far too long") << u"99999999999999999999999"_s << 0 << false;
    QTest::newRow("empty") << QString() << 0 << false;
    QTest::newRow("leading space") << u" 1"_s << 0 << false;
    QTest::newRow("trailing space") << u"1 "_s << 0 << false;
    QTest::newRow("C hexadecimal") << u"0x10"_s << 0 << false;
    QTest::newRow("Pascal hexadecimal") << u"$10"_s << 0 << false;
    QTest::newRow("sign alone") << u"-"_s << 0 << false;
    QTest::newRow("two signs") << u"--1"_s << 0 << false;
    QTest::newRow("decimal point") << u"1.0"_s << 0 << false;
    QTest::newRow("full-width digits") << u"１２"_s << 0 << false;
    // The text must be refused whole; a parser that stopped at the nul would accept it as 1.
    QTest::newRow("nul inside") << u"1"_s + QChar(0) + u"2"_s << 0 << false;
}

void TestSettingsCodec::integerLines() {
    QFETCH(QString, line);
    QFETCH(int, value);
    QFETCH(bool, accepted);

    int parsed = 0;
    // One call serves both kinds of rows: it stores the number through the captured reference or
    // yields the error text. On an error parsed keeps its 0.
    const QString error = errorOf([&] { parsed = integerFromLine(line); });
    if (accepted) {
        QCOMPARE(error, QString());
        QCOMPARE(parsed, value);
    } else {
        QCOMPARE(error, u"''"_s + line + u"'' は整数ではありません"_s);
    }
}

// A line that is no number is quoted in the error box by its start alone: quoted whole, a line of a
// megabyte made a box taller than the screen that took seconds to show.
void TestSettingsCodec::longLinesAreQuotedByTheirStart_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("quoted");

    // Forty UTF-16 code units is the longest text quoted whole. A longer line is cut there and
    // gets an ellipsis, which comes on top of the forty.
    const QString forty = u"1234567890"_s.repeated(4);
    const QString astral = u"\U0001D7D8"_s; // 𝟘, two UTF-16 code units
    QTest::newRow("forty characters: whole") << forty << forty;
    QTest::newRow("forty-one characters: forty and an ellipsis") << forty + u'x' << forty + u'…';
    QTest::newRow("a megabyte of digits") << QString(1024 * 1024, u'9') << QString(40, u'9') + u'…';
    // The character takes units 40 and 41. A cut after 40 would leave half of a surrogate pair, so
    // the quote stops at 39.
    QTest::newRow("a character outside the BMP across the cut: left out whole")
        << forty.first(39) + astral + u"x"_s << forty.first(39) + u'…';
    // Here the pair takes units 39 and 40 and fits exactly. The ellipsis stands for the "x" behind
    // it.
    QTest::newRow("a character outside the BMP ending at the cut: kept")
        << forty.first(38) + astral + u"x"_s << forty.first(38) + astral + u'…';
}

void TestSettingsCodec::longLinesAreQuotedByTheirStart() {
    QFETCH(QString, line);
    QFETCH(QString, quoted);
    QCOMPARE(errorOf([&] { integerFromLine(line); }),
             u"''"_s + quoted + u"'' は整数ではありません"_s);
}

// One line is given to all four readers. An empty one takes the default of each reader, and any
// other text is handed on as it is, even a blank or one that is no hour or date.
void TestSettingsCodec::emptyNotificationLinesTakeDefaults_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("dateLabel");
    QTest::addColumn<QString>("state");

    // The default date has two-digit month and day, 03月07日, unlike the label of the panel, which
    // writes 1月2日.
    QTest::newRow("empty") << QString() << u"12"_s << u"0"_s << u"2024年03月07日"_s << u"ON"_s;
    QTest::newRow("space is not empty") << u" "_s << u" "_s << u" "_s << u" "_s << u" "_s;
    QTest::newRow("verbatim") << u"ONN"_s << u"ONN"_s << u"ONN"_s << u"ONN"_s << u"ONN"_s;
}

void TestSettingsCodec::emptyNotificationLinesTakeDefaults() {
    QFETCH(QString, line);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, dateLabel);
    QFETCH(QString, state);

    QCOMPARE(notifyHourFromLine(line), hour);
    QCOMPARE(notifyMinuteFromLine(line), minute);
    // The day is passed in, so the expected label does not depend on the date the test runs on.
    QCOMPARE(dateLabelFromLine(line, QDate(2024, 3, 7)), dateLabel);
    QCOMPARE(notifyStateFromLine(line), state);
}

// In these rows the index equals the number of lines, which is the first place past the end.
void TestSettingsCodec::missingLineNamesItsIndex_data() {
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("index");

    QTest::newRow("empty file, first line") << 0 << 0;
    QTest::newRow("12 lines, state line") << 12 << 12;
    QTest::newRow("7 lines, frame colour") << 7 << 7;
}

void TestSettingsCodec::missingLineNamesItsIndex() {
    QFETCH(int, lineCount);
    QFETCH(int, index);

    QStringList lines;
    // Each line holds its own index as text, so reading a neighbour by mistake would show in the
    // comparison.
    for (int i = 0; i < lineCount; ++i)
        lines.append(QString::number(i));
    // Checks that the last present line can still be read. An empty list has none, and the index
    // would be -1.
    if (lineCount > 0)
        QCOMPARE(settingsLine(lines, lineCount - 1), QString::number(lineCount - 1));
    QCOMPARE(errorOf([&] { settingsLine(lines, index); }),
             u"リストのインデックスが範囲を超えています (%1)"_s.arg(index));
}

// The two messages are laid out differently: the one for opening has the path bare and a blank
// after the reason, the one for creating has the path in quotes and no blank before the reason.
void TestSettingsCodec::fileErrorMessages() {
    QCOMPARE(openErrorMessage(u"/opt/teku/set.DATA"_s, u"No such file or directory"_s),
             u"ファイル /opt/teku/set.DATA は開けません。 No such file or directory "_s);
    QCOMPARE(createErrorMessage(u"/opt/teku/set.DATA"_s, u"Permission denied"_s),
             u"ファイル \"/opt/teku/set.DATA\" を作成できません。Permission denied"_s);
    // A path that looks like a placeholder stays as it is.
    QCOMPARE(createErrorMessage(u"/tmp/%2/set.DATA"_s, u"x"_s),
             u"ファイル \"/tmp/%2/set.DATA\" を作成できません。x"_s);
}

// Runs with a core application object and no window system, so the test also works on a machine
// without a display.
QTEST_GUILESS_MAIN(TestSettingsCodec)
#include "test_settings_codec.moc"
