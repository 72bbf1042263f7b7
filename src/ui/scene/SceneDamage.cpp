/*
 * Reduces each sprite to a small comparable trace, then pairs traces and sprites by index to
 * collect the rectangles to repaint, so both lists must keep the same order, with a trace for
 * every sprite.
 */
#include "ui/scene/SceneDamage.h"

namespace {

SpriteTrace traceOf(const Sprite &sprite) {
    const bool shown = sprite.visible && !sprite.picture.isNull();
    // The cache key stands in for the picture's content, so no pixels are compared.
    return {sprite.rect(), shown, sprite.picture.cacheKey()};
}

} // namespace

std::vector<SpriteTrace> traceOf(const std::vector<Sprite> &sprites) {
    std::vector<SpriteTrace> traces;
    traces.reserve(sprites.size());
    for (const Sprite &sprite : sprites) {
        traces.push_back(traceOf(sprite));
    }
    return traces;
}

QRegion damageBetween(const std::vector<SpriteTrace> &before, const std::vector<Sprite> &after) {
    QRegion damage;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const SpriteTrace now = traceOf(after[i]);
        const SpriteTrace &then = before[i];
        // Two hidden traces may differ in place or picture, yet neither has pixels on the scene.
        if (now == then || (!now.shown && !then.shown)) {
            continue;
        }
        if (then.shown) {
            damage += then.rect;
        }
        if (now.shown) {
            damage += now.rect;
        }
    }
    return damage;
}
