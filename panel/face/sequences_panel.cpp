/*
 * Shows and recalls the current page's sequence buttons. Each refresh reads, under the engine
 * lock, only the flagged sequences, or all of them after a page change. It copies what it needs
 * and then decodes pictures and builds the state pictures outside the lock. Each button tracks
 * pointer-over, a mouse hold and a held key. stateOf combines them, and showButton repaints only
 * when the state differs from the one last drawn. A click, or an F-key with a modifier, recalls a
 * sequence. A sequence saved with a chaser then posts that chaser's digit key so the window
 * selects it.
 */
#include "panel/face/sequences_panel.h"

#include <QFontMetrics>
#include <QPainter>
#include <climits>

#include "panel/engine/panel_engine.h"
#include "panel/skin/skin_font.h"
#include "panel/face/panel_context.h"
#include "panel/face/sequence_keys.h"

namespace j4::panel::face {

// The skin's slot array must match the page size, so that slot[i] is in range for every button
// index.
static_assert(skin::SEQUENCE_BUTTONS == SEQUENCES_PER_PAGE);

namespace {

constexpr int PRESSED_INSET = 3;

// The veil over a button under the pointer: every other pixel white at alpha 220, the
// rest black at alpha 100, a 50 % half-tone that lightens any picture visibly. Made
// per use: a toolkit brush kept in a static would outlive the application.
QBrush hoverVeil() {
    QImage tile(2, 2, QImage::Format_ARGB32);
    const QRgb white = qRgba(255, 255, 255, 220), black = qRgba(0, 0, 0, 100);
    tile.setPixel(0, 0, white);
    tile.setPixel(1, 1, white);
    tile.setPixel(1, 0, black);
    tile.setPixel(0, 1, black);
    return QBrush(tile);
}

// A null picture or an empty size gives a null image. The aspect ratio is not kept.
QImage stretched(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty()) return {};
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Idle: stretched to the rectangle; Pressed: to the rectangle less 3 pixels on every
// side; Hover: Idle under the veil. Every one claims the whole rectangle, so a redraw
// clears all of it whichever was shown before.
std::array<skin::SkinImage, 3> picturesFor(const QImage& picture, const QRect& box) {
    const QRegion shape(box);
    skin::SkinImage idle{stretched(picture, box.size()), box.topLeft(), shape};
    // For example, a 40x20 box at (10,10) gives a 34x14 Pressed picture at (13,13).
    const QRect inset = box.adjusted(PRESSED_INSET, PRESSED_INSET, -PRESSED_INSET, -PRESSED_INSET);
    skin::SkinImage pressed{stretched(picture, inset.size()), inset.topLeft(), shape};
    // copy() makes a separate image, so painting the veil leaves Idle untouched.
    skin::SkinImage hover{idle.picture.copy(), box.topLeft(), shape};
    if (!hover.picture.isNull()) {
        QPainter p(&hover.picture);
        p.setBrushOrigin(-box.topLeft());  // the veil's pixels line up across buttons
        p.fillRect(hover.picture.rect(), hoverVeil());
    }
    std::array<skin::SkinImage, 3> out;
    out[static_cast<int>(ControlState::Idle)] = std::move(idle);
    out[static_cast<int>(ControlState::Pressed)] = std::move(pressed);
    out[static_cast<int>(ControlState::Hover)] = std::move(hover);
    return out;
}

QImage decodePicture(const std::vector<uint8_t>& bytes) {
    // Empty data, or data too long for an int size, gives a null image, as does anything that
    // fails to decode as PNG. preparePictures then uses the skin's default.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return {};
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
}

}  // namespace

SequencesPanel::SequencesPanel(PanelContext& context) : Panel(context) {}

const QString& SequencesPanel::shownText(int i) const {
    static const QString none;
    // An index outside the page returns an empty string.
    if (i < 0 || i >= SEQUENCES_PER_PAGE) return none;
    return buttons_[static_cast<size_t>(i)].elided;
}

void SequencesPanel::readSequences() {
    std::array<std::optional<Source>, SEQUENCES_PER_PAGE> sources;
    {
        auto engine = context().engine().lock();
        SequenceBank& bank = engine.sequences();
        const int page = bank.currentPage();
        // After a page change, every button of the new page is read.
        const bool all = page != shownPage_;
        shownPage_ = page;
        for (int i = 0; i < SEQUENCES_PER_PAGE; ++i) {
            const int row = i / SEQUENCE_COLUMNS, column = i % SEQUENCE_COLUMNS;
            // Read and clear every flag, also on a page change, so that none of them
            // causes a second redraw later.
            const bool flagged = bank.takeChanged(page, row, column);
            if (!all && !flagged) continue;
            const Sequence* s = bank.at(page, row, column);
            // A missing sequence leaves its button as it was.
            if (!s) continue;
            sources[static_cast<size_t>(i)] = Source{s->used, s->picture, displayText(*s)};
        }
    }
    // Decoding and text fitting happen here, after the lock is gone.
    for (int i = 0; i < SEQUENCES_PER_PAGE; ++i) {
        auto& source = sources[static_cast<size_t>(i)];
        if (source) setContent(i, std::move(*source));
    }
}

void SequencesPanel::setContent(int i, Source source) {
    Button& b = buttons_[static_cast<size_t>(i)];
    b.used = source.used;
    // An unused sequence shows no own picture even if it has picture bytes.
    b.own = source.used ? decodePicture(source.picture) : QImage();
    b.text = QString::fromStdString(source.text);
    // Clearing the shown state makes the next showButton repaint.
    b.shown.reset();
    preparePictures(i);
}

void SequencesPanel::preparePictures(int i) {
    Button& b = buttons_[static_cast<size_t>(i)];
    const skin::SequenceSlot& slot = context().skin().sequences.slot[static_cast<size_t>(i)];
    // A sequence's own picture wins. Otherwise the slot's default set, used or unused, is taken.
    if (!b.own.isNull())
        b.pictures = picturesFor(b.own, slot.button);
    else
        b.pictures =
            b.used ? defaultUsed_[static_cast<size_t>(i)] : defaultUnused_[static_cast<size_t>(i)];
    const QFontMetrics metrics(skin::toQFont(context().skin().sequences.font), &context().surface());
    // The text is cut with an ellipsis to the slot's text width; a negative width counts as 0.
    b.elided = metrics.elidedText(b.text, Qt::ElideRight, std::max(slot.text.width(), 0));
}

ControlState SequencesPanel::stateOf(int i) const {
    const Button& b = buttons_[static_cast<size_t>(i)];
    return controlState({b.mouseHeld, b.heldKey != 0, b.mouseOver, context().anyMouseButtonDown()});
}

void SequencesPanel::paintButton(int i, bool inPlace) {
    Button& b = buttons_[static_cast<size_t>(i)];
    const ControlState state = stateOf(i);
    const skin::SkinImage& next = b.pictures[static_cast<int>(state)];
    const skin::SequencesSkin& skin = context().skin().sequences;
    const skin::SkinLabel label{skin.font, skin.slot[static_cast<size_t>(i)].text};
    PanelContext& c = context();
    if (inPlace) {
        // Text rectangle first: it may overlap the picture drawn next.
        const skin::SkinImage& under = c.skin().general.background;
        // The text rectangle is cleared to the background first, then the picture replaces itself
        // over the background, then the text goes on top.
        c.redrawText(label, QString(), under);
        c.redraw(&next, under, next);  // every picture claims the whole button
    } else {
        // Outside in-place mode the background was already drawn by the full pass, so the picture
        // goes straight on.
        c.draw(next);
    }
    c.drawText(label, b.elided);
    b.shown = state;
}

bool SequencesPanel::showButton(int i) {
    const Button& b = buttons_[static_cast<size_t>(i)];
    if (b.shown == stateOf(i)) return false;
    paintButton(i, true);
    return true;
}

// Returns whether any button was repainted.
bool SequencesPanel::refresh() {
    readSequences();
    bool any = false;
    for (int i = 0; i < SEQUENCES_PER_PAGE; ++i) any |= showButton(i);
    return any;
}

// The full draw paints every button whatever its shown state.
void SequencesPanel::draw() {
    readSequences();
    for (int i = 0; i < SEQUENCES_PER_PAGE; ++i) paintButton(i, false);
}

// The defaults are rebuilt for the new slot rectangles and shown states are cleared. Decoded own
// pictures are kept and re-stretched by preparePictures.
void SequencesPanel::reloadSkin() {
    const skin::SequencesSkin& skin = context().skin().sequences;
    for (int i = 0; i < SEQUENCES_PER_PAGE; ++i) {
        const QRect& box = skin.slot[static_cast<size_t>(i)].button;
        defaultUsed_[static_cast<size_t>(i)] = picturesFor(skin.defaultUsed.picture, box);
        defaultUnused_[static_cast<size_t>(i)] = picturesFor(skin.defaultUnused.picture, box);
        preparePictures(i);
        buttons_[static_cast<size_t>(i)].shown.reset();
    }
}

int SequencesPanel::buttonAt(QPoint point) const {
    const auto& places = context().skin().sequences.slot;
    // The first slot containing the point wins; -1 means none.
    for (int i = 0; i < SEQUENCES_PER_PAGE; ++i)
        if (places[static_cast<size_t>(i)].button.contains(point)) return i;
    return -1;
}

void SequencesPanel::recall(int i) {
    std::optional<int> target;
    {
        auto engine = context().engine().lock();
        const int page = engine.sequences().currentPage();
        const int row = i / SEQUENCE_COLUMNS, column = i % SEQUENCE_COLUMNS;
        const Sequence* s = engine.sequences().at(page, row, column);
        // The chaser is read before the recall, under the same lock, and only an index
        // 0..CHASER_COUNT-1 is kept.
        if (s && s->saved.chaser && s->chaser >= 0 && s->chaser < CHASER_COUNT) target = s->chaser;
        engine.recall(page, row, column);
    }
    // The window's own key path makes the chaser active on every panel.
    if (target) context().host().postChaserKey(*target);
}

// A chaser is never named through the out parameter here; recall posts the key instead.
bool SequencesPanel::mouseDown(QPoint point, std::optional<int>&) {
    const int i = buttonAt(point);
    if (i < 0) return false;
    buttons_[static_cast<size_t>(i)].mouseHeld = true;
    recall(i);
    refresh();
    return true;
}

bool SequencesPanel::mouseUp(QPoint) {
    bool handled = false;
    // Every hold ends on any left release, wherever the pointer is. The release counts as handled
    // only if some button was held.
    for (Button& b : buttons_) {
        handled |= b.mouseHeld;
        b.mouseHeld = false;
    }
    if (handled) refresh();
    return handled;
}

bool SequencesPanel::mouseMove(Qt::MouseButtons buttons, QPoint point) {
    // While a button is held, hover does not change; the window sends the point again after the
    // release.
    if (buttons != Qt::NoButton) return false;
    const int over = buttonAt(point);
    bool changed = false;
    for (int i = 0; i < SEQUENCES_PER_PAGE; ++i) {
        buttons_[static_cast<size_t>(i)].mouseOver = i == over;
        changed |= showButton(i);
    }
    return changed;
}

bool SequencesPanel::keyDown(int key, Modifiers modifiers) {
    // F1..F12 become columns 1..12.
    if (key < Qt::Key_F1 || key > Qt::Key_F12) return false;
    const int number = sequenceNumberForKey(key - Qt::Key_F1 + 1, modifiers);
    // A result below 1 means the key picks no button.
    if (number < 1) return false;
    const int i = number - 1;
    // The key code is stored so that only its own release ends the hold.
    buttons_[static_cast<size_t>(i)].heldKey = key;
    recall(i);
    refresh();
    return true;
}

bool SequencesPanel::keyUp(int key) {
    bool handled = false;
    for (Button& b : buttons_) {
        // Key 0 never matches, since 0 marks a button with no held key. A release clears every
        // button held by that key.
        if (key == 0 || b.heldKey != key) continue;
        b.heldKey = 0;
        handled = true;
    }
    if (handled) refresh();
    return handled;
}

}  // namespace j4::panel::face
