/*
 * The SMPTE page: a large label that a 33 ms timer refreshes from the driver's clock, and "Read"
 * and "Write" buttons that reprogram it. Both button sequences first set the clock's state to 0,
 * then set the mode (for Write after the checked rate), set the time and finally set the state
 * back to 1. The driver's results are ignored there; a failing read in tick() just leaves the
 * previous text.
 */
#include "diag/smpte_page.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "diag/page_texts.h"

namespace j4::diag {

namespace {
// About one poll for each frame at 30 a second.
constexpr int TICK_MS = 33;
constexpr const char* RATE_NAMES[] = {"30 fps", "DF", "25 fps", "24 fps"};
}  // namespace

SmptePage::SmptePage(DiagDriver& driver, QWidget* parent)
    : QWidget(parent),
      driver_(driver),
      time_(new QLabel(this)),
      read_(new QPushButton(tr("Read"), this)),
      write_(new QPushButton(tr("Write"), this)),
      timer_(new QTimer(this)) {
    (void)driver_.setFrameRate(writeRateCode(0));
    QFont big = time_->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    time_->setFont(big);
    time_->setAlignment(Qt::AlignCenter);

    auto* group = new QGroupBox(tr("Write Mode"), this);
    auto* groupLayout = new QHBoxLayout(group);
    // RATE_NAMES' order is the button index that checkedRate() returns and writeRateCode() maps.
    for (size_t i = 0; i < rates_.size(); ++i) {
        rates_[i] = new QRadioButton(tr(RATE_NAMES[i]), group);
        groupLayout->addWidget(rates_[i]);
    }
    rates_[0]->setChecked(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(read_);
    buttons->addWidget(write_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(time_, 1);
    layout->addLayout(buttons);
    layout->addWidget(group);

    connect(read_, &QPushButton::clicked, this, &SmptePage::read);
    connect(write_, &QPushButton::clicked, this, &SmptePage::write);
    connect(timer_, &QTimer::timeout, this, &SmptePage::tick);
    tick();
    timer_->start(TICK_MS);
}

QWidget* SmptePage::firstControl() const {
    return read_;
}

int SmptePage::checkedRate() const {
    for (size_t i = 0; i < rates_.size(); ++i)
        if (rates_[i]->isChecked()) return static_cast<int>(i);
    // With no button checked the write uses button 0's rate.
    return 0;
}

void SmptePage::tick() {
    // rate keeps 1 unless timecode is present; smpteText() uses the rate only when status is 1.
    int32_t time = 0, mode = 0, state = 0, status = 0, rate = 1;
    if (driver_.getTime(&time, &mode, &state, &status) != 0) return;
    if (status == 1 && driver_.getFrameRate(&rate) != 0) return;
    const QString text = QString::fromStdString(smpteText(time, mode, status, rate));
    // The label is set only when the text changed.
    if (time_->text() != text) time_->setText(text);
}

void SmptePage::read() {
    (void)driver_.setState(0);
    (void)driver_.setMode(1);
    (void)driver_.setTime(0, -1);
    (void)driver_.setState(1);
}

void SmptePage::write() {
    (void)driver_.setState(0);
    (void)driver_.setFrameRate(writeRateCode(checkedRate()));
    (void)driver_.setMode(0);
    (void)driver_.setTime(0, -1);
    (void)driver_.setState(1);
}

}  // namespace j4::diag
