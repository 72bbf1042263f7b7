// The notification operations of the scene window: open the panel, arm, acknowledge, and the
// date label's two buttons. The firing itself is a step of the clock tick.
#include "core/Clock.h"
#include "core/notify/NotificationRules.h"
#include "core/scene/TimeTexts.h"
#include "ui/HandlerGuard.h"
#include "ui/WidgetLook.h"
#include "ui/WindowStacking.h"
#include "ui/calendar/CalendarWindow.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/TForm1.h"
#include "ui/settings/ColourSwatch.h"
#include "ui/settings/TForm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void TForm1::handleClicks(QPushButton *button, void (TForm1::*handler)()) {
    connect(button, &QPushButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
}

void TForm1::connectStartButtons() {
    for (QPushButton *start : {Button1, Button2, Button3}) {
        handleClicks(start, &TForm1::Button1Click);
    }
}

void TForm1::connectPanel(NotificationPanel &panel) {
    handleClicks(panel.Button4, &TForm1::Button1Click);
    handleClicks(panel.Button5, &TForm1::Button5Click);
    handleClicks(panel.Button6, &TForm1::Button6Click);
    handleClicks(panel.Button7, &TForm1::Button7Click);
}

void TForm1::N12Click() {
    rememberPlace();
    Panel5->show();
    setClientSize(320, 224);
    centreNowOrAtNextShowing();
    raiseIntoTopmostBand(*this);
}

void TForm1::Button1Click() {
    QComboBox *hour = Panel5->ComboBox1;
    QComboBox *minute = Panel5->ComboBox2;
    hour->setEditText(armedNumberText(hour->currentText(), QStringLiteral("12")));
    tt1 = hour->currentText();
    minute->setEditText(armedNumberText(minute->currentText(), QStringLiteral("0")));
    tt2 = minute->currentText();
    Panel5->Label9->setText(armedState);
    arm1 = armedState;
    // Only the panel's own 登録 brings the clock back: START keeps the place the user gave it
    // since the panel last closed.
    if (!Panel5->isHidden()) {
        returnToRememberedPlace();
    }
    Form2->Button4Click();
    Form2->Button5Click();

    setBackground(this, Form2->Panel2->colour());
    for (QFrame *frame : {Panel1, Panel2, Panel3, Panel4}) {
        setBackground(frame, Form2->Panel2->colour());
    }
    if (!Form2->CheckBox2->isChecked()) {
        setClientSize(75, 89);
        Edit1->show();
    } else {
        // One pixel short of the compact size: the next scene tick sets 75 x 75.
        setClientSize(75, 74);
        Edit1->hide();
    }
    Panel5->hide();
    raiseIntoTopmostBand(*Form2);
    raiseIntoTopmostBand(*this);
}

void TForm1::Button5Click() {
    if (!Form2->CheckBox2->isChecked()) {
        setClientSize(75, 89);
        Edit1->show();
    } else {
        setClientSize(75, 75);
        Edit1->hide();
    }
    Panel5->hide();
    Panel5->Panel9->hide();
    Panel5->Label9->setText(offState);
    returnToRememberedPlace();
    Form2->Button4Click();
    Form2->Button5Click();
}

void TForm1::returnToRememberedPlace() {
    if (f1l && f1t) {
        move(*f1l, *f1t);
    }
}

void TForm1::Button6Click() {
    raiseIntoTopmostBand(*this);
    raiseIntoTopmostBand(*calendarWindow);
    calendarWindow->showModally();
    Panel5->Label7->setText(calendarWindow->pickedDateLabel());
    raiseIntoTopmostBand(*calendarWindow);
    raiseIntoTopmostBand(*this);
}

void TForm1::Button7Click() {
    Panel5->Label7->setText(dateLabel(clock_.now().date()));
    QApplication::beep();
}
