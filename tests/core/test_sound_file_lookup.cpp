/*
 * Runs findSoundFile on folders made on disk for each case. A table row gives the entries to
 * create, the name to ask for and the entry whose path must come back, with an empty name where
 * nothing may be found. The rows settle the order of preference: the exact spelling first, then
 * another case of the same name, and a file only, not a folder.
 */
#include "core/voice/SoundFileLookup.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestSoundFileLookup : public QObject {
    Q_OBJECT

  private slots:
    void findsByNameWithOrWithoutCase_data();
    void findsByNameWithOrWithoutCase();
    void missingFolderFindsNothing();
};

void TestSoundFileLookup::findsByNameWithOrWithoutCase_data() {
    // The folder's entries (a trailing "/" makes a folder), the name asked for, the entry found.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");

    QTest::newRow("exact name") << QStringList{"op.wav"} << "op.wav"
                                << "op.wav";
    QTest::newRow("exact name in Japanese") << QStringList{"10分.wav", "12時.wav"} << "12時.wav"
                                            << "12時.wav";
    QTest::newRow("save chirp finds the bird call") << QStringList{"tori1.wav"} << "Tori1.wav"
                                                    << "tori1.wav";
    QTest::newRow("bird call finds the save chirp") << QStringList{"Tori1.wav"} << "tori1.wav"
                                                    << "Tori1.wav";
    QTest::newRow("all capitals") << QStringList{"DESU.WAV"} << "desu.wav"
                                  << "DESU.WAV";
    QTest::newRow("exact spelling wins over another case")
        << QStringList{"tori1.wav", "Tori1.wav"} << "Tori1.wav"
        << "Tori1.wav";
    QTest::newRow("exact spelling wins, the other way")
        << QStringList{"tori1.wav", "Tori1.wav"} << "tori1.wav"
        << "tori1.wav";
    // Capitals sort before small letters by character code, so TORI1.wav comes ahead of Tori1.WAV.
    // The two are created the other way round, so the first one made is not the one expected.
    QTest::newRow("of two other spellings the first by name")
        << QStringList{"Tori1.WAV", "TORI1.wav"} << "tori1.wav"
        << "TORI1.wav";
    QTest::newRow("other file only") << QStringList{"tori2.wav"} << "tori1.wav"
                                     << "";
    // Both entries contain the whole name asked for, one at its start and one at its end, so a
    // match on part of a name would show here.
    QTest::newRow("longer name is not a match")
        << QStringList{"tori1.wav.bak", "xtori1.wav"} << "tori1.wav"
        << "";
    QTest::newRow("a folder is not a sound") << QStringList{"op.wav/"} << "op.wav"
                                             << "";
    QTest::newRow("a folder in another case is not a sound") << QStringList{"OP.WAV/"} << "op.wav"
                                                             << "";
    QTest::newRow("empty folder") << QStringList{} << "op.wav"
                                  << "";
}

void TestSoundFileLookup::findsByNameWithOrWithoutCase() {
    QFETCH(QStringList, entries);
    QFETCH(QString, name);
    QFETCH(QString, found);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString &entry : entries) {
        if (entry.endsWith('/')) {
            // The slash is only the table's marker: "op.wav/" makes a folder called op.wav.
            QVERIFY(QDir(folder.path()).mkdir(entry.chopped(1)));
        } else {
            QFile file(folder.filePath(entry));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    // An empty name joined to the folder would still give a path, so nothing found is turned into
    // an empty string here.
    const QString expected = found.isEmpty() ? QString() : folder.filePath(found);
    QCOMPARE(findSoundFile(folder.path(), name), expected);
    // A slash at the folder's end must not be doubled in the path that comes back.
    QCOMPARE(findSoundFile(folder.path() + '/', name), expected);
}

void TestSoundFileLookup::missingFolderFindsNothing() {
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    QCOMPARE(findSoundFile(parent.filePath("oto"), "op.wav"), QString());
}

QTEST_GUILESS_MAIN(TestSoundFileLookup)
#include "test_sound_file_lookup.moc"
