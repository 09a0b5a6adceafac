#include "panel/face/panel_context.h"

#include "panel/skin/skin_font.h"

namespace j4::panel::face {

PanelContext::PanelContext(PanelEngine& engine, PanelServices& services, PanelHost& host)
    : engine_(engine), services_(services), host_(host) {}

PanelContext::~PanelContext() {
    endPass();
}

void PanelContext::setSkin(const skin::Skin& skin) {
    endPass();
    skin_ = skin;
    QSize size = skin_.windowSize();
    // A skin without a background still gets a surface, so drawing never fails.
    if (size.isEmpty()) size = QSize(1, 1);
    surface_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
}

QPainter& PanelContext::painter() {
    if (!painter_) {
        painter_.emplace(&surface_);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return *painter_;
}

void PanelContext::endPass() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void PanelContext::draw(const skin::SkinImage& picture) {
    if (picture.picture.isNull()) return;
    painter().drawImage(picture.origin, picture.picture);
}

void PanelContext::clipDraw(const QRegion& clip, const skin::SkinImage& background) {
    QPainter& p = painter();
    p.save();
    p.setClipRegion(clip);
    // Clear first, then the window's face, then the panel's own background when it has
    // one: a picture with transparency, or a set background smaller than the element,
    // must never leave the old picture's pixels behind.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(clip.boundingRect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const skin::SkinImage& face = skin_.general.background;
    if (!face.picture.isNull()) p.drawImage(face.origin, face.picture);
    if (&background != &face && !background.picture.isNull())
        p.drawImage(background.origin, background.picture);
    p.restore();
}

void PanelContext::redraw(const skin::SkinImage* shown, const skin::SkinImage& background,
                          const skin::SkinImage& next) {
    if (shown) clipDraw(shown->shape, background);
    draw(next);
}

void PanelContext::drawText(const skin::SkinLabel& label, const QString& text) {
    if (text.isEmpty() || label.textRect.isEmpty()) return;
    QPainter& p = painter();
    p.save();
    p.setFont(skin::toQFont(label.font));
    p.setPen(QColor::fromRgba(label.font.colour));
    p.drawText(label.textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    p.restore();
}

void PanelContext::redrawText(const skin::SkinLabel& label, const QString& text,
                              const skin::SkinImage& background) {
    clipDraw(QRegion(label.textRect), background);
    drawText(label, text);
}

}  // namespace j4::panel::face
