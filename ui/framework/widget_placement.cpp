/*
 * Moves a Qt window to, and saves it from, the placement record kept under its name in the user
 * settings.
 */
#include "ui/framework/widget_placement.h"

#include <QWidget>

#include "ui/framework/window_placement.h"

namespace j4::ui {

bool restorePlacement(QWidget& window, const platform::SettingsStore& user,
                      const std::string& name) {
    const auto stored = loadPlacement(user, name);
    if (!stored) return false;
    // The geometry is set before maximising, so the window keeps that rectangle for when it is
    // restored.
    window.setGeometry(stored->left, stored->top, stored->width(), stored->height());
    if (stored->state == ShowState::Maximised) window.setWindowState(Qt::WindowMaximized);
    return true;
}

bool storePlacement(const QWidget& window, platform::SettingsStore& user, const std::string& name) {
    // The normal geometry is used when valid, so a maximised window stores its restored rectangle;
    // right and bottom are left plus width and top plus height.
    const QRect normal =
        window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    WindowPlacement p;
    p.state = window.isMaximized() ? ShowState::Maximised : ShowState::Normal;
    p.left = normal.left();
    p.top = normal.top();
    p.right = normal.left() + normal.width();
    p.bottom = normal.top() + normal.height();
    return savePlacement(user, name, p);
}

}  // namespace j4::ui
