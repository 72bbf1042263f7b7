/*
 * Plans the minute ruler as plain lines and labels, then reserves and draws it from that one plan,
 * so the space kept free matches what is painted. The layout depends on the course alone. A caller
 * reserves before scattering and draws with the same layout afterwards.
 */
#include "MinuteRuler.h"

#include "PixelFont.h"

namespace {

constexpr int tickLength = 3;
constexpr int fiveMinuteLength = 6;
constexpr int labelIndent = 8;

} // namespace

RulerLayout layOutRuler(const PathCourse &course) {
    RulerLayout layout;
    for (int row = 1; row < PathCourse::period; row += 2) {
        const int minute = PathCourse::minuteOfRow(row);
        const int left = course.rulerStart(row);
        // Tens are tested first because they are multiples of five as well and would otherwise
        // lose their labels.
        if (minute % 10 == 0) {
            const std::string text = std::to_string(minute);
            const int labelLeft = left + labelIndent;
            // The label ends on row - 2, which leaves one empty row between the digits and the
            // line under them.
            layout.labels.push_back({text, labelLeft, row - 1 - PixelFont::height});
            layout.lines.push_back({row, left, labelLeft + PixelFont::width(text), true});
        } else if (minute % 5 == 0) {
            layout.lines.push_back({row, left, left + fiveMinuteLength - 1, true});
        } else {
            // Both ends belong to the line, hence the - 1: a tick of 3 pixels runs from left to
            // left + 2.
            layout.lines.push_back({row, left, left + tickLength - 1, false});
        }
    }
    return layout;
}

void reserveRuler(FreeSpace &space, const RulerLayout &layout) {
    for (const RulerLine &line : layout.lines) {
        space.takeRect(line.left - 1, line.row - 1, line.right + 1, line.row + 1);
    }
    for (const RulerLabel &label : layout.labels) {
        // left + width and top + height already lie just past the text, so they need no further +
        // 1 for the margin.
        space.takeRect(label.left - 1, label.top - 1, label.left + PixelFont::width(label.text),
                       label.top + PixelFont::height);
    }
}

void drawRuler(PixelCanvas &canvas, const RulerLayout &layout, RulerColours colours) {
    for (const RulerLine &line : layout.lines) {
        canvas.horizontalLine(line.left, line.right, line.row,
                              line.isMark ? colours.mark : colours.tick);
    }
    for (const RulerLabel &label : layout.labels) {
        PixelFont::draw(canvas, label.left, label.top, label.text, colours.label);
    }
}
