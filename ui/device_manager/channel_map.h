#pragma once
// The Device Manager's channel map: one universe as 16 rows of 32 channels with every
// Device a labelled box over its channels. It draws the rectangles of
// channel_map_geometry.h and turns the mouse into the patch gestures:
//   - a drag across empty channels with a Template chosen inserts a series of Devices
//     (the future Devices are drawn as the drag goes, in red with the reason when the
//     patch would refuse them);
//   - a click selects (Ctrl toggles, Shift takes a range, device_selection.h); a drag
//     of a Device moves it by whole channels, kept inside its universe (drawn in red
//     over an occupied place, where the release changes nothing); a click on a Device
//     already selected renames it in place (Enter or leaving the field keeps the text,
//     Escape drops it, an empty text keeps the old name);
//   - Delete asks the host to delete the selection; the context menu is the host's;
//   - a Template dropped from the library tree on a free channel patches one Device.
// Hovering a Device shows its Template and its address as universe.channel.
//
// What the map shows comes from its host: a patch snapshot (patch_snapshot.h) given
// after every change; every edit goes back to the host, which makes it through the
// show's edit path and gives the map the new snapshot. So painting and dragging never
// take the engine lock. Losing the focus during a drag ends it without a change; no
// scrolling happens while a drag is active.
//
// Thread: the user-interface thread.

#include <QAbstractScrollArea>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "show/show_messages.h"
#include "ui/device_manager/channel_map_geometry.h"
#include "ui/device_manager/patch_snapshot.h"

class QLineEdit;

namespace j4::ui::device_manager {

// Where an insertion drag begins: the Template's channels per Device, the name prefix
// and the number of the first Device.
struct SeriesStart {
    int32_t channels = 0;
    std::string prefix;
    int firstNumber = 1;
};

// What the map asks of the window that owns it.
class ChannelMapHost {
  public:
    virtual ~ChannelMapHost() = default;
    // A press on an empty channel: the series the chosen Template makes; none when no
    // Template is chosen (`refused` false: the press clears the selection) or when it
    // cannot insert (`refused` true: the host told the user why).
    virtual std::optional<SeriesStart> startSeries(bool& refused) = 0;
    // Why `count` Devices from `start` cannot be inserted (None when they can).
    virtual show::MessageId checkSeries(int32_t start, int count) = 0;
    virtual void insertSeries(int32_t start, int count, int firstNumber) = 0;
    // Whether the Device fits at `address` without overlapping another one.
    virtual bool placeFree(int index, int32_t address) = 0;
    virtual void moveDevice(int index, int32_t address) = 0;
    virtual void renameDevice(int index, const std::string& name) = 0;
    virtual void deleteSelection() = 0;
    virtual void selectionChanged() = 0;
    virtual void showMapMenu(const QPoint& global) = 0;
    // The hover text of a Device (its Template and address).
    virtual QString hoverText(const PatchedDevice& device) = 0;
    // A Template dragged from the library tree (its TEMPLATE_MIME payload) was dropped
    // on a free channel: one Device of it there.
    virtual void dropTemplate(const QByteArray& payload, int32_t channel) = 0;
};

class ChannelMap final : public QAbstractScrollArea {
  public:
    enum class Drag { Idle, Inserting, PressedUnselected, PressedSelected, Moving };

    ChannelMap(ChannelMapHost& host, QWidget* parent = nullptr);

    // A new patch: the selection keeps the Devices that still exist.
    void setPatch(PatchSnapshot patch);
    const PatchSnapshot& patch() const { return patch_; }

    // Shows universe 0..15 (ends a rename with its text, clears the selection).
    void setUniverse(int universe);
    const MapView& view() const { return view_; }

    const std::vector<int>& selection() const { return selection_; }
    void setSelection(std::vector<int> selection);
    // Clears the selection and drops a rename and a drag without a change (a new show).
    void reset();

    // Starts renaming the one selected Device on its menu row (nothing with another
    // number selected).
    void startRename();
    // Ends a rename with its text (commit) or without (cancel).
    void endRename(bool commit);
    bool renaming() const;
    QLineEdit* renameField() const { return rename_; }

    Drag drag() const { return drag_; }
    // While inserting: the Devices the drag stands for and why they cannot be inserted.
    int previewCount() const { return insert_.count; }
    show::MessageId previewProblem() const { return insert_.problem; }
    // While moving: the offset in channels and whether the place is free.
    int32_t moveOffsetNow() const { return move_.offset; }
    bool movePlaceFree() const { return move_.free; }

    // The viewport point at the middle of a channel of the shown universe (tests and
    // the picture); (-1, -1) when the channel is not shown.
    QPoint channelPoint(int32_t channel) const;
    // Viewport paints since construction (the benchmark checks it painted).
    int paints() const { return paints_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    struct Insert {
        int32_t start = 0, current = 0;
        SeriesStart series;
        int count = 0;
        show::MessageId problem = show::MessageId::None;
    };
    struct Move {
        QPoint pressed;
        int index = -1;
        int32_t offset = 0;
        bool free = true;
    };

    void updateScrollBars();
    void select(std::vector<int> selection);
    void pressOnDevice(int index, QMouseEvent* event);
    void pressOnEmpty(int32_t channel);
    void cancelDrag();
    void finishDrag();
    void startRenameOnRow(int index, int row);
    bool isSelected(int index) const;
    // The free channel under a drop point, or none.
    std::optional<int32_t> freeChannelAt(const QPoint& at) const;

    ChannelMapHost& host_;
    PatchSnapshot patch_;
    MapView view_;
    std::vector<int> selection_;
    Drag drag_ = Drag::Idle;
    Insert insert_;
    Move move_;
    QLineEdit* rename_ = nullptr;
    int renaming_ = -1;  // store index of the Device being renamed
    int paints_ = 0;
};

}  // namespace j4::ui::device_manager
