/*
 * Builds the transport strip's widgets in the header layout's fixed boxes and applies each
 * TransportUpdate to them. Button clicks, mode menu choices and the time field's keys go out
 * through the TransportRequests callbacks, each tested for emptiness when used. The time field and
 * the framed clock view share one box, and apply() shows exactly one of them. The three timecode
 * indicators share another box, and at most one of them is visible. apply() relies on the pointers
 * the constructor sets.
 */
#include "ui/event_list/transport_strip.h"

#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include "ui/event_list/header_layout.h"

namespace j4::ui::event_list {

namespace {

QRect rectOf(const Box& box) {
    return QRect(box.left, box.top, box.width(), box.height());
}

void place(QWidget& widget, const Box& box) {
    widget.setGeometry(rectOf(box));
}

}  // namespace

void ClockTimeView::setText(const QString& text) {
    // Equal text returns early, so no repaint is scheduled.
    if (text == text_) return;
    text_ = text;
    update();
}

void ClockTimeView::paintEvent(QPaintEvent*) {
    // A display: light figures on a dark face inside the black frame.
    QPainter p(this);
    p.fillRect(rect(), QColor(0x0F, 0x1A, 0x21));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(0xB0, 0xED, 0xFF));
    QFont figures = font();
    figures.setStyleHint(QFont::Monospace);
    figures.setFamily(QStringLiteral("monospace"));
    p.setFont(figures);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

TransportStrip::TransportStrip(const artwork::Artwork& art, const AnimationClock& clock,
                               TransportRequests requests, QWidget* parent)
    : QWidget(parent), art_(art), requests_(std::move(requests)) {
    setFixedSize(TRANSPORT_STRIP.width(), HEADER_HEIGHT);
    auto button = [&](artwork::TransportButton which, FrameAnimation active, const Box& box,
                      const std::function<void()>& onClick) {
        auto* b = new ButtonWindow(which, active, art_, clock, this);
        place(*b, box);
        // The request is copied and tested at click time, so an empty request makes a click do
        // nothing.
        b->setOnClick([onClick] {
            if (onClick) onClick();
        });
        return b;
    };
    play_ = button(artwork::TransportButton::Play, PLAY_ANIMATION, PLAY_BUTTON, requests_.play);
    stop_ = button(artwork::TransportButton::Stop, STOP_ANIMATION, STOP_BUTTON, requests_.stop);
    record_ =
        button(artwork::TransportButton::Record, RECORD_ANIMATION, RECORD_BUTTON, requests_.record);

    // The clock-mode selector: one tool button with a drop-down arrow and popup 433.
    selector_ = new QToolButton(this);
    place(*selector_, MODE_SELECTOR);
    selector_->setIconSize(QSize(24, 24));
    selector_->setAutoRaise(true);
    selector_->setFocusPolicy(Qt::NoFocus);
    // InstantPopup opens the menu on any press, so the selector has no click action of its own.
    selector_->setPopupMode(QToolButton::InstantPopup);
    selector_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    modeMenu_ = new QMenu(selector_);
    auto* group = new QActionGroup(modeMenu_);
    const char* names[] = {"Internal", "Timecode", "Step"};
    for (int mode = 0; mode < 3; ++mode) {
        QAction* a = modeMenu_->addAction(QMenu::tr(names[mode]));
        a->setCheckable(true);
        group->addAction(a);
        // The menu index is cast straight to ClockMode, so the order of the names must follow the
        // enum's values.
        connect(a, &QAction::triggered, this, [this, mode] {
            if (requests_.setMode) requests_.setMode(static_cast<common::ClockMode>(mode));
        });
        modeActions_[mode] = a;
    }
    selector_->setMenu(modeMenu_);
    // The mode 0 icon shows until the first update sets the mode.
    selector_->setIcon(QIcon(QPixmap::fromImage(art_.image(artwork::clockModeIcon(0)))));

    field_ = new TimeField(this);
    place(*field_, TIME_FIELD);
    field_->setOnCommit([this] {
        if (requests_.fieldCommitted) requests_.fieldCommitted();
    });
    field_->setOnEscape([this] {
        if (requests_.fieldEscaped) requests_.fieldEscaped();
    });
    clockTime_ = new ClockTimeView(this);
    // Shares the field's box and starts hidden; apply() decides which of the two shows.
    place(*clockTime_, TIME_FIELD);
    clockTime_->hide();

    // One control per status 0 to 2, all hidden at first, which matches NO_INDICATOR.
    for (int status = 0; status < 3; ++status) {
        indicators_[status] = new AnimationControl(status, art_, clock, this);
        place(*indicators_[status], TIMECODE_INDICATOR);
        indicators_[status]->hide();
    }
}

void TransportStrip::apply(const TransportUpdate& u) {
    if (u.fieldText) field_->setText(QString::fromStdString(*u.fieldText));
    if (u.clockText) clockTime_->setText(QString::fromStdString(*u.clockText));
    // Visibility is applied on every update, because fieldShown is always filled.
    field_->setVisible(u.fieldShown);
    clockTime_->setVisible(!u.fieldShown);
    if (u.mode) {
        const int mode = static_cast<int>(*u.mode);
        selector_->setIcon(QIcon(QPixmap::fromImage(art_.image(artwork::clockModeIcon(mode)))));
        // setChecked emits no triggered signal, so showing the clock's mode sends no setMode
        // request back.
        modeActions_[mode]->setChecked(true);
    }
    if (u.look) {
        play_->setState(u.look->play);
        stop_->setState(u.look->stop);
        record_->setState(u.look->record);
        selector_->setEnabled(u.look->modeSelectorEnabled);
    }
    // NO_INDICATOR hides all three; a status of 0 to 2 shows only its own.
    if (u.indicator)
        for (int status = 0; status < 3; ++status)
            indicators_[status]->setVisible(status == *u.indicator);
}

// isHidden() reports the control's own flag, not whether the strip is on screen.
int TransportStrip::shownIndicator() const {
    for (int status = 0; status < 3; ++status)
        if (!indicators_[status]->isHidden()) return status;
    return NO_INDICATOR;
}

}  // namespace j4::ui::event_list
