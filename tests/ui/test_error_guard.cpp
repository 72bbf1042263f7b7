/*
 * These tests check that an error thrown in an event handler or slot stops at the guard around it
 * and goes no further. Failing handlers throw one fixed AppError, through runGuarded, through a
 * GuardedWidget subclass or through a slot wrapped by guarded, and the tests then compare the list
 * that reportedErrors returns. That list is shared by the whole process, so it is emptied before
 * each test. A separate table checks how errorBoxText ends a message.
 */
#include "core/AppError.h"
#include "support/ReportedErrors.h"
#include "ui/ErrorBox.h"
#include "ui/GuardedWidget.h"
#include "ui/HandlerGuard.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Ends in a space, an ending that errorBoxText leaves alone according to the table below.
const QString openError = QStringLiteral("ファイル x は開けません。 No such file ");

[[noreturn]] void failingHandler() {
    throw AppError(openError);
}

// A widget of ours whose every handler fails, each after noting that it ran.
class FailingWidget final : public GuardedWidget {
  public:
    // eventFor sends its move with no button held, and Qt delivers such a move only to a widget
    // that tracks the mouse.
    FailingWidget() { setMouseTracking(true); }

    QStringList ran;

  protected:
    void mousePressEvent(QMouseEvent *) override { fail("press"); }
    void mouseReleaseEvent(QMouseEvent *) override { fail("release"); }
    void mouseMoveEvent(QMouseEvent *) override { fail("move"); }
    void paintEvent(QPaintEvent *) override { fail("paint"); }
    void showEvent(QShowEvent *) override { fail("show"); }
    void hideEvent(QHideEvent *) override { fail("hide"); }
    void closeEvent(QCloseEvent *) override { fail("close"); }
    void resizeEvent(QResizeEvent *) override { fail("resize"); }
    bool otherEvent(QEvent *event) override {
        // Other event types pass on to the base class, so an unrelated event adds no entry to ran.
        if (event->type() == QEvent::User) {
            fail("other");
        }
        return GuardedWidget::otherEvent(event);
    }

  private:
    void fail(const char *handler) {
        // Noted before the throw, because nothing after failingHandler runs.
        ran << QString::fromLatin1(handler);
        failingHandler();
    }
};

// Builds the event that reaches the named handler. A name without a branch of its own, such as
// "other", gets the QEvent::User that FailingWidget::otherEvent fails on.
std::unique_ptr<QEvent> eventFor(const QString &handler) {
    const QPointF point(1, 1);
    // Qt counts the pressed button among those held during a press and no longer counts it at the
    // release, hence the different held values.
    const auto mouse = [&point](QEvent::Type type, Qt::MouseButtons held) {
        return std::make_unique<QMouseEvent>(type, point, point, Qt::LeftButton, held,
                                             Qt::NoModifier);
    };
    if (handler == "press") {
        return mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    }
    if (handler == "release") {
        return mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    if (handler == "move") {
        return mouse(QEvent::MouseMove, Qt::NoButton);
    }
    if (handler == "paint") {
        return std::make_unique<QPaintEvent>(QRect(0, 0, 1, 1));
    }
    if (handler == "show") {
        return std::make_unique<QShowEvent>();
    }
    if (handler == "hide") {
        return std::make_unique<QHideEvent>();
    }
    if (handler == "close") {
        return std::make_unique<QCloseEvent>();
    }
    if (handler == "resize") {
        return std::make_unique<QResizeEvent>(QSize(2, 2), QSize(1, 1));
    }
    return std::make_unique<QEvent>(QEvent::User);
}

} // namespace

class TestErrorGuard : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs this before every test and every data row, so the counts below start from zero.
    void init() { reportedErrors().clear(); }

    // A full stop is added when the last character sorts above '.' (U+002E). So '/' (U+002F) gets
    // one, while '-' (U+002D), ')' and a space do not, and empty text stays empty.
    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain word") << "abc"
                                    << "abc.";
        QTest::newRow("ideographic full stop is above '.'") << "できません。"
                                                            << "できません。.";
        QTest::newRow("trailing space") << "エラー "
                                        << "エラー ";
        QTest::newRow("full stop") << "done."
                                   << "done.";
        QTest::newRow("closing parenthesis") << "範囲を超えています (12)"
                                             << "範囲を超えています (12)";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("slash is above '.'") << "a/"
                                            << "a/.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // The :: is needed because the slot of the same name hides the function inside this class.
        QCOMPARE(::errorBoxText(message), shown);
    }

    // The error ends the handler and every handler of ours it called, and nothing more.
    void errorEndsTheHandlerChainOnly() {
        QStringList steps;
        const auto inner = [&] {
            steps << "inner";
            failingHandler();
        };
        const bool ran = runGuarded([&] {
            steps << "outer";
            inner();
            steps << "after inner";
        });
        QVERIFY(!ran);
        QCOMPARE(steps, QStringList({"outer", "inner"}));
        QCOMPARE(reportedErrors(), QStringList{openError});
        // A handler that succeeds returns true and adds nothing, so the one error from before is
        // still the whole list.
        QVERIFY(runGuarded([&] { steps << "next"; }));
        QCOMPARE(reportedErrors().size(), 1);
    }

    void swallowedErrorsSayNothing() {
        QVERIFY(!runGuarded(failingHandler, OnError::Swallow));
        QVERIFY(reportedErrors().isEmpty());
    }

    // Every handler a widget of ours overrides runs under the guard without asking for it: its
    // error is reported once, at that handler, and the widget takes the next event as usual.
    void everyHandlerOfOurWidgetsIsGuarded_data() {
        QTest::addColumn<QString>("handler");
        for (const char *handler :
             {"press", "release", "move", "paint", "show", "hide", "close", "resize", "other"}) {
            QTest::newRow(handler) << QString::fromLatin1(handler);
        }
    }
    void everyHandlerOfOurWidgetsIsGuarded() {
        QFETCH(QString, handler);
        FailingWidget widget;
        // The second round shows that the first failure did not stop the widget from taking
        // events. For "press", ran must end as press, press, with two errors reported.
        for (int time = 0; time < 2; ++time) {
            const std::unique_ptr<QEvent> event = eventFor(handler);
            QApplication::sendEvent(&widget, event.get());
        }
        QCOMPARE(widget.ran, QStringList(2, handler));
        QCOMPARE(reportedErrors(), QStringList(2, openError));
    }

    // A click whose slot fails leaves the button and the event loop as they were: the button
    // is released and clicks again, and a timer queued behind it still runs.
    void aFailingSlotLeavesQtWorking() {
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, &button, guarded([&] {
            ++clicks;
            failingHandler();
        }));
        bool timerRanAfterwards = false;
        // Queued before the clicks, it needs a working event loop afterwards. QTRY_VERIFY runs
        // that loop until the flag is set or its time is up.
        QTimer::singleShot(0, [&] { timerRanAfterwards = true; });
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!button.isDown());
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_VERIFY(timerRanAfterwards);
        QCOMPARE(clicks, 2);
        QCOMPARE(reportedErrors(), QStringList(2, openError));
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Done before qExec, since the tests read the reported errors from the first one on.
    keepReportedErrors();
    TestErrorGuard test;
    // qExec returns the number of failed tests, so the exit code is zero when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_guard.moc"
