// The round buttons of the bump-mode selector: a metal bezel around a glass lamp that
// lights green for the selected mode. Outside the bezel the picture is see-through, so
// a hit test on its opaque pixels is a round one.
#include <QLinearGradient>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

using namespace kit;

void radioButton(QPainter& p, int look) {
    const bool hover = look == 1 || look == 4;
    const bool pressed = look == 2;
    const bool lit = look == 3 || look == 4;
    const QPointF centre(13.5, 13.5);

    // The bezel: lit from above when raised, from below when pushed in.
    QLinearGradient bezel(QPointF(0, 1), QPointF(0, 26));
    bezel.setColorAt(0, pressed ? rgb(0x2A343B) : rgb(0x7D8F9C));
    bezel.setColorAt(1, pressed ? rgb(0x667885) : rgb(0x27313A));
    p.setPen(QPen(hover     ? rgb(colour::ACCENT)
                  : pressed ? rgba(colour::ACCENT, 200)
                            : rgb(colour::OUTLINE),
                  1));
    p.setBrush(bezel);
    p.drawEllipse(centre, 12.5, 12.5);
    // The seat of the lamp, a dark ring between bezel and glass.
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x0C1216));
    p.drawEllipse(centre, 9.5, 9.5);
    drawLamp(p, centre + (pressed ? QPointF(0, 0.5) : QPointF(0, 0)), 8,
             pressed ? rgb(0x5FA868) : rgb(colour::LAMP_ON), lit || pressed);
}

}  // namespace j4::ui::artwork::paint
