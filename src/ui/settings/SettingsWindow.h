#pragma once

#include "core/settings/LiveSettings.h"
#include "ui/GuardedWidget.h"

#include <QColor>
#include <QStringList>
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
class SettingsWindow final : public GuardedWidget, public LiveSettings {
  public:
    // Its settings are kept in the file at settingsPath; the chirp of a save comes from the first
    // of the sound folders that holds it.
    SettingsWindow(SceneWindow &scene, SoundPlayer &player, const Clock &clock,
                   const QString &settingsPath, const QStringList &soundFolders,
                   QWidget *parent = nullptr);
    ~SettingsWindow() override;

    bool voiceOn() const override;
    bool clockHidden() const override;
    bool seasonFixed() const override;
    int checkedSeason() const override;

    QColor frameColour() const;
    void setClockHidden(bool hidden);

    // START: the scene goes on, once the usage explanation has been confirmed.
    void start();
    void confirmAndStart();
    void end();
    void pickFrameColour();
    void resetFrameColour();
    // set.DATA, the settings' persistent copy, with the scene's place and notification.
    void saveSettings();
    void loadSettings();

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

    SceneWindow &scene_;
    SoundPlayer &player_;
    const Clock &clock_;
    QString settingsPath_;
    QStringList soundFolders_;
    QColor lastConfirmedColour_ = Qt::black;
    bool shownBefore_ = false;
    bool loadOnActivation_ = false;
    std::array<QMetaObject::Connection, 2> applicationWatches_;
};
