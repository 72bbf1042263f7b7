/*
 * Checks how sound files become 16-bit samples and what is played when they cannot. The rows hold
 * WAV bytes or a path that is no sound; the tests put them into one temporary folder and hand the
 * path to decodeSoundFile, which must give the expected clip or nothing. loadSoundOrAlert gets the
 * same paths and must return that same clip or the default alert. A FIFO is decoded on a thread of
 * its own, so that a decoder that blocks fails the test and does not hang it. The alert's length,
 * loudness, fades and pitch are measured from its samples.
 */
#include "platform/DefaultAlert.h"
#include "platform/SoundDecoding.h"
#include "support/FifoWithoutWriter.h"
#include "support/WavFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

using Samples = std::vector<std::int16_t>;

class TestSoundDecoding : public QObject {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(folder_.isValid()); }

    void decodesReadableFiles_data();
    void decodesReadableFiles();
    void unreadableFilesGiveTheAlert_data();
    void unreadableFilesGiveTheAlert();
    void fifoGivesTheAlertAtOnce_data();
    void fifoGivesTheAlertAtOnce();
    void alertIsASoftBeep();

  private:
    // Shared by all tests and rows, so files stay until the end: sound.wav is overwritten by each
    // row, and the unreadable cases each have a name of their own.
    QTemporaryDir folder_;
};

// The 8-bit row traces as (128 - 128) * 256 = 0, (255 - 128) * 256 = 32512 and (0 - 128) * 256 =
// -32768.
void TestSoundDecoding::decodesReadableFiles_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<Samples>("samples");
    // How far each sample may be off. Integer formats must match exactly; for floats, 0.5 * 32767
    // = 16383.5 may round either way, and -1.0 may become -32767 or -32768.
    QTest::addColumn<int>("tolerance");

    QTest::newRow("16-bit mono") << wav::pcm16(8000, 1, {0, 1000, -1000, 32767, -32768}) << 8000
                                 << 1 << Samples{0, 1000, -1000, 32767, -32768} << 0;
    QTest::newRow("16-bit stereo")
        << wav::pcm16(22050, 2, {1, -1, 2, -2}) << 22050 << 2 << Samples{1, -1, 2, -2} << 0;
    // 8-bit WAV is unsigned around 128; it must come out centred on 0, not as a loud offset.
    QTest::newRow("8-bit mono") << wav::file(wav::pcmFormat, 8, 11025, 1,
                                             QByteArray::fromHex("80ff00"))
                                << 11025 << 1 << Samples{0, 32512, -32768} << 0;

    // Floating-point samples span -1..1: unscaled, they would read as near silence.
    QByteArray floats;
    for (const float value : {0.0F, 0.5F, -1.0F}) {
        // Copies the float's bit pattern, as the file stores it; a conversion to an integer would
        // turn 0.5 into 0.
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        wav::appendLe32(floats, bits);
    }
    QTest::newRow("32-bit float") << wav::file(wav::floatFormat, 32, 48000, 1, floats) << 48000 << 1
                                  << Samples{0, 16384, -32767} << 2;
}

void TestSoundDecoding::decodesReadableFiles() {
    QFETCH(QByteArray, contents);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(Samples, samples);
    QFETCH(int, tolerance);

    const QString path = folder_.filePath("sound.wav");
    QVERIFY(wav::write(path, contents));

    const std::optional<SoundClip> clip = decodeSoundFile(path);
    QVERIFY(clip.has_value());
    QCOMPARE(clip->sampleRate, sampleRate);
    QCOMPARE(clip->channels, channels);
    // The sizes must agree before the loop indexes both lists.
    QCOMPARE(clip->samples.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        QVERIFY2(std::abs(clip->samples[i] - samples[i]) <= tolerance,
                 qPrintable(QString("sample %1 is %2").arg(i).arg(clip->samples[i])));
    }
    QCOMPARE(loadSoundOrAlert(path), *clip);
}

void TestSoundDecoding::unreadableFilesGiveTheAlert_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");

    const QByteArray goodFile = wav::tone(0.1);
    // A null QByteArray means that no file is written, while the QByteArray("") of the next row is
    // empty but not null and gives a file of zero bytes.
    QTest::newRow("missing file") << "absent.wav" << QByteArray();
    QTest::newRow("empty file") << "empty.wav" << QByteArray("");
    QTest::newRow("text in a WAV's name") << "text.wav" << QByteArray("not a sound at all\n");
    QTest::newRow("header cut short") << "cut.wav" << goodFile.left(20);
    QTest::newRow("no samples") << "silent.wav" << wav::pcm16(8000, 1, {});
    QTest::newRow("zero sample rate") << "zero.wav" << wav::pcm16(0, 1, {1, 2, 3});
    QTest::newRow("a folder") << "folder.wav/" << QByteArray();
}

void TestSoundDecoding::unreadableFilesGiveTheAlert() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);

    QString path = folder_.filePath(fileName);
    // The trailing slash only marks the row as a folder; it is cut off so that the decoder gets a
    // plain path.
    if (fileName.endsWith('/')) {
        path.chop(1);
        QVERIFY(QDir().mkpath(path));
    } else if (!contents.isNull()) {
        QVERIFY(wav::write(path, contents));
    }

    QVERIFY(!decodeSoundFile(path).has_value());
    QCOMPARE(loadSoundOrAlert(path), defaultAlert());
}

void TestSoundDecoding::fifoGivesTheAlertAtOnce_data() {
    QTest::addColumn<bool>("throughALink");

    QTest::newRow("FIFO") << false;
    QTest::newRow("link to a FIFO") << true;
}

// A FIFO in a sound's place, which no one writes to: read, it would hold the player's thread, and
// the program's end with it, until someone did.
void TestSoundDecoding::fifoGivesTheAlertAtOnce() {
    QFETCH(bool, throughALink);

    const FifoWithoutWriter fifo(folder_.filePath("fifo.wav"));
    QVERIFY(fifo.made());
    const QString path = throughALink ? folder_.filePath("link.wav") : folder_.filePath("fifo.wav");
    if (throughALink) {
        QVERIFY(QFile::link(folder_.filePath("fifo.wav"), path));
    }

    std::optional<SoundClip> clip;
    std::atomic<bool> decoded = false;
    // The thread captures by reference, so it must be joined before this function returns; the
    // checks that can return early therefore come after the join.
    std::thread decoding([&] {
        clip = decodeSoundFile(path);
        decoded = true;
    });
    const bool inTime = QTest::qWaitFor([&] { return decoded.load(); }, 10000);
    // Must come before the join: a decoder stuck on the FIFO would otherwise never end, and the
    // join would wait with it.
    fifo.letStuckReadersThrough();
    decoding.join();
    if (throughALink) {
        QFile::remove(path);
    }
    QVERIFY2(inTime, "the decode waited for someone to write to the FIFO");
    // clip is read only after the join, when the thread can no longer write to it.
    QVERIFY(!clip.has_value());
}

void TestSoundDecoding::alertIsASoftBeep() {
    const SoundClip alert = defaultAlert();
    QCOMPARE(alert.channels, 1);
    QVERIFY(alert.duration() >= std::chrono::milliseconds(100));
    QVERIFY(alert.duration() <= std::chrono::milliseconds(300));

    // Soft: well below full scale, yet clearly audible.
    const auto [lowest, highest] = std::minmax_element(alert.samples.begin(), alert.samples.end());
    // The peak is the larger of the two distances from zero and must lie between 3276 and 16383.
    QVERIFY(std::max(-int(*lowest), int(*highest)) < 32767 / 2);
    QVERIFY(std::max(-int(*lowest), int(*highest)) > 32767 / 10);

    // Faded in and out, so that it starts and stops without a click.
    QVERIFY(std::abs(alert.samples.front()) < 100);
    QVERIFY(std::abs(alert.samples.back()) < 500);

    // A pitch near 880 Hz: two sign changes a period.
    int signChanges = 0;
    for (std::size_t i = 1; i < alert.samples.size(); ++i) {
        signChanges += (alert.samples[i - 1] < 0) != (alert.samples[i] < 0);
    }
    // Half the sign changes are the periods, and frames over rate is the length in seconds: 352
    // changes in 0.2 s give 176 / 0.2 = 880 Hz.
    const double pitch = signChanges / 2.0 / (alert.frames() / double(alert.sampleRate));
    QVERIFY2(std::abs(pitch - 880.0) < 20.0, qPrintable(QString::number(pitch)));
}

QTEST_GUILESS_MAIN(TestSoundDecoding)
#include "test_sound_decoding.moc"
