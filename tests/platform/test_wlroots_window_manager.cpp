/*
 * Checks how the running window manager's name is read from an X server and how that name and the
 * session's variables tell whether it is built on wlroots. One Xvfb serves the whole class, with
 * two connections to it: one plays the window manager and sets the properties, the other asks for
 * the name as an outside client would. Since the server keeps no order between connections, each
 * change is waited for with carriedOut before the other side looks. The signs test works on plain
 * values and runs even where no server could be started.
 */
#include "platform/WlrootsWindowManager.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

using Name = std::optional<QByteArray>;
Q_DECLARE_METATYPE(Name)

namespace {

// Creates the atom if the server does not know it yet, as the 0 asks, and waits for the answer.
// XCB replies are allocated with malloc, hence free as the deleter.
xcb_atom_t atom(xcb_connection_t *connection, const char *name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply->atom;
}

// Every request sent so far has been carried out: another client sees its effect.
void carriedOut(xcb_connection_t *connection) {
    // The answer itself is of no use. Waiting for it sends what is still buffered, and as the
    // server handles one connection's requests in order, the earlier ones are done when it
    // arrives.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

class TestWlrootsWindowManager : public QObject {
    Q_OBJECT

    QProcess server;
    // Both stay null when Xvfb is missing or tells no display number, which cleanupTestCase has to
    // allow for.
    xcb_connection_t *windowManager = nullptr;
    xcb_connection_t *client = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;

    // What a window manager does to announce itself: a window of its own with its name on it,
    // named on the root window.
    xcb_window_t announce(const QByteArray &name) {
        const xcb_window_t check = xcb_generate_id(windowManager);
        // An input-only window needs depth and border 0, and it is never mapped, so nothing
        // appears on the screen.
        xcb_create_window(windowManager, XCB_COPY_FROM_PARENT, check, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(windowManager, XCB_PROP_MODE_REPLACE, check,
                            atom(windowManager, "_NET_WM_NAME"), atom(windowManager, "UTF8_STRING"),
                            8, name.size(), name.constData());
        // The property lies on the root window and so outlives the check window, which is what the
        // row about an ended window manager relies on.
        xcb_change_property(windowManager, XCB_PROP_MODE_REPLACE, root,
                            atom(windowManager, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, 1,
                            &check);
        return check;
    }

    // An X server of the test's own, or why there is none.
    QString startServer() {
        const QString program = QStandardPaths::findExecutable("Xvfb");
        if (program.isEmpty()) {
            return "Xvfb is not installed (tools/setup.sh installs it)";
        }
        // Xvfb picks a free display itself and tells its number.
        server.start(program, {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
        // The display number is written to standard output, so its arrival also shows that the
        // server is ready for connections.
        if (!server.waitForStarted() || !server.waitForReadyRead(20000)) {
            return "Xvfb told no display number within 20 s: " + server.errorString();
        }
        // A line "99" with its line break becomes the display name ":99".
        const QByteArray display = ":" + server.readLine().trimmed();
        windowManager = xcb_connect(display.constData(), nullptr);
        client = xcb_connect(display.constData(), nullptr);
        // xcb_connect does not return null on failure; the error has to be asked for.
        if (xcb_connection_has_error(windowManager) != 0 || xcb_connection_has_error(client) != 0) {
            return "no connection to Xvfb on " + QString::fromLatin1(display);
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(windowManager)).data->root;
        return QString();
    }
    // Empty when the server is up, otherwise the reason for skipping. It is kept and not acted on
    // in initTestCase, because a skip there would skip signs as well.
    QString noServer;

  private slots:
    void initTestCase() { noServer = startServer(); }
    void cleanupTestCase() {
        for (xcb_connection_t *connection : {windowManager, client}) {
            if (connection != nullptr) {
                xcb_disconnect(connection);
            }
        }
        server.kill();
        server.waitForFinished();
    }
    void init() {
        if (QByteArray(QTest::currentTestFunction()) != "signs" && !noServer.isEmpty()) {
            QSKIP(qPrintable(noServer));
        }
    }
    // Takes the announcement off the root window after each row, so that noWindowManager and the
    // next row do not find an old one. Without a server there may be no connection to use.
    void cleanup() {
        if (noServer.isEmpty()) {
            xcb_delete_property(windowManager, root,
                                atom(windowManager, "_NET_SUPPORTING_WM_CHECK"));
            carriedOut(windowManager);
        }
    }

    // The second row passes 11 bytes, the 10 characters and the zero after them, and must give the
    // same name as the first.
    void nameOnTheServer_data() {
        QTest::addColumn<QByteArray>("announced");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<Name>("name");
        QTest::newRow("wlroots") << QByteArray("wlroots wm") << false << Name("wlroots wm");
        QTest::newRow("wlroots, counting the terminating zero")
            << QByteArray("wlroots wm", 11) << false << Name("wlroots wm");
        QTest::newRow("Openbox") << QByteArray("Openbox") << false << Name("Openbox");
        QTest::newRow("a window manager that ended, its check window gone")
            << QByteArray("wlroots wm") << true << Name();
    }
    void nameOnTheServer() {
        QFETCH(QByteArray, announced);
        QFETCH(bool, ended);
        QFETCH(Name, name);
        const xcb_window_t check = announce(announced);
        // Leaves the root window naming a window that no longer exists, which must count as no
        // window manager at all.
        if (ended) {
            xcb_destroy_window(windowManager, check);
        }
        carriedOut(windowManager);
        QCOMPARE(announcedWindowManagerName(client), name);
    }

    void noWindowManager() { QCOMPARE(announcedWindowManagerName(client), Name()); }

    // An announced name decides alone and must match in full, so KWin is not wlroots even with
    // sway's socket and desktop set. Only when there is none do the socket or the desktop count,
    // the latter as a list split at colons: "labwc:wlroots" has a wlroots entry, "ubuntu:GNOME"
    // has not.
    void signs_data() {
        QTest::addColumn<Name>("announced");
        QTest::addColumn<QByteArray>("swaySocket");
        QTest::addColumn<QByteArray>("currentDesktop");
        QTest::addColumn<bool>("wlroots");
        const QByteArray socket = "/run/user/1000/sway-ipc.1000.1234.sock";
        QTest::newRow("wlroots wm") << Name("wlroots wm") << QByteArray() << QByteArray() << true;
        QTest::newRow("KWin, from a terminal of sway's")
            << Name("KWin") << socket << QByteArray("sway") << false;
        QTest::newRow("Openbox in a labwc session")
            << Name("Openbox") << QByteArray() << QByteArray("labwc:wlroots") << false;
        QTest::newRow("a name that only starts like wlroots'")
            << Name("wlroots wm 2") << QByteArray() << QByteArray() << false;
        QTest::newRow("none yet, sway's socket") << Name() << socket << QByteArray() << true;
        QTest::newRow("none yet, a sway session")
            << Name() << QByteArray() << QByteArray("sway") << true;
        QTest::newRow("none yet, a wlroots session named among others")
            << Name() << QByteArray() << QByteArray("labwc:wlroots") << true;
        QTest::newRow("none yet, a GNOME session")
            << Name() << QByteArray() << QByteArray("ubuntu:GNOME") << false;
        QTest::newRow("none, no session") << Name() << QByteArray() << QByteArray() << false;
    }
    void signs() {
        QFETCH(Name, announced);
        QFETCH(QByteArray, swaySocket);
        QFETCH(QByteArray, currentDesktop);
        QFETCH(bool, wlroots);
        QCOMPARE(signsOfWlroots({announced, swaySocket, currentDesktop}), wlroots);
    }
};

QTEST_MAIN(TestWlrootsWindowManager)
#include "test_wlroots_window_manager.moc"
