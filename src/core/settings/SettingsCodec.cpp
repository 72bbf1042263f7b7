/*
 * Translates between a SettingsRecord, its list of text lines and the bytes of the settings file.
 * Saving runs settingsLines and then encodeSettingsFile, which writes CP932; reading runs
 * decodeSettingsFile, which also takes UTF-8 and UTF-16 when a byte order mark announces them. The
 * small functions after that turn single lines into values: switches and seasons answer with an
 * empty optional when they hold no choice, integers throw an AppError, and empty notification
 * lines get defaults.
 */
#include "core/settings/SettingsCodec.h"

#include "core/AppError.h"
#include "core/scene/TimeTexts.h"
#include "core/settings/LegacyCodePage.h"

#include <QStringDecoder>
#include <QtEndian>
#include <limits>

namespace {

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The size check comes first, so a file shorter than the mark is never read past its end.
bool startsWith(const QByteArray &bytes, std::initializer_list<unsigned char> mark) {
    if (bytes.size() < static_cast<qsizetype>(mark.size()))
        return false;
    qsizetype at = 0;
    for (unsigned char byte : mark)
        if (static_cast<unsigned char>(bytes[at++]) != byte)
            return false;
    return true;
}

// An odd byte left at the end cannot be a whole code unit; it reads as U+FFFD.
template <typename ReadUnit> QString decodeUtf16(const QByteArray &bytes, ReadUnit readUnit) {
    QString text;
    text.reserve(bytes.size() / 2 + 1);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    // Starts behind the two-byte mark. The bytes FF FE 41 00 42 give "A" from the one whole unit,
    // then U+FFFD for the single byte left.
    qsizetype at = 2;
    for (; at + 1 < bytes.size(); at += 2)
        text.append(QChar(readUnit(data + at)));
    if (at < bytes.size())
        text.append(QChar::ReplacementCharacter);
    return text;
}

// Stateless, so that a sequence cut off at the end still shows as U+FFFD; a second mark is text.
QString decodeUtf8(const QByteArray &bytes) {
    // The caller has already cut off the first mark; ConvertInitialBom keeps the decoder from
    // swallowing another.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Only a mark at the very start selects Unicode. Without one the bytes are read as CP932, even if
// they happen to be valid UTF-8.
QString decodeText(const QByteArray &bytes) {
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return decodeUtf8(bytes.sliced(3));
    if (startsWith(bytes, {0xFF, 0xFE}))
        return decodeUtf16(bytes,
                           [](const uchar *unit) { return qFromLittleEndian<quint16>(unit); });
    if (startsWith(bytes, {0xFE, 0xFF}))
        return decodeUtf16(bytes, [](const uchar *unit) { return qFromBigEndian<quint16>(unit); });
    return decodeLegacyCodePage(bytes);
}

// Accepts CR LF, a lone CR and a lone LF, even mixed. Empty lines are kept, since lines are found
// by their position: "a", CR LF, CR LF, "b" gives "a", "" and "b".
QStringList splitLines(const QString &text) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text[at];
        if (c != u'\r' && c != u'\n') {
            ++at;
            continue;
        }
        lines.append(text.mid(start, at - start));
        // CR LF is skipped as one break; taken as two, it would put an empty line after each real
        // one and shift the positions.
        at += (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ? 2 : 1;
        start = at;
    }
    // A break at the very end adds no empty line after it, so what encodeSettingsFile writes comes
    // back with the same number of lines.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// A line quoted in an error box: its start is enough to find it by, and a whole line of a
// megabyte would make a box taller than any screen that takes seconds to lay out.
QString quotedStart(const QString &line) {
    constexpr qsizetype quotedLength = 40;
    // Up to 40 units are quoted whole; a longer line is cut to 40, or 39 where the 40th is the
    // first half of a surrogate pair.
    if (line.size() <= quotedLength)
        return line;
    // Never half of a character outside the Basic Multilingual Plane.
    const qsizetype cut =
        line[quotedLength - 1].isHighSurrogate() ? quotedLength - 1 : quotedLength;
    return line.first(cut) + u'…';
}

QString notAnInteger(const QString &line) {
    return QStringLiteral("''%1'' は整数ではありません").arg(quotedStart(line));
}

} // namespace

// The order of the entries is the file format, so the empty ninth line has to stay to hold its
// place. The fifth line depends on the switch: with season 3 checked, lines four and five are "3"
// and "1" when the season is fixed, "3" and "3" when it is not.
QStringList settingsLines(const SettingsRecord &record) {
    const QString season = QString::number(record.checkedSeason);
    return {
        flag(record.voiceAllowed),
        flag(record.clockHidden),
        flag(record.seasonFixed),
        season,
        record.seasonFixed ? flag(true) : season,
        QString::number(record.sceneLeft),
        QString::number(record.sceneTop),
        QString::number(record.frameColour),
        QString(),
        record.notifyHour,
        record.notifyMinute,
        record.dateLabel,
        record.notifyState,
    };
}

// The last line gets its CR LF too. A line that itself contained a break would come back as two
// and move all those after it.
QByteArray encodeSettingsFile(const QStringList &lines) {
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return encodeLegacyCodePage(text);
}

QStringList decodeSettingsFile(const QByteArray &bytes) {
    return splitLines(decodeText(bytes));
}

// Returns a reference into lines, so the list must outlive the result. An index outside the list,
// as with a file cut short, throws.
const QString &settingsLine(const QStringList &lines, int index) {
    if (index < 0 || index >= lines.size())
        throw AppError(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(index));
    return lines[index];
}

// Only the exact texts count: "01", " 1" and an empty line all give no choice.
std::optional<bool> checkStateFromLine(const QString &line) {
    if (line == u"1")
        return true;
    if (line == u"0")
        return false;
    return std::nullopt;
}

std::optional<int> seasonFromLine(const QString &line) {
    if (line.size() == 1 && line[0] >= u'1' && line[0] <= u'4')
        return line[0].unicode() - u'0';
    return std::nullopt;
}

int integerFromLine(const QString &line) {
    // Decimal digits only, with one optional sign: no spaces, no hexadecimal, nothing that
    // QString::toInt would also accept.
    qsizetype at = 0;
    const bool negative = line.startsWith(u'-');
    if (negative || line.startsWith(u'+'))
        at = 1;
    // Catches an empty line as well as a sign with no digits after it.
    if (at == line.size())
        throw AppError(notAnInteger(line));
    // Negated in 64 bits, because the smallest int has no positive counterpart in an int. So
    // "-2147483648" is accepted and "2147483648" is refused.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    qint64 magnitude = 0;
    for (; at < line.size(); ++at) {
        const char16_t c = line[at].unicode();
        if (c < u'0' || c > u'9')
            throw AppError(notAnInteger(line));
        magnitude = magnitude * 10 + (c - u'0');
        // Checked after each digit, so magnitude never passes ten times the limit plus 9, which 64
        // bits hold however long the line is.
        if (magnitude > limit)
            throw AppError(notAnInteger(line));
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Only an empty line gets the default here and in the three functions below; other text is
// returned as it stands, without a check.
QString notifyHourFromLine(const QString &line) {
    return line.isEmpty() ? QStringLiteral("12") : line;
}

QString notifyMinuteFromLine(const QString &line) {
    return line.isEmpty() ? QStringLiteral("0") : line;
}

QString dateLabelFromLine(const QString &line, QDate today) {
    return line.isEmpty() ? dateLabel(today, DateDigits::Padded) : line;
}

QString notifyStateFromLine(const QString &line) {
    return line.isEmpty() ? QStringLiteral("ON") : line;
}

// Both texts go in with a single arg call, so a "%2" inside the path is not taken for a
// placeholder.
QString openErrorMessage(const QString &path, const QString &systemText) {
    return QStringLiteral("ファイル %1 は開けません。 %2 ").arg(path, systemText);
}

QString createErrorMessage(const QString &path, const QString &systemText) {
    return QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(path, systemText);
}
