/*
 * Checks that the program decodes its embedded pictures without loading Qt's image-format plugins,
 * and that the large backdrops give up their pixels when hidden. The decoding helpers are called
 * directly, on good and bad paths, while the backdrops are read through the widgets that show
 * them. Order matters for the plugin check: a plugin once mapped would still be found later, so it
 * has to come before the tests that build windows.
 */
#include "core/AppError.h"
#include "support/Controls.h"
#include "support/ProgramWindows.h"
#include "ui/EmbeddedPicture.h"
#include "ui/notify/NotificationPanel.h"

#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

// Image-format plugins this process has mapped, by file name.
QStringList mappedImagePlugins() {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) {
        // An unreadable map gives a non-empty list, so the comparison with an empty list fails
        // instead of passing without evidence.
        return {"/proc/self/maps unreadable"};
    }
    QStringList found;
    // Files under /proc report a size of zero, so the content is read in one go instead of
    // trusting the size.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // The path is the last field of a line. Anonymous mappings leave it empty and drop out
        // below, and a library mapped in several segments is listed once.
        const QString path = QString::fromLocal8Bit(line.split(' ').last());
        if (path.contains(QLatin1String("/imageformats/")) && !found.contains(path)) {
            found.append(path);
        }
    }
    return found;
}

// QImage equality also compares formats, so both sides are brought to one format. A null picture
// stays null.
QImage opaque(const QImage &picture) {
    return picture.convertToFormat(QImage::Format_RGB32);
}

enum class Backdrop { SettingsMeadow, CalendarMeadow, NotificationField };

} // namespace

class TestOnScreenPictures : public QObject {
    Q_OBJECT

  private slots:
    // Runs first, before any window of this process has read a picture.
    void embeddedPicturesLoadNoImagePlugin() {
        QVERIFY(!decodeEmbeddedPicture(QStringLiteral(":/settings/grass.png")).isNull());
        QCOMPARE(embeddedPictureSize(QStringLiteral(":/scene/sky_day.png")), QSize(320, 20));
        // Must stay ahead of the QImage read below, which maps plugins into this same process.
        QCOMPARE(mappedImagePlugins(), QStringList());

        // The check sees plugins: a reader left to guess the format loads them.
        QVERIFY(!QImage(QStringLiteral(":/scene/sky_day.png")).isNull());
        QVERIFY(!mappedImagePlugins().isEmpty());
    }

    void missingPictureIsAnError_data() {
        QTest::addColumn<QString>("resource");
        QTest::newRow("no such resource") << QStringLiteral(":/scene/absent.png");
        QTest::newRow("not a picture") << QStringLiteral(TEKUTEKU_SOURCE_DIR "/assets/set.DATA");
    }
    void missingPictureIsAnError() {
        QFETCH(QString, resource);
        QVERIFY_THROWS_EXCEPTION(AppError, decodeEmbeddedPicture(resource));
        QVERIFY_THROWS_EXCEPTION(AppError, embeddedPictureSize(resource));
    }

    // The large backdrops hold their pixels only while on the screen, and show the same picture
    // every time they come back.
    void backdropsAreHeldOnlyWhileShown_data() {
        QTest::addColumn<Backdrop>("backdrop");
        QTest::addColumn<QString>("resource");
        QTest::newRow("settings meadow")
            << Backdrop::SettingsMeadow << QStringLiteral(":/settings/grass.png");
        QTest::newRow("calendar meadow")
            << Backdrop::CalendarMeadow << QStringLiteral(":/notify/grass_field.png");
        QTest::newRow("notification field")
            << Backdrop::NotificationField << QStringLiteral(":/notify/grass_field.png");
    }
    void backdropsAreHeldOnlyWhileShown() {
        QFETCH(Backdrop, backdrop);
        QFETCH(QString, resource);
        ProgramWindows program(QDateTime(QDate(2024, 4, 9), QTime(10, 0)));
        QWidget *shown = nullptr;
        // A function, not an image: it asks the widget afresh at each call, so it sees pixels
        // arrive and go.
        std::function<QImage()> picture;
        switch (backdrop) {
        case Backdrop::SettingsMeadow: {
            auto *label = control<QLabel>(program.settingsWindow, "grassBackground");
            shown = &program.settingsWindow;
            picture = [label] { return label->pixmap().toImage(); };
            break;
        }
        case Backdrop::CalendarMeadow: {
            auto *label = control<QLabel>(program.calendar(), "meadow");
            shown = &program.calendar();
            picture = [label] { return label->pixmap().toImage(); };
            break;
        }
        case Backdrop::NotificationField:
            // The panel can only be visible while its scene window is.
            program.sceneWindow.show();
            program.sceneWindow.openNotificationPanel();
            NotificationPanel *panel = panelOf(program.sceneWindow);
            panel->hide(); // the panel itself, from here on, as it hides and shows
            shown = panel;
            picture = [panel] { return panel->grassField().picture; };
            break;
        }
        const QImage expected = opaque(decodeEmbeddedPicture(resource));

        QVERIFY(picture().isNull());
        // The second round catches a backdrop that is released on hiding but not read again on
        // showing.
        for (int round = 0; round < 2; ++round) {
            shown->show();
            QCOMPARE(opaque(picture()), expected);
            shown->hide();
            QVERIFY(picture().isNull());
        }
    }
};

QTEST_MAIN(TestOnScreenPictures)
#include "test_on_screen_pictures.moc"
