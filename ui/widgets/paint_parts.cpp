#include "ui/widgets/paint_parts.h"

#include <map>
#include <utility>

namespace j4::ui::widgets {

namespace {

// A track picture stretched to `height` rows. Stretching with smoothing costs more than
// all the rest of a strip's painting, and a window has only a few track heights: each
// stretch is made once and kept for the life of the picture.
const QImage& stretchedTrack(const QImage& track, int height) {
    static std::map<std::pair<qint64, int>, QImage> kept;
    const std::pair<qint64, int> key{track.cacheKey(), height};
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    QImage stretched =
        track.scaled(track.width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return kept.emplace(key, std::move(stretched)).first->second;
}

}  // namespace

QRect toQRect(const live::Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

artwork::Look toArtLook(live::Look look) {
    switch (look) {
        case live::Look::Hover:
            return artwork::Look::Hover;
        case live::Look::Pressed:
            return artwork::Look::Pressed;
        case live::Look::Normal:
            break;
    }
    return artwork::Look::Normal;
}

artwork::BumpLook toArtBumpLook(live::SubmasterStrip::BumpLook look) {
    using Bump = live::SubmasterStrip::BumpLook;
    switch (look) {
        case Bump::Hover:
            return artwork::BumpLook::Hover;
        case Bump::Pressed:
            return artwork::BumpLook::Pressed;
        case Bump::Latched:
            return artwork::BumpLook::Latched;
        case Bump::Idle:
            break;
    }
    return artwork::BumpLook::Idle;
}

void drawPart(QPainter& p, const QImage& picture, const live::Rect& slot) {
    p.drawImage(QPoint(slot.left + (slot.width() - picture.width()) / 2,
                       slot.top + (slot.height() - picture.height()) / 2),
                picture);
}

void paintFaderColumn(QPainter& p, const artwork::Artwork& art, const FaderColumn& column) {
    // The track picture is drawn once at 128 rows and stretched over the track's rows;
    // its scale is laid out for exactly that stretch (see picture.h).
    const QImage& track = art.image(artwork::faderTrack(column.focused));
    const live::Rect& t = column.track;
    if (!track.isNull() && t.height() > 0)
        p.drawImage(QPoint(t.left + (t.width() - track.width()) / 2, t.top),
                    stretchedTrack(track, t.height()));
    drawPart(p, art.image(artwork::faderArrow(true, toArtLook(column.upLook))), column.upArrow);
    drawPart(p, art.image(artwork::faderArrow(false, toArtLook(column.downLook))),
             column.downArrow);
}

}  // namespace j4::ui::widgets
