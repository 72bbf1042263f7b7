/*
 * Checks the conversion between Unicode text and the bytes of a double-byte Japanese code page in
 * both directions. The row-driven tests compare short texts with exact bytes, while two loops
 * cover long input and the double-byte range. Neither direction is expected to fail on bad input:
 * encoding puts a question mark for what the page lacks, and decoding puts U+FFFD for bytes that
 * form no character.
 */
#include "core/settings/LegacyCodePage.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLegacyCodePage : public QObject {
    Q_OBJECT

  private slots:
    void encodes_data();
    void encodes();
    void decodes_data();
    void decodes();
    void decodesLongTextPastAnyBuffer();
    void everyDoubleByteCharacterReadsBackAsWritten();
};

namespace {

// 年, 月 and 日 in the code page.
const QByteArray sjisYear("\x94\x4e");
const QByteArray sjisMonth("\x8c\x8e");
const QByteArray sjisDay("\x93\xfa");
// Built from a count and a character because a literal "\0" would be measured up to its first nul
// and give an empty array.
const QByteArray nul(1, '\0');

} // namespace

void TestLegacyCodePage::encodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << u"OFF 15793151"_s << QByteArray("OFF 15793151");
    QTest::newRow("date label") << u"2024年5月3日"_s
                                << "2024" + sjisYear + "5" + sjisMonth + "3" + sjisDay;
    QTest::newRow("half-width katakana") << u"ｱｲ"_s << QByteArray("\xb1\xb2");
    QTest::newRow("ideographic space")
        << u"固定して使う　-"_s << QByteArray::fromHex("8cc592e882b582c48e6782a48140") + "-";
    QTest::newRow("latin letter missing from the page") << u"caf\u00e9!"_s << QByteArray("caf?!");
    QTest::newRow("each missing character is one ?") << u"\u00e9\u00e8年"_s << "??" + sjisYear;
    // The emoji is two UTF-16 code units, yet it must give one question mark, so the encoder has
    // to treat a surrogate pair as one character.
    QTest::newRow("character beyond the BMP") << u"a\U0001F600b"_s << QByteArray("a?b");
    QTest::newRow("lone surrogate") << u"a"_s + QChar(0xD800) + u"b"_s << QByteArray("a?b");
    QTest::newRow("nul kept") << QString(QChar(0)) + u"1"_s << nul + "1";
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestLegacyCodePage::encodes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeLegacyCodePage(text), bytes);
}

void TestLegacyCodePage::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("date label") << "2024" + sjisYear + "5" + sjisMonth + "3" + sjisDay
                                << u"2024年5月3日"_s;
    QTest::newRow("backslash and tilde stay ascii") << QByteArray("\\~") << u"\\~"_s;
    QTest::newRow("byte outside the page") << "a" + QByteArray("\x80") + "b" << u"a\uFFFDb"_s;
    QTest::newRow("lead byte cut off at the end") << QByteArray("1\x94") << u"1\uFFFD"_s;
    // 0x81 opens a two-byte character, but a line feed cannot be its second byte. Swallowing the
    // break here would join two lines of a settings file and shift the index of those after it.
    QTest::newRow("lead byte before a line break keeps the break")
        << QByteArray("\x81\n2") << u"\uFFFD\n2"_s;
    QTest::newRow("run of bad bytes") << QByteArray("\xff\xff\xff") << u"\uFFFD\uFFFD\uFFFD"_s;
    QTest::newRow("nul kept") << nul + "1" << QString(QChar(0)) + u"1"_s;
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestLegacyCodePage::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeLegacyCodePage(bytes), text);
}

// Output passes through a fixed chunk; text many times its size must come through whole, with
// the bad bytes in their places.
void TestLegacyCodePage::decodesLongTextPastAnyBuffer() {
    // Each round adds four bytes and three code units, so the decoder gets 20000 bytes and must
    // return 15000 code units.
    QByteArray bytes;
    QString expected;
    for (int i = 0; i < 5000; ++i) {
        bytes += sjisYear + "a" + QByteArray("\x80");
        expected += u"年a\uFFFD"_s;
    }
    QCOMPARE(decodeLegacyCodePage(bytes), expected);
    // The way back is not lossless: U+FFFD has no code in the page and becomes a question mark.
    // Byte 0x80 occurs in the input just as the bad byte, so replacing it in a copy gives the
    // expected bytes.
    QCOMPARE(encodeLegacyCodePage(expected), QByteArray(bytes).replace('\x80', '?'));
}

// A lead byte with every trail byte: whatever decodes to a real character must encode back to a
// sequence that decodes to that same character (the page has a few duplicate codes).
void TestLegacyCodePage::everyDoubleByteCharacterReadsBackAsWritten() {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const QByteArray pair = QByteArray(1, char(lead)) + char(trail);
            const QString character = decodeLegacyCodePage(pair);
            // Pairs that are no character are passed over: they decode to U+FFFD, or to two
            // characters when the first byte stands alone, as 0xB1 0x40 gives a half-width
            // katakana and "@".
            if (character.size() != 1 || character[0] == QChar::ReplacementCharacter)
                continue;
            const QByteArray written = encodeLegacyCodePage(character);
            QVERIFY2(decodeLegacyCodePage(written) == character, pair.toHex().constData());
        }
    }
}

// The class is declared in a source file, so the moc output has to be included at the end for its
// meta-object code to be compiled.
QTEST_GUILESS_MAIN(TestLegacyCodePage)
#include "test_legacy_code_page.moc"
