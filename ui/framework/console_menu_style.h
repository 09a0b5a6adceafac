#pragma once
// The console's menu look over the platform style: items sized and laid out by
// menu_item_layout.h, the highlighted item in the highlight colour inside a 2-pixel
// rounded frame, grayed items in the disabled text colour, the check picture at the
// left of a checked item, the item's 16 x 16 icon after the check area, the shortcut
// right-aligned. Everything that is not a menu item is the platform style's.

#include <QImage>
#include <QProxyStyle>

namespace j4::ui {

class ConsoleMenuStyle : public QProxyStyle {
  public:
    ConsoleMenuStyle();
    // The picture drawn for a checked item (the artwork's menu check); a plain tick
    // when none is set.
    void setCheckPicture(QImage picture) { check_ = std::move(picture); }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

  private:
    QImage check_;
};

}  // namespace j4::ui
