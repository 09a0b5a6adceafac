#pragma once
// The Template Editor's layout area: draws a TemplateLayout on its grid (the area's
// colour, a white dot every 5 pixels, the Template's logo in the bottom-right corner,
// the controls with the selected ones on top, the handles, the band as a difference
// outline) and forwards presses, drags, releases and keys to it in content coordinates
// (pointer + scroll position). Scroll bars appear when the controls reach beyond the
// visible area; scrolling is ignored while a drag is in progress and the wheel does
// nothing.
//
// After every gesture that may have changed something the owner's `changed` callback
// runs (menus, title); a right press asks for the context menu; a sub-control that does
// not fit its mode control is reported through `noSpace` (message 541).
//
// Thread: the user-interface thread.

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>

#include "ui/artwork/artwork.h"
#include "ui/template_editor/template_layout.h"

namespace j4::ui::template_editor {

class TemplateControlView final : public QAbstractScrollArea {
  public:
    struct Callbacks {
        std::function<void()> changed;
        std::function<void(const QPoint& global)> contextMenu;
        std::function<void()> noSpace;
    };

    TemplateControlView(const artwork::Artwork& art, Callbacks callbacks, QWidget* parent);

    TemplateLayout& layout() { return layout_; }
    const TemplateLayout& layout() const { return layout_; }

    // The logo drawn in the corner (a null image for none); scaled into 80 x 80.
    void setLogo(const QImage& logo);
    const QImage& logo() const { return logo_; }
    // After the layout was loaded or changed from outside: scroll back to the top-left
    // when asked, lay out the scroll bars and redraw.
    void refresh(bool scrollHome = false);
    void setTool(Tool tool);

    // The content point under a viewport point.
    Point contentAt(const QPoint& viewportPoint) const;
    QPoint viewportAt(Point content) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The system took the pointer away (another window, a popup): the drag ends where
    // it is.
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void layOutScrollBars();
    void updateCursor(const QPoint& viewportPoint);
    void changed();

    const artwork::Artwork& art_;
    Callbacks callbacks_;
    TemplateLayout layout_;
    QImage logo_;
};

}  // namespace j4::ui::template_editor
