/*
 * Reads a JSON layout description into a SkinLayout, section by section in a fixed order, through
 * a Reader that tracks the dotted path of the key being read. Every required key goes through
 * Reader::value, which records a missing key; type and range faults go through fail, and only the
 * first error is ever kept. After that, every read yields a default, so the section functions read
 * all their keys unconditionally and readSkinLayout checks for an error once at the end. Scopes
 * push and pop path steps, so a message names the key in full, such as "chaser.speed.up.rect".
 */
#include "tools/skinbuilder/skin_layout.h"

#include <cstdlib>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

namespace j4::tools::skinbuilder {

namespace {

// Walks the description keeping the path of the key being read; the first problem is
// kept (with its path) and every later read returns a harmless default, so decoding
// runs to the end without branching at every key and still reports the first fault.
class Reader {
  public:
    // Enters the object at `key` for the lifetime of the returned scope.
    class Scope {
      public:
        // The object is looked up before the key joins the path, because lookup errors already
        // append the key themselves; pushing it first would name the key twice.
        Scope(Reader& reader, const QJsonObject& parent, const char* key)
            : reader_(reader), object_(reader.object(parent, key)) {
            reader_.path_.append(QString::fromLatin1(key));
        }
        // Popping in the destructor keeps the path right however the enclosing function returns.
        // Copying is deleted because a copy would pop the same step a second time.
        ~Scope() { reader_.path_.removeLast(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        const QJsonObject& operator*() const { return object_; }

      private:
        Reader& reader_;
        QJsonObject object_;
    };

    // A missing key or an earlier error gives an empty object. A non-object is reported, and
    // toObject then also yields an empty object, so every read inside falls to its default.
    QJsonObject object(const QJsonObject& parent, const char* key) {
        const QJsonValue v = value(parent, key);
        if (v.isUndefined()) return {};
        if (!v.isObject()) fail(key, "must be an object");
        return v.toObject();
    }

    int integer(const QJsonObject& parent, const char* key) {
        const QJsonValue v = value(parent, key);
        if (v.isUndefined()) return 0;
        if (!v.isDouble()) fail(key, "must be a number");
        return v.toInt();
    }

    // Points must be above 0 and no more than MAX_POINTS. A bad value is reported and replaced by
    // 1.0; a missing key gives 0.0, after its own error.
    double number(const QJsonObject& parent, const char* key) {
        const QJsonValue v = value(parent, key);
        if (v.isUndefined()) return 0.0;
        if (!v.isDouble() || v.toDouble() <= 0.0 || v.toDouble() > MAX_POINTS) {
            fail(key, "must be a positive number up to 200");
            return 1.0;
        }
        return v.toDouble();
    }

    bool flag(const QJsonObject& parent, const char* key) {
        const QJsonValue v = value(parent, key);
        if (v.isUndefined()) return false;
        if (!v.isBool()) fail(key, "must be true or false");
        return v.toBool();
    }

    QString text(const QJsonObject& parent, const char* key) {
        const QJsonValue v = value(parent, key);
        if (v.isUndefined()) return {};
        // An empty string counts as a fault, so an empty result always means an error has already
        // been recorded. colour relies on this.
        if (!v.isString() || v.toString().isEmpty()) fail(key, "must be a non-empty text");
        return v.toString();
    }

    QColor colour(const QJsonObject& parent, const char* key) {
        // An empty name means text already reported a fault, so a second message comes only from a
        // present but unreadable name. Any unusable colour comes back black.
        const QString name = text(parent, key);
        const QColor c = QColor::fromString(name);
        if (!name.isEmpty() && !c.isValid()) fail(key, "must be a colour such as \"#1b2026\"");
        return c.isValid() ? c : QColor(Qt::black);
    }

    // [x, y], each within the largest window either way
    QPoint point(const QJsonObject& parent, const char* key) {
        const QJsonArray a = numbers(parent, key, 2, "must be [x, y]");
        // numbers has already reported a missing or malformed value, so an empty array just yields
        // the origin.
        if (a.isEmpty()) return QPoint();
        const QPoint p(a[0].toInt(), a[1].toInt());
        if (std::abs(p.x()) > MAX_PIXELS || std::abs(p.y()) > MAX_PIXELS) {
            fail(key, "must lie within 4096 pixels");
            return QPoint();
        }
        return p;
    }

    // [width, height], both above 0
    QSize size(const QJsonObject& parent, const char* key) {
        const QJsonArray a = numbers(parent, key, 2, "must be [width, height]");
        // A missing or bad size falls back to 1 by 1, which still meets the positive-size rule.
        if (a.isEmpty()) return QSize(1, 1);
        const QSize s(a[0].toInt(), a[1].toInt());
        if (!fits(s)) {
            fail(key, "must have a positive width and height up to 4096");
            return QSize(1, 1);
        }
        return s;
    }

    // [x, y, width, height], width and height above 0
    QRect rect(const QJsonObject& parent, const char* key) {
        const QJsonArray a = numbers(parent, key, 4, "must be [x, y, width, height]");
        if (a.isEmpty()) return QRect(0, 0, 1, 1);
        const QRect r(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        // Width and height must pass fits, and each corner coordinate must lie within MAX_PIXELS
        // of 0 either way; for example, x = -10 is accepted.
        if (!fits(r.size()) || std::abs(r.x()) > MAX_PIXELS || std::abs(r.y()) > MAX_PIXELS) {
            fail(key, "must have a positive width and height up to 4096, within the window");
            return QRect(0, 0, 1, 1);
        }
        return r;
    }

    // Names a step of the path that is not an object's key (a list's element).
    void enter(const QString& step) { path_.append(step); }
    void leave() { path_.removeLast(); }

    // Only the first fault is kept. The key is joined to the current path: under
    // titleStrip.buttons.Tap, key rect becomes "titleStrip.buttons.Tap.rect".
    void fail(const char* key, const char* what) {
        if (!error_.isEmpty()) return;
        error_ = QStringLiteral("\"%1\" %2").arg(joined(key), QString::fromLatin1(what));
    }

    const QString& error() const { return error_; }

  private:
    static bool fits(QSize s) {
        return s.width() > 0 && s.height() > 0 && s.width() <= MAX_PIXELS &&
               s.height() <= MAX_PIXELS;
    }

    QJsonValue value(const QJsonObject& parent, const char* key) {
        const QJsonValue v = parent.value(QLatin1String(key));
        if (v.isUndefined() && error_.isEmpty())
            error_ = QStringLiteral("missing key \"%1\"").arg(joined(key));
        // Once any error exists, every lookup reports undefined. This is what turns all later
        // reads into defaults without adding new messages.
        return error_.isEmpty() ? v : QJsonValue(QJsonValue::Undefined);
    }

    QJsonArray numbers(const QJsonObject& parent, const char* key, qsizetype count,
                       const char* what) {
        const QJsonValue v = value(parent, key);
        if (v.isUndefined()) return {};
        const QJsonArray a = v.toArray();
        // A non-array, a wrong length or any non-number element all give the single message `what`
        // and an empty array.
        bool good = v.isArray() && a.size() == count;
        for (const QJsonValue& n : a) good = good && n.isDouble();
        if (!good) {
            fail(key, what);
            return {};
        }
        return a;
    }

    QString joined(const char* key) const {
        // Works on a copy of the path, so the key is appended without changing the reader's state.
        QStringList parts = path_;
        parts.append(QString::fromLatin1(key));
        return parts.join(QLatin1Char('.'));
    }

    QStringList path_;
    QString error_;
};

ControlPlace control(Reader& r, const QJsonObject& parent, const char* key) {
    Reader::Scope o(r, parent, key);
    return {r.rect(*o, "rect"), r.text(*o, "caption")};
}

TogglePlace toggle(Reader& r, const QJsonObject& parent, const char* key,
                   ToggleLook look = ToggleLook::Lamp) {
    Reader::Scope o(r, parent, key);
    TogglePlace t{r.rect(*o, "rect"), r.text(*o, "caption"), look};
    // look is optional. Checking with contains avoids the missing-key error, and the caller's
    // default look stays when the key is absent. A non-text look is reported by text, and an
    // unknown word by the else branch.
    if ((*o).contains(QLatin1String("look"))) {
        const QString name = r.text(*o, "look");
        if (name == QLatin1String("key"))
            t.look = ToggleLook::Key;
        else if (name == QLatin1String("lamp"))
            t.look = ToggleLook::Lamp;
        else
            r.fail("look", "must be \"lamp\" or \"key\"");
    }
    return t;
}

PanelFrame panelFrame(Reader& r, const QJsonObject& o) {
    // Reads frame and caption directly from the panel's own object without a scope, so their paths
    // read like "grandmaster.frame".
    return {r.rect(o, "frame"), r.text(o, "caption")};
}

Palette palette(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "palette");
    Palette p;
    p.face = r.colour(*o, "face");
    p.faceEdge = r.colour(*o, "faceEdge");
    p.panel = r.colour(*o, "panel");
    p.panelEdge = r.colour(*o, "panelEdge");
    p.activeEdge = r.colour(*o, "activeEdge");
    p.caption = r.colour(*o, "caption");
    p.title = r.colour(*o, "title");
    p.well = r.colour(*o, "well");
    p.button = r.colour(*o, "button");
    p.buttonEdge = r.colour(*o, "buttonEdge");
    p.buttonText = r.colour(*o, "buttonText");
    p.hover = r.colour(*o, "hover");
    p.pressed = r.colour(*o, "pressed");
    p.accent = r.colour(*o, "accent");
    p.lampOff = r.colour(*o, "lampOff");
    p.meterOff = r.colour(*o, "meterOff");
    p.meterLow = r.colour(*o, "meterLow");
    p.meterHigh = r.colour(*o, "meterHigh");
    p.sequenceUsed = r.colour(*o, "sequenceUsed");
    p.sequenceUnused = r.colour(*o, "sequenceUnused");
    return p;
}

LayoutFont font(Reader& r, const QJsonObject& parent, const char* key) {
    Reader::Scope o(r, parent, key);
    return {r.text(*o, "family"), r.number(*o, "points"), r.flag(*o, "bold"),
            r.colour(*o, "colour")};
}

Fonts fonts(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "fonts");
    // Braced initialisation evaluates left to right, so the fonts are read in this order and the
    // first bad one in it is the one reported.
    return {font(r, *o, "title"), font(r, *o, "caption"), font(r, *o, "button"),
            font(r, *o, "label"), font(r, *o, "display"), font(r, *o, "sequence")};
}

TitleStripLayout titleStrip(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "titleStrip");
    TitleStripLayout t;
    t.frame = r.rect(*o, "frame");
    t.titleAt = r.point(*o, "titleAt");
    t.focus = r.rect(*o, "focus");
    t.lock = r.rect(*o, "lock");
    // This scope lasts to the end of the function, which is safe because nothing after it reads
    // from o.
    Reader::Scope b(r, *o, "buttons");
    t.saveSequence = control(r, *b, "Save Sequence");
    t.clearSequence = control(r, *b, "Clear Sequence");
    t.tap = control(r, *b, "Tap");
    t.config = control(r, *b, "Config");
    t.help = control(r, *b, "Help");
    t.minimize = control(r, *b, "Minimize");
    t.close = control(r, *b, "Close");
    t.addLink = control(r, *b, "Add Link");
    t.assign = control(r, *b, "Assign");
    return t;
}

SubmastersLayout submasters(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "submasters");
    return {panelFrame(r, *o), r.point(*o, "step"), toggle(r, *o, "toggle"), r.rect(*o, "display")};
}

GrandmasterLayout grandmaster(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "grandmaster");
    return {panelFrame(r, *o),      control(r, *o, "up"),  control(r, *o, "down"),
            control(r, *o, "full"), control(r, *o, "off"), r.rect(*o, "meter"),
            r.rect(*o, "label")};
}

RandomLayout random(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "random");
    RandomLayout l;
    l.panel = panelFrame(r, *o);
    l.up = control(r, *o, "up");
    l.down = control(r, *o, "down");
    l.full = control(r, *o, "full");
    l.off = control(r, *o, "off");
    l.step = control(r, *o, "step");
    l.none = toggle(r, *o, "none");
    {
        // The braces end the row scope before meter and label are read, so their paths do not gain
        // "row".
        Reader::Scope rows(r, *o, "row");
        l.row = {toggle(r, *rows, "1"), toggle(r, *rows, "2"), toggle(r, *rows, "3"),
                 toggle(r, *rows, "4")};
    }
    l.meter = r.rect(*o, "meter");
    l.label = r.rect(*o, "label");
    return l;
}

SequencesLayout sequences(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "sequences");
    SequencesLayout l{panelFrame(r, *o), r.point(*o, "origin"), r.size(*o, "cell"), QSize(),
                      r.integer(*o, "textInset")};
    // gap is read as a point and stored as a size. Reading it twice reports at most one fault,
    // since only the first is kept.
    l.gap = QSize(r.point(*o, "gap").x(), r.point(*o, "gap").y());
    // Twice the inset must stay below the cell's smaller side. For example, a 60 by 40 cell allows
    // insets from 0 to 19.
    if (l.textInset < 0 || 2 * l.textInset >= std::min(l.cell.width(), l.cell.height()))
        r.fail("textInset", "must leave room for text inside the cell");
    return l;
}

PagesLayout pages(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "pages");
    PagesLayout l;
    l.panel = panelFrame(r, *o);
    l.left = control(r, *o, "left");
    l.right = control(r, *o, "right");
    l.origin = r.point(*o, "origin");
    l.cell = r.size(*o, "cell");
    const QPoint gap = r.point(*o, "gap");
    l.gap = QSize(gap.x(), gap.y());
    l.columns = r.integer(*o, "columns");
    // A missing columns key reads as 0 and also fails this check, but the missing-key message is
    // already the one kept.
    if (l.columns < 1 || l.columns > 24) r.fail("columns", "must be 1 to 24");
    return l;
}

std::vector<Note> readNotes(Reader& r, const QJsonObject& parent) {
    std::vector<Note> out;
    // Notes are optional, so the key is looked up directly rather than through the reader, which
    // would report it as missing.
    const QJsonValue v = parent.value(QLatin1String("notes"));
    if (v.isUndefined()) return out;  // a panel may have no headings
    if (!v.isArray()) {
        r.fail("notes", "must be a list of {\"rect\", \"text\"}");
        return out;
    }
    const QJsonArray list = v.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) {
            r.fail("notes", "must be a list of {\"rect\", \"text\"}");
            return out;
        }
        // Each element is named notes.i while it is read, so a fault reads like
        // "chaser.notes.2.rect".
        r.enter(QStringLiteral("notes.%1").arg(i));
        out.push_back({r.rect(list[i].toObject(), "rect"), r.text(list[i].toObject(), "text")});
        r.leave();
    }
    return out;
}

CrossfaderLayout crossfader(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "crossfader");
    CrossfaderLayout l;
    // A single crossfader layout is read here; readSkinLayout reads the two places it is put at
    // separately, from crossfaderAt.
    l.size = r.size(*o, "size");
    l.caption = r.text(*o, "caption");
    l.left = control(r, *o, "left");
    l.right = control(r, *o, "right");
    l.full = control(r, *o, "full");
    l.off = control(r, *o, "off");
    l.disabled = toggle(r, *o, "disabled");
    l.lockExternal = toggle(r, *o, "lockExternal");
    l.meter = r.rect(*o, "meter");
    l.label1 = r.rect(*o, "label1");
    l.label2 = r.rect(*o, "label2");
    l.notes = readNotes(r, *o);
    return l;
}

FaderGroupLayout faderGroup(Reader& r, const QJsonObject& parent, const char* key) {
    Reader::Scope o(r, parent, key);
    return {control(r, *o, "up"), control(r, *o, "down"), control(r, *o, "full"),
            control(r, *o, "off"), r.rect(*o, "meter")};
}

ChaserLayout chaser(Reader& r, const QJsonObject& root) {
    Reader::Scope o(r, root, "chaser");
    ChaserLayout l;
    // A single chaser layout is read here; its four places come separately from chaserAt.
    l.size = r.size(*o, "size");
    l.caption = r.text(*o, "caption");
    l.level = faderGroup(r, *o, "level");
    l.speed = faderGroup(r, *o, "speed");
    l.reverse = toggle(r, *o, "reverse");
    l.forward = toggle(r, *o, "forward");
    l.bally = toggle(r, *o, "bally");
    l.stop = toggle(r, *o, "stop");
    l.fade = toggle(r, *o, "fade");
    l.once = toggle(r, *o, "once");
    l.bpmLock = toggle(r, *o, "bpmLock");
    l.songLink = toggle(r, *o, "songLink");
    l.cues = control(r, *o, "cues");
    l.step = control(r, *o, "step");
    l.indicator = r.rect(*o, "indicator");
    l.levelLabel = r.rect(*o, "levelLabel");
    l.speedInSec = r.rect(*o, "speedInSec");
    l.speedInBpm = r.rect(*o, "speedInBpm");
    l.cuesDisplay = r.rect(*o, "cuesDisplay");
    l.notes = readNotes(r, *o);
    return l;
}

// Reads exactly N [x, y] places. A missing key goes through point only so that value records the
// usual missing-key message. A wrong count, a malformed place or an out-of-range place stops at
// the first fault and leaves the remaining places at the origin.
template <std::size_t N>
std::array<QPoint, N> places(Reader& r, const QJsonObject& root, const char* key) {
    std::array<QPoint, N> out{};
    const QJsonValue v = root.value(QLatin1String(key));
    const QJsonArray a = v.toArray();
    if (v.isUndefined()) {
        (void)r.point(root, key);  // reports the missing key
        return out;
    }
    if (!v.isArray() || a.size() != static_cast<qsizetype>(N)) {
        r.fail(key, N == 2 ? "must list 2 places [x, y]" : "must list 4 places [x, y]");
        return out;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const QJsonArray p = a[static_cast<qsizetype>(i)].toArray();
        if (p.size() != 2 || !p[0].isDouble() || !p[1].isDouble()) {
            r.fail(key, "must list places as [x, y]");
            return out;
        }
        out[i] = QPoint(p[0].toInt(), p[1].toInt());
        if (std::abs(out[i].x()) > MAX_PIXELS || std::abs(out[i].y()) > MAX_PIXELS) {
            r.fail(key, "must list places within 4096 pixels");
            return out;
        }
    }
    return out;
}

}  // namespace

// Fills a caption's %1 with the number: "Chaser %1" and 3 give "Chaser 3". A caption without the
// placeholder is returned as it is.
QString numbered(const QString& caption, int number) {
    return caption.contains(QLatin1String("%1")) ? caption.arg(number) : caption;
}

LayoutResult readSkinLayout(const QByteArray& json, const QString& source) {
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Syntax errors and a top level that is not an object both stop reading before the Reader
    // runs, with Qt's parse offset in the message.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        const QString why = parseError.error != QJsonParseError::NoError
                                ? parseError.errorString()
                                : QStringLiteral("the top level is not an object");
        return {std::nullopt, QStringLiteral("%1: not a layout description at byte %2: %3")
                                  .arg(source)
                                  .arg(parseError.offset)
                                  .arg(why)
                                  .toStdString()};
    }
    // Sections are read in this fixed order, which decides which fault gets reported when there
    // are several.
    const QJsonObject root = document.object();
    Reader r;
    SkinLayout l;
    l.name = r.text(root, "name");
    {
        // The braces end the window scope, so the sections read after it are not named under
        // window.
        Reader::Scope w(r, root, "window");
        l.window = r.size(*w, "size");
        l.cornerRadius = r.integer(*w, "cornerRadius");
        // The rounded corners may take at most half the shorter side. For example, an 800 by 600
        // window allows a radius up to 300.
        if (l.cornerRadius < 0 ||
            2 * l.cornerRadius > std::min(l.window.width(), l.window.height()))
            r.fail("cornerRadius", "must fit the window");
    }
    l.palette = palette(r, root);
    l.fonts = fonts(r, root);
    l.titleStrip = titleStrip(r, root);
    l.submasters = submasters(r, root);
    l.grandmaster = grandmaster(r, root);
    l.random = random(r, root);
    l.sequences = sequences(r, root);
    l.pages = pages(r, root);
    l.crossfader = crossfader(r, root);
    l.crossfaderAt = places<2>(r, root, "crossfaderAt");
    l.chaser = chaser(r, root);
    l.chaserAt = places<4>(r, root, "chaserAt");
    // The error is checked only here. A partly filled layout is discarded, and the message is
    // prefixed with the source name.
    if (!r.error().isEmpty())
        return {std::nullopt, QStringLiteral("%1: %2").arg(source, r.error()).toStdString()};
    return {std::move(l), {}};
}

LayoutResult loadSkinLayout(const QString& path) {
    // The path serves as the source name in every message, including a failure to open the file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {
            std::nullopt,
            QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()).toStdString()};
    return readSkinLayout(file.readAll(), path);
}

}  // namespace j4::tools::skinbuilder
