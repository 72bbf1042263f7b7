#pragma once

#include "core/settings/ClockSettings.h"
#include "ui/GuardedWidget.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

class ColourSwatch;
class QCheckBox;
class QColorDialog;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The settings window: it shows the clock's options in its controls and hands the user's changes
// on. It knows no other window; the program tells it what to do at its moments.
class SettingsWindow final : public GuardedWidget {
  public:
    // What the window's moments do.
    struct Hooks {
        // The user changed a control: the options as the controls now show them.
        std::function<void(const ClockOptions &)> optionsEdited;
        // The focus left one of the options for another control of this window.
        std::function<void()> focusLeftOption;
        // The window became active again, coming back from elsewhere in the program.
        std::function<void()> activated;
        // START, once the usage explanation has been confirmed: the scene goes on.
        std::function<void()> start;
        // The close box: whether the program agrees to end.
        std::function<bool()> closeProgram;
    };

    explicit SettingsWindow(QWidget *parent = nullptr);
    ~SettingsWindow() override;

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void showOptions(const ClockOptions &options);
    // Shown, also when the user had minimised it, and in front, to be used at once.
    void showNormalAndActive();

    void start();
    void confirmAndStart();
    void end();
    void pickFrameColour();
    void resetFrameColour();

  protected:
    bool otherEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void createTitleRow();
    void createColourRow();
    void createOptions();
    void createUsageExplanation();
    void setTabOrders();
    void activated();
    void keepFixedSize();
    bool closeWithScene();
    void startScene();
    void focusChanged(QWidget *old, QWidget *now);
    void watchEdits();
    void reportEdit();
    ClockOptions optionsShown() const;
    bool savesWhenFocusLeaves(const QWidget *widget) const;

    QPushButton *startButton_, *endButton_;
    ColourSwatch *frameSwatch_;
    QPushButton *pickColourButton_, *resetColourButton_;
    QCheckBox *voiceBox_, *hideClockBox_, *fixSeasonBox_;
    std::array<QRadioButton *, 4> seasonButtons_{}; // spring, summer, autumn, winter
    QFrame *usageExplanation_;
    QPushButton *confirmStartButton_;
    QColorDialog *colourDialog_ = nullptr;
    // START shows the usage explanation until it has been confirmed once.
    bool usageConfirmed_ = false;

    Hooks hooks_;
    // While the window shows options it was given, its controls' changes are no edits.
    bool showingOptions_ = false;
    QColor lastConfirmedColour_ = Qt::black;
    bool shownBefore_ = false;
    bool loadOnActivation_ = false;
    std::array<QMetaObject::Connection, 2> applicationWatches_;
};
