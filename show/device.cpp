/*
 * Builds Devices from a Template or from file parts and renders them through a compiled program of
 * ops. fromParts allocates the Device and its op array, measures the span at base 0, places the
 * controls at the base address and compiles. render recompiles whenever the global renderEdits
 * counter differs from the value recorded at compile time, then walks the ops with one dispatch
 * each. Consecutive one-channel add faders that continue a run merge into a single op, so the
 * program can be shorter than the control list.
 */
#include "show/device.h"

#include <new>

#include "show/fader_control.h"
#include "show/paged_mode_control.h"
#include "show/position_control.h"
#include "show/render_edits.h"
#include "show/select_control.h"
#include "show/template.h"

namespace j4::show {

std::unique_ptr<Device> Device::create(const Template& tpl, std::string name, int32_t baseAddress) {
    ControlList controls;
    // A failed clone gives null before any Device is built.
    if (!cloneControls(tpl.controls(), controls)) return nullptr;
    return fromParts(tpl.identity(), std::move(name), baseAddress, std::move(controls));
}

std::unique_ptr<Device> Device::fromParts(const common::Identity& identity, std::string name,
                                          int32_t baseAddress, ControlList controls) {
    std::unique_ptr<Device> device;
    try {
        // Sizing program_ to one op per control, the most a compile can use, lets later recompiles
        // during render write in place without allocating; an allocation failure here gives null.
        device.reset(new Device());
        device->program_.resize(controls.size());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    device->identity_ = identity;
    device->name_ = std::move(name);
    device->controls_ = std::move(controls);
    // controls_ must be filled first; baseAddress_ is still 0, so the controls end at base 0 until
    // setBaseAddress moves them.
    device->computeSpan();
    // An address where the span does not fit gives null, and the half-built Device is destroyed.
    if (!device->setBaseAddress(baseAddress)) return nullptr;
    // Read before compiling: an edit made meanwhile makes the first render recompile.
    device->programEdits_ = renderEdits.load(std::memory_order_relaxed);
    device->compileRenderProgram();
    return device;
}

// Example: controls whose highest channel at base 0 is offset 5 give a span of 6; the controls are
// then put back at the current base address.
void Device::computeSpan() {
    // Offsets relative to base 0: the highest one + 1 is the span.
    for (auto& control : controls_) control->setBaseAddress(0);
    span_ = highestChannel(controls_) + 1;
    for (auto& control : controls_) control->setBaseAddress(baseAddress_);
}

// The 64-bit sum cannot overflow. The last channel used is address + span - 1, so address + span
// may equal FRAME_CHANNELS.
bool Device::fitsAt(int32_t address) const {
    return address >= 0 && address < common::FRAME_CHANNELS &&
           int64_t{address} + span_ <= common::FRAME_CHANNELS;
}

// The check comes first, so a refused move leaves the Device and every control at the old address.
bool Device::setBaseAddress(int32_t address) {
    if (!fitsAt(address)) return false;
    baseAddress_ = address;
    for (auto& control : controls_) control->setBaseAddress(address);
    return true;
}

void Device::compileRenderProgram() const {
    using Shape = FaderRender::Shape;
    size_t length = 0;
    for (size_t i = 0; i < controls_.size(); ++i) {
        const Control* control = controls_[i].get();
        // A fader joins the previous op only if that op is FaderAdd8 and continuesRun8 accepts it
        // for the run length so far; the op's count then grows and no slot is used. For example,
        // three such faders on channels 10, 11 and 12 become one op with count 3.
        if (control->kind() == ControlKind::Fader && length > 0) {
            RenderOp& last = program_[length - 1];
            const FaderRender& next = static_cast<const FaderControl*>(control)->renderRecord();
            if (last.op == Op::FaderAdd8 && last.fader.continuesRun8(next, last.count)) {
                ++last.count;
                continue;
            }
        }
        // Every other control takes the next slot with its count reset to 1, so length never
        // exceeds controls_.size(), the size of program_.
        RenderOp& op = program_[length++];
        op.count = 1;
        switch (control->kind()) {
            case ControlKind::Fader:
                op.fader = static_cast<const FaderControl*>(control)->renderRecord();
                switch (op.fader.shape) {
                    case Shape::Add8:
                        op.op = Op::FaderAdd8;
                        break;
                    case Shape::Add16:
                        op.op = Op::FaderAdd16;
                        break;
                    case Shape::Reverse8:
                        op.op = Op::FaderReverse8;
                        break;
                    case Shape::Reverse16:
                        op.op = Op::FaderReverse16;
                        break;
                    // An Off fader keeps a slot but compiles to Skip and renders nothing.
                    case Shape::Off:
                        op.op = Op::Skip;
                        break;
                }
                break;
            case ControlKind::Select:
                op.op = Op::Select;
                op.selectAt = static_cast<const SelectControl*>(control)->renderChannel();
                break;
            case ControlKind::Position:
                op.op = Op::Position;
                op.position = static_cast<const PositionControl*>(control)->renderRecord();
                break;
            case ControlKind::Mode:
                op.op = Op::Mode;
                // The mode control is kept by pointer, not copied, because it renders its own
                // pages.
                op.mode = static_cast<const PagedModeControl*>(control);
                break;
        }
    }
    programLength_ = length;
}

void Device::render(const common::DmxFrame& values, common::RenderBuffer& buffer,
                    common::Level level, common::Level grandMasterLevel) const {
    const uint32_t edits = renderEdits.load(std::memory_order_relaxed);
    // Any control anywhere that changes what it renders bumps the counter, so this Device
    // recompiles before rendering the frame. Recording the value read here means an edit made
    // during the compile triggers another recompile on the next frame.
    if (edits != programEdits_) {
        compileRenderProgram();
        programEdits_ = edits;
    }
    for (size_t n = 0; n < programLength_; ++n) {
        const RenderOp& op = program_[n];
        switch (op.op) {
            case Op::FaderAdd8:
                // A lone fader uses add8; a merged run uses addRun8 with its count, and the level
                // comes from the first fader's record.
                if (op.count == 1)
                    op.fader.add8(values, buffer, op.fader.levelFor(level, grandMasterLevel));
                else
                    op.fader.addRun8(values, buffer, op.fader.levelFor(level, grandMasterLevel),
                                     op.count);
                break;
            case Op::FaderAdd16:
                op.fader.add16(values, buffer, op.fader.levelFor(level, grandMasterLevel));
                break;
            case Op::FaderReverse8:
                op.fader.reverse8(values, buffer, op.fader.levelFor(level, grandMasterLevel));
                break;
            case Op::FaderReverse16:
                op.fader.reverse16(values, buffer, op.fader.levelFor(level, grandMasterLevel));
                break;
            case Op::Select:
                SelectControl::renderAt(op.selectAt, values, buffer);
                break;
            case Op::Position:
                op.position.render(values, buffer, level);
                break;
            case Op::Mode:
                // The class is final: a direct call.
                op.mode->PagedModeControl::render(values, buffer, level, grandMasterLevel);
                break;
            case Op::Skip:
                break;
        }
    }
}

// Matching is by address against top-level controls only, so a nested control gives -1.
int Device::controlIndex(const Control* control) const {
    for (size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].get() == control) return static_cast<int>(i);
    return -1;
}

}  // namespace j4::show
