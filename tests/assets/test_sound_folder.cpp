#include "core/voice/SoundFileLookup.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

namespace {

const QString shippedFolder = QStringLiteral(TEKUTEKU_SOURCE_DIR "/assets/oto");
const QString builtFolder = QStringLiteral(TEKUTEKU_BUILD_DIR "/oto");

// The facts of a 16-bit PCM WAV file that matter here, read from its RIFF chunks without the
// program's own decoder, so that a file only that decoder tolerates still fails.
struct PcmWav {
    QString problem;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray data;

    double seconds() const {
        return double(data.size()) / (double(sampleRate) * channels * bitsPerSample / 8);
    }
    qint16 sample(qsizetype index) const {
        return qFromLittleEndian<qint16>(data.constData() + 2 * index);
    }
    qsizetype sampleCount() const { return data.size() / 2; }
    int peakBetween(qsizetype first, qsizetype end) const {
        int peak = 0;
        for (qsizetype i = std::max<qsizetype>(first, 0); i < std::min(end, sampleCount()); ++i) {
            peak = std::max(peak, std::abs(int(sample(i))));
        }
        return peak;
    }
};

PcmWav readPcmWav(const QByteArray &bytes) {
    PcmWav wav;
    const auto le16 = [&](qsizetype at) {
        return qFromLittleEndian<quint16>(bytes.constData() + at);
    };
    const auto le32 = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(bytes.constData() + at);
    };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        wav.problem = "not a RIFF WAVE file";
        return wav;
    }
    if (le32(4) + 8 != quint32(bytes.size())) {
        wav.problem = "the RIFF size does not match the file size";
        return wav;
    }
    bool haveFormat = false;
    bool haveData = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(at + 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size()) {
            wav.problem = "chunk " + QString::fromLatin1(id) + " runs past the end of the file";
            return wav;
        }
        if (id == "fmt " && size >= 16) {
            const quint16 formatTag = le16(body);
            wav.channels = le16(body + 2);
            wav.sampleRate = int(le32(body + 4));
            const quint32 byteRate = le32(body + 8);
            const quint16 blockAlign = le16(body + 12);
            wav.bitsPerSample = le16(body + 14);
            if (formatTag != 1) {
                wav.problem = QString("format tag %1 is not integer PCM").arg(formatTag);
                return wav;
            }
            if (blockAlign != wav.channels * wav.bitsPerSample / 8 ||
                byteRate != quint32(wav.sampleRate) * blockAlign) {
                wav.problem = "the block alignment or byte rate contradicts the format";
                return wav;
            }
            haveFormat = true;
        } else if (id == "data") {
            wav.data = bytes.mid(body, size);
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        wav.problem = "the fmt or data chunk is missing";
    }
    return wav;
}

QStringList namesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestSoundFolder : public QObject {
    Q_OBJECT

  private slots:
    void everySoundIsAnAudiblePcmWav_data();
    void everySoundIsAnAudiblePcmWav();
    void noTwoShippedNamesDifferOnlyInCase();
    void buildFolderHoldsTheShippedSounds();
};

void TestSoundFolder::everySoundIsAnAudiblePcmWav_data() {
    // The name the program plays and how long it may last: the announcement, the bird calls
    // and the chimes hold the program while they play, and the save chirp sounds at every save.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("longestSeconds");

    QTest::newRow("op.wav") << "op.wav" << 3.0;
    QTest::newRow("pp1.wav") << "pp1.wav" << 3.0;
    QTest::newRow("AM.wav") << "AM.wav" << 2.0;
    QTest::newRow("PM.wav") << "PM.wav" << 2.0;
    for (int hour = 0; hour <= 12; ++hour) {
        const QString name = QString("%1時.wav").arg(hour, 2, 10, QChar('0'));
        QTest::newRow(qPrintable(name)) << name << 2.0;
    }
    for (int minute = 10; minute <= 50; minute += 10) {
        const QString name = QString("%1分.wav").arg(minute);
        QTest::newRow(qPrintable(name)) << name << 2.0;
    }
    QTest::newRow("DESU.wav") << "DESU.wav" << 2.0;
    QTest::newRow("tori1.wav") << "tori1.wav" << 2.0;
    QTest::newRow("tori2.wav") << "tori2.wav" << 2.0;
    QTest::newRow("Tori1.wav, the save chirp") << "Tori1.wav" << 1.0;
}

void TestSoundFolder::everySoundIsAnAudiblePcmWav() {
    QFETCH(QString, name);
    QFETCH(double, longestSeconds);

    // Found the way the player finds it, so "Tori1.wav" may be "tori1.wav".
    const QString path = findSoundFile(builtFolder, name);
    QVERIFY2(!path.isEmpty(), qPrintable(name + " is not in " + builtFolder));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const PcmWav wav = readPcmWav(file.readAll());
    QVERIFY2(wav.problem.isEmpty(), qPrintable(path + ": " + wav.problem));

    QCOMPARE(wav.bitsPerSample, 16);
    QCOMPARE(wav.channels, 1);
    QVERIFY2(wav.sampleRate >= 16000 && wav.sampleRate <= 48000,
             qPrintable(QString::number(wav.sampleRate)));
    QVERIFY2(wav.seconds() >= 0.1 && wav.seconds() <= longestSeconds,
             qPrintable(QString("%1 s").arg(wav.seconds())));

    // Loud enough to hear, yet short of full scale, where it would have clipped.
    const int peak = wav.peakBetween(0, wav.sampleCount());
    QVERIFY2(peak >= 3000 && peak < 32767, qPrintable(QString("peak %1").arg(peak)));

    // Silent at both ends, so that sounds played one after another do not click.
    const qsizetype edge = wav.sampleRate / 200;
    QVERIFY2(wav.peakBetween(0, edge) < 100, "starts abruptly");
    QVERIFY2(wav.peakBetween(wav.sampleCount() - edge, wav.sampleCount()) < 100, "ends abruptly");
}

void TestSoundFolder::noTwoShippedNamesDifferOnlyInCase() {
    // Names that differ only in case collide in a checkout on a case-insensitive file system,
    // where one silently overwrites the other; the player's lookup makes one file serve both.
    QSet<QString> folded;
    const QStringList names = namesIn(shippedFolder);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QVERIFY2(!folded.contains(name.toCaseFolded()), qPrintable(name));
        folded.insert(name.toCaseFolded());
    }
}

void TestSoundFolder::buildFolderHoldsTheShippedSounds() {
    // A stale copy would have the program play an old sound after the shipped one changed.
    const QStringList names = namesIn(shippedFolder);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QFile shipped(shippedFolder + '/' + name);
        QFile built(builtFolder + '/' + name);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(name + " was not copied"));
        QVERIFY2(shipped.readAll() == built.readAll(), qPrintable(name + " is out of date"));
    }
}

QTEST_GUILESS_MAIN(TestSoundFolder)
#include "test_sound_folder.moc"
