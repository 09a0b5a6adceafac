/*
 * Applies a stored placement to a QWidget and captures one from it, using loadPlacement and
 * savePlacement. A missing or refused record leaves the window as it was. Only a maximised state
 * is reapplied, so a window stored minimised comes back normal.
 */
#include "ui/framework/window_place.h"

#include <QWidget>

#include "ui/framework/window_placement.h"

namespace j4::ui {

bool restoreWindowPlace(QWidget& window, const platform::SettingsStore& user,
                        const std::string& name) {
    const auto stored = loadPlacement(user, name);
    if (!stored) return false;
    // The size comes from the stored corners: left 10 and right 810 give a window 800 wide.
    window.setGeometry(stored->left, stored->top, stored->width(), stored->height());
    if (stored->state == ShowState::Maximised) window.setWindowState(Qt::WindowMaximized);
    return true;
}

bool storeWindowPlace(const QWidget& window, platform::SettingsStore& user,
                      const std::string& name) {
    // A maximised window keeps the rectangle it returns to.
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
