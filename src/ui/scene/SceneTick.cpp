// The scene tick: the pure step, then the elements it changed, then the talking clock.
#include "core/Clock.h"
#include "core/settings/LiveSettings.h"
#include "core/voice/VoiceHandOver.h"
#include "ui/WidgetLook.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneDamage.h"
#include "ui/scene/ScenePictures.h"
#include "ui/scene/SceneWindow.h"

#include <utility>

void SceneWindow::sceneTick() {
    // One reading serves the whole tick. Read separately around 10:59 to 11:00, the hour and the
    // minute could come out as 10:00.
    const QDateTime now = clock_.now();
    const QDateTime previousReading = std::exchange(previousTickReading_, now);
    const QTime time = now.time();

    SceneInput input;
    input.month = now.date().month();
    input.hour = time.hour();
    input.minute = time.minute();
    input.voiceOn = settings_->voiceOn();
    input.clockHidden = settings_->clockHidden();
    input.seasonFixed = settings_->seasonFixed();
    input.checkedSeason = settings_->checkedSeason();
    input.panelShown = notificationPanelShown();

    const SceneStepResult result = SceneStep(input, counters_);
    // The counters go back in at the next tick: the step keeps nothing itself, so dropping this
    // line would feed it the same counters each time.
    counters_ = result.counters;
    applySceneOutput(result.output);

    // Comes after the output is applied, so the scene's state is already up to date when the voice
    // starts. The step's own answer decides here, not the setting, and the callback may be unset.
    if (result.output.voiceOn && voiceStep_) {
        voiceStep_(VoiceHandOver{previousReading, now});
    }
}

void SceneWindow::applySceneOutput(const SceneOutput &out) {
    for (const DayPhase phase : dayPhases) {
        Sprite &pathOfPhase = *path_[phase];
        Sprite &skyOfPhase = *sky_[phase];
        pathOfPhase.left = out.pathLeft;
        pathOfPhase.visible = out.pathVisible[phase];
        // A hidden path keeps its old top, since the step gives a height for the visible path
        // only.
        if (pathOfPhase.visible) {
            pathOfPhase.top = out.visiblePathTop;
        }
        skyOfPhase.left = out.skyLeft;
        skyOfPhase.visible = out.skyVisible[phase];
        const bool shown = pathOfPhase.visible || skyOfPhase.visible;
        // The path's picture stands for the pair, as both are set and dropped together. If only
        // the evening sky shows, the evening path is decoded too; later ticks find it there and
        // decode nothing until both have been hidden.
        if (shown && pathOfPhase.picture.isNull()) {
            PhasePictures pictures = PhasePictures::decode(phase);
            pathOfPhase.picture = std::move(pictures.path);
            skyOfPhase.picture = std::move(pictures.sky);
        } else if (!shown) {
            pathOfPhase.picture = QImage();
            skyOfPhase.picture = QImage();
        }
    }

    setReadoutsVisible(out.readoutsVisible, out.readoutsVisible);
    setClockColours(out.clockBackground, out.clockText);
    // Without a size in the output the window keeps the one it has. The resize comes before the
    // repaint below, which clips to the window's rectangle.
    if (out.clientSize) {
        setClientSize(out.clientSize->width, out.clientSize->height);
    }

    airplane_->left = out.airplaneLeft;
    airplane_->visible = out.airplaneVisible;
    ufo_->left = out.airplaneLeft;
    ufo_->visible = out.ufoVisible;
    crow_[0]->left = out.crowLeft;
    crow_[1]->left = out.crowLeft;
    crow_[0]->visible = out.crowAVisible;
    crow_[1]->visible = out.crowBVisible;

    sun_[0]->visible = out.sunAVisible;
    sun_[1]->visible = out.sunBVisible;
    // Without a height in the output both suns stay at their last one, even as their visibility
    // changes.
    if (out.sunTop) {
        sun_[0]->top = *out.sunTop;
        sun_[1]->top = *out.sunTop;
    }
    moon_[0]->visible = out.moonAVisible;
    moon_[1]->visible = out.moonBVisible;

    const ScenePictures &pictures = ScenePictures::instance();
    const auto &frames = out.walkerFrameB ? pictures.walkerB : pictures.walkerA;
    // There are 13 pictures per frame and the index is not checked, so the cap hour must lie in 0
    // to 12. QImage shares its data, so this copies no pixels.
    walker_->picture = frames[out.walkerCapHour];
    walker_->left = out.walkerLeft;
    walker_->top = out.walkerTop;
    panelWalkerTop_ = out.panelWalkerTop;
    if (notificationPanel_) {
        notificationPanel_->setWalker(walker_->picture, panelWalkerTop_);
    }

    shadowMedium_->visible = out.mediumShadowVisible;
    shadowShort_->visible = out.shortShadowVisible;
    shadowLong_->visible = out.longShadowVisible;
    for (Sprite *shadow : {shadowMedium_, shadowShort_, shadowLong_}) {
        shadow->left = out.shadowLeft;
        shadow->top = out.shadowTop;
    }

    // Must stay last: it finds the damage by comparing the sprites as they are now with those of
    // the last repaint, so a sprite changed after it would wait for the next tick.
    repaintChangedSprites();
}

void SceneWindow::repaintChangedSprites() {
    QRegion damage = damageBetween(painted_, sprites_) & rect();
    // Renewed even if nothing is left to paint after the cuts below; otherwise the same difference
    // would turn up again at the next tick.
    painted_ = traceOf(sprites_);
    // The frame, the clock's lines and the panel cover the sprites beneath them.
    for (const QRect &piece : framePieces()) {
        damage -= piece;
    }
    damage -= clockReadout_.coveredRect();
    damage -= dateReadout_.coveredRect();
    for (const QObject *object : children()) {
        // The cast gives null for children that are not widgets, such as timers. A hidden child
        // covers nothing, so the sprites under it still count as damage.
        const auto *child = qobject_cast<const QWidget *>(object);
        if (child != nullptr && child->isVisible()) {
            damage -= child->geometry();
        }
    }
    if (!damage.isEmpty()) {
        repaintNow(damage);
    }
}

void SceneWindow::setClientSize(int width, int height) {
    if (size() != QSize(width, height)) {
        resize(width, height);
    }
}

void SceneWindow::setClockColours(const Rgb &background, const Rgb &text) {
    // The colours need their own repaint request, because the sprites' damage leaves out the area
    // the clock's line covers.
    repaintLater(clockReadout_.setColours(toQColor(background), toQColor(text)));
}
