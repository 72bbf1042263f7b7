#pragma once

#include "core/settings/LiveSettings.h"

#include <QColor>
#include <QWidget>
#include <array>

class Clock;
class ColourSwatch;
class QCheckBox;
class QColorDialog;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class SoundPlayer;
class SceneWindow;

// The settings window. Its check boxes, season buttons and swatch are the live settings that the
// scene and the talking clock read on every use; set.DATA is only their persistent copy.
class SettingsWindow final : public QWidget, public LiveSettings {
  public:
    SettingsWindow(SceneWindow &scene, SoundPlayer &player, const Clock &clock,
                   QWidget *parent = nullptr);
    ~SettingsWindow() override;

    bool voiceOn() const override;
    bool clockHidden() const override;
    bool seasonFixed() const override;
    int checkedSeason() const override;

    // The handlers, by the names of their controls.
    void start();           // START
    void confirmAndStart(); // confirm and START
    void end();             // END
    void pickFrameColour(); // the colour dialog
    void frameSwatchClicked();
    void resetFrameColour(); // reset the frame colour
    void saveSettings();     // save settings
    void loadSettings();     // load settings

    QLabel *grassBackground, *walkerPicture, *makerName;
    QFrame *titleRow, *startBorder;
    QLabel *title, *version;
    QPushButton *startButton, *endButton;
    QFrame *colourRow;
    QLabel *frameColourCaption;
    ColourSwatch *frameSwatch;
    QPushButton *pickColourButton, *resetColourButton;
    QFrame *optionsPanel;
    QCheckBox *voiceBox, *hideClockBox, *fixSeasonBox;
    std::array<QRadioButton *, 4> seasonButtons{}; // spring, summer, autumn, winter
    QFrame *usageExplanation;
    QLabel *usageTitle;
    QPushButton *confirmStartButton;
    QLabel *menuHint, *usageLeftPicture, *usageRightPicture, *leftArrow, *rightArrow, *leftHint,
        *leftHintEnd, *rightHint, *rightHintEnd;
    QColorDialog *colourDialog = nullptr;

    // START shows the usage explanation until it has been confirmed once.
    bool usageConfirmed = false;

  protected:
    bool event(QEvent *event) override;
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
    bool savesWhenFocusLeaves(const QWidget *widget) const;

    SceneWindow &scene_;
    SoundPlayer &player_;
    const Clock &clock_;
    QColor lastConfirmedColour_ = Qt::black;
    bool shownBefore_ = false;
    bool loadOnActivation_ = false;
    std::array<QMetaObject::Connection, 2> applicationWatches_;
};
