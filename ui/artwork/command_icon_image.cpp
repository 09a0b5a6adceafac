/*
 * Paints a single picture on its own. It returns a null image unless the picture is listed as a
 * command, Disable or Device Manager icon. Otherwise it paints the picture antialiased onto a
 * blank image of its listed size, using the matching painter.
 */
#include "ui/artwork/command_icon_image.h"

#include <QPainter>

#include "ui/artwork/paint_kit.h"
#include "ui/artwork/painters.h"

namespace j4::ui::artwork {

QImage commandIconImage(Picture id) {
    const PictureInfo* info = pictureInfo(id);
    const bool command =
        info && (info->family == Family::CommandIcon || info->family == Family::DisableIcon);
    if (!command && (!info || info->family != Family::DeviceManager)) return {};
    // Drawn as Artwork draws its cache, so both give the same pixels.
    QImage image = kit::blankImage(info->size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (command)
        paint::commandIcon(painter, id);
    else
        paint::deviceManagerPicture(painter, id);
    painter.end();
    return image;
}

}  // namespace j4::ui::artwork
