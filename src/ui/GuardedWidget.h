#pragma once

#include "ui/HandlerGuard.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWidget>

// A widget of ours whose event handlers all run under the handler guard. Its event() calls the
// handlers our widgets override itself, in our own frame, so that an error in any of them ends
// there and never unwinds through Qt's event dispatch; an override need not remember the guard.
// Events of other kinds go to otherEvent(), under the same guard.
template <typename Base> class Guarded : public Base {
  public:
    using Base::Base;

  protected:
    bool event(QEvent *event) final {
        bool handled = true;
        runGuarded([this, event, &handled] { handled = dispatch(event); });
        return handled;
    }

    // A widget that reacts to events of another kind overrides this and hands the rest on.
    virtual bool otherEvent(QEvent *event) { return Base::event(event); }

  private:
    bool dispatch(QEvent *event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            if (!this->isEnabled()) {
                return false; // as Qt has it: a disabled widget takes no pointer
            }
            break;
        default:
            break;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            this->mousePressEvent(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseButtonRelease:
            this->mouseReleaseEvent(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseMove:
            this->mouseMoveEvent(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::Paint:
            this->paintEvent(static_cast<QPaintEvent *>(event));
            return true;
        case QEvent::Show:
            this->showEvent(static_cast<QShowEvent *>(event));
            return true;
        case QEvent::Hide:
            this->hideEvent(static_cast<QHideEvent *>(event));
            return true;
        case QEvent::Close:
            this->closeEvent(static_cast<QCloseEvent *>(event));
            return true;
        case QEvent::Resize:
            this->resizeEvent(static_cast<QResizeEvent *>(event));
            return true;
        default:
            return otherEvent(event);
        }
    }
};

using GuardedWidget = Guarded<QWidget>;
