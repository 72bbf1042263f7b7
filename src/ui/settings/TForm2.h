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
class TForm1;

// The settings window. Its check boxes, season buttons and swatch are the live settings that the
// scene and the talking clock read on every use; set.DATA is only their persistent copy.
class TForm2 final : public QWidget, public LiveSettings {
  public:
    TForm2(TForm1 &form1, SoundPlayer &player, const Clock &clock, QWidget *parent = nullptr);
    ~TForm2() override;

    bool voiceOn() const override;
    bool clockHidden() const override;
    bool seasonFixed() const override;
    int checkedSeason() const override;

    // The handlers, by the names of their controls.
    void Button1Click(); // START
    void Button7Click(); // confirm and START
    void Button6Click(); // END
    void Button2Click(); // the colour dialog
    void Panel2Click();
    void Button3Click(); // reset the frame colour
    void Button4Click(); // save settings
    void Button5Click(); // load settings

    QLabel *Image4, *Image10, *Label3;
    QFrame *Panel4, *Panel5;
    QLabel *Label2, *Label4;
    QPushButton *Button1, *Button6;
    QFrame *Panel3;
    QLabel *Label1;
    ColourSwatch *Panel2;
    QPushButton *Button2, *Button3;
    QFrame *Panel1;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    std::array<QRadioButton *, 4> seasonButtons{}; // RadioButton1 .. RadioButton4
    QPushButton *Button4, *Button5;
    QFrame *Panel6;
    QLabel *Label12;
    QPushButton *Button7;
    QLabel *Label11, *Image1, *Image2, *Label6, *Label5, *Label9, *Label10, *Label7, *Label8;
    QColorDialog *ColorDialog1 = nullptr;

    int kido = 0;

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
    void FormCreate();
    void FormActivate();
    void FormResize();
    bool FormClose();
    void startScene();
    void focusChanged(QWidget *old, QWidget *now);
    bool savesWhenFocusLeaves(const QWidget *widget) const;

    TForm1 &form1_;
    SoundPlayer &player_;
    const Clock &clock_;
    QColor lastConfirmedColour_ = Qt::black;
    bool shownBefore_ = false;
    bool loadOnActivation_ = false;
    std::array<QMetaObject::Connection, 2> applicationWatches_;
};
