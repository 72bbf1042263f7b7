// The scene tick: the pure step, then the elements it changed, then the talking clock.
#include "core/Clock.h"
#include "core/settings/LiveSettings.h"
#include "core/voice/VoiceHandOver.h"
#include "ui/WidgetLook.h"
#include "ui/notify/NotificationPanel.h"
#include "ui/scene/SceneDamage.h"
#include "ui/scene/ScenePictures.h"
#include "ui/scene/TForm1.h"

#include <QLineEdit>
#include <utility>

// Runs one tick: the clock, the settings and the panel's state go into a SceneInput, SceneStep
// works out new counters and an output, and applySceneOutput carries that output to the widgets
// and sprites. The clock is read once, so every part of the tick works with the same time.
void TForm1::Timer1Timer() {
    const QDateTime now = clock_.now();
    // Swapped on each tick, even with the voice off, so the voice step gets the span since the
    // last tick and not since it last spoke.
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
    // isHidden looks at the panel's own flag, so the panel still counts as shown while the window
    // around it is hidden.
    input.panelShown = !Panel5->isHidden();

    // The sprite holds the true state here: a change made to Image43 between ticks enters the step
    // through this copy.
    counters.ufoVisible = Image43->Visible;
    const SceneStepResult result = SceneStep(input, counters);
    counters = result.counters;
    applySceneOutput(result.output);

    if (result.output.voiceOn && voiceStep_) {
        voiceStep_(VoiceHandOver{previousReading, now, strFilePath});
    }
}

void TForm1::applySceneOutput(const SceneOutput &out) {
    // The index is the day phase: the same i selects the path, the sky, their visibility flags and
    // the pictures to decode, so both arrays must keep the order of DayPhase.
    const std::array<Sprite *, 3> paths = {Image4, Image5, Image6};
    const std::array<Sprite *, 3> skies = {Image1, Image2, Image3};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        paths[i]->Left = out.pathLeft;
        paths[i]->Visible = out.pathVisible[i];
        if (paths[i]->Visible) {
            paths[i]->Top = out.visiblePathTop;
        }
        skies[i]->Left = out.skyLeft;
        skies[i]->Visible = out.skyVisible[i];
        const bool shown = paths[i]->Visible || skies[i]->Visible;
        // Pictures are decoded when a phase comes into view and dropped once neither its path nor
        // its sky shows. The two are filled and cleared together, so testing the path's picture
        // answers for both.
        if (shown && paths[i]->picture.isNull()) {
            PhasePictures pictures = PhasePictures::decode(static_cast<DayPhase>(i));
            paths[i]->picture = std::move(pictures.path);
            skies[i]->picture = std::move(pictures.sky);
        } else if (!shown) {
            paths[i]->picture = QImage();
            skies[i]->picture = QImage();
        }
    }

    Edit1->setVisible(out.readoutsVisible);
    Edit2->setVisible(out.readoutsVisible);
    setClockColours(out.clockBackground, out.clockText);
    if (out.clientSize) {
        setClientSize(out.clientSize->width, out.clientSize->height);
    }

    Image7->Left = out.airplaneLeft;
    Image7->Visible = out.airplaneVisible;
    Image43->Left = out.airplaneLeft;
    Image43->Visible = out.ufoVisible;
    Image28->Left = out.crowLeft;
    Image29->Left = out.crowLeft;
    Image28->Visible = out.crowAVisible;
    Image29->Visible = out.crowBVisible;

    Image8->Visible = out.sunAVisible;
    Image9->Visible = out.sunBVisible;
    if (out.sunTop) {
        Image8->Top = *out.sunTop;
        Image9->Top = *out.sunTop;
    }
    Image26->Visible = out.moonAVisible;
    Image27->Visible = out.moonBVisible;

    const auto &hourPictures = out.walkerFrameB ? hourPicturesB : hourPicturesA;
    Image44->copyPictureFrom(*hourPictures[out.walkerCapHour]);
    Image44->Left = out.walkerLeft;
    Image44->Top = out.walkerTop;
    // Taken before the copy and the new Top change it: the old place needs repainting as well as
    // the new one, or the walker would leave a trail on the panel.
    const QRect panelWalkerBefore = Panel5->Image45.rect();
    Panel5->Image45.copyPictureFrom(*Image44);
    Panel5->Image45.Top = out.panelWalkerTop;

    Image23->Visible = out.mediumShadowVisible;
    Image24->Visible = out.shortShadowVisible;
    Image25->Visible = out.longShadowVisible;
    for (Sprite *shadow : {Image23, Image24, Image25}) {
        shadow->Left = out.shadowLeft;
        shadow->Top = out.shadowTop;
    }

    // Comes after the last sprite change, because it compares the whole set with what was last
    // painted.
    repaintChangedSprites();
    if (!Panel5->isHidden()) {
        Panel5->update(QRegion(panelWalkerBefore) + Panel5->Image45.rect());
    }
}

void TForm1::repaintChangedSprites() {
    QRegion damage = damageBetween(painted_, sprites_) & rect();
    // Stored only after the damage is worked out; the other way round, the sprites would be
    // compared with themselves.
    painted_ = traceOf(sprites_);
    // The frames, the readouts and the panel cover the scene beneath them, and the readouts
    // repaint themselves when their text or colours change: repainting them with the scene would
    // only lay out their text again.
    for (const QObject *object : children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (child != nullptr && child->isVisible()) {
            damage -= child->geometry();
        }
    }
    if (!damage.isEmpty()) {
        update(damage);
    }
}

void TForm1::setClientSize(int width, int height) {
    if (size() != QSize(width, height)) {
        resize(width, height);
    }
}

void TForm1::setClockColours(const Rgb &background, const Rgb &text) {
    setPaletteColour(Edit1, QPalette::Base, toQColor(background));
    setPaletteColour(Edit1, QPalette::Text, toQColor(text));
}
