// The Device Manager's 16 x 16 pictures: a closed folder and a Template (a fixture's
// outline on a sheet) for the library tree, and the universe tabs' marks: a lit
// connector for a universe an interface serves, a grey one with a red bar for one no
// interface serves.

#include <QPainter>
#include <QPainterPath>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork::paint {

namespace {

void folder(QPainter& p) {
    p.setPen(QPen(kit::rgb(kit::colour::FOLDER_DARK), 1));
    p.setBrush(kit::rgb(kit::colour::FOLDER));
    QPainterPath tab;
    tab.moveTo(1.5, 4.5);
    tab.lineTo(1.5, 2.5);
    tab.lineTo(6.5, 2.5);
    tab.lineTo(8.5, 4.5);
    p.drawPath(tab);
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(kit::rgb(kit::colour::FOLDER_LIGHT));
    p.drawRect(QRectF(2, 5, 12, 2));
}

void fixtureTemplate(QPainter& p) {
    p.setPen(QPen(kit::rgb(kit::colour::INK), 1));
    p.setBrush(kit::rgb(kit::colour::PAPER));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    // A small lamp head with its beam.
    p.setBrush(kit::rgb(kit::colour::BLUE));
    p.drawRoundedRect(QRectF(4.5, 4.5, 5, 4), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::rgba(kit::colour::AMBER, 200));
    QPainterPath beam;
    beam.moveTo(9.5, 5);
    beam.lineTo(12.5, 3.5);
    beam.lineTo(12.5, 9.5);
    beam.lineTo(9.5, 8);
    beam.closeSubpath();
    p.drawPath(beam);
    p.setPen(QPen(kit::rgb(kit::colour::PAPER_SHADE), 1));
    p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 11.5));
}

// A five-pin connector face.
void connector(QPainter& p, bool served) {
    const QColor body = served ? kit::rgb(kit::colour::GREEN) : kit::rgb(kit::colour::PAPER_SHADE);
    p.setPen(QPen(kit::rgb(kit::colour::INK), 1));
    p.setBrush(body);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(served ? kit::rgb(kit::colour::GREEN_LIGHT) : kit::rgb(kit::colour::PAPER));
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    p.setBrush(kit::rgb(kit::colour::INK));
    for (const QPointF pin :
         {QPointF(5.5, 6.5), QPointF(10.5, 6.5), QPointF(8, 5), QPointF(6.5, 10), QPointF(9.5, 10)})
        p.drawEllipse(pin, 1, 1);
    if (!served) {
        p.setPen(QPen(kit::rgb(kit::colour::RED), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 13), QPointF(13, 3));
    }
}

}  // namespace

void deviceManagerPicture(QPainter& p, Picture picture) {
    switch (picture) {
        case Picture::DeviceTreeFolder:
            folder(p);
            break;
        case Picture::DeviceTreeTemplate:
            fixtureTemplate(p);
            break;
        case Picture::UniverseServed:
            connector(p, true);
            break;
        case Picture::UniverseNotServed:
            connector(p, false);
            break;
        default:
            break;
    }
}

}  // namespace j4::ui::artwork::paint
