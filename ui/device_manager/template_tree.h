#pragma once
// The Device Manager's library tree: the multiple-selection tree whose Template items
// can be dragged onto the channel map. A drag carries the Template as TEMPLATE_MIME:
// "<folder index> <Template index>" in ASCII, made by the window (which knows the
// library); whoever receives a drop checks both indexes against the library before use,
// so a drop from elsewhere can never name an entry that does not exist.
//
// Thread: the user-interface thread.

#include <QByteArray>
#include <functional>
#include <optional>

#include "ui/framework/multi_select_tree.h"

namespace j4::ui::device_manager {

inline constexpr const char* TEMPLATE_MIME = "application/x-j4-template";

struct TemplateRef {
    int folder = -1;
    int tpl = -1;
};

// The payload of a Template, and the Template of a payload (none when it is not two
// non-negative numbers).
QByteArray encodeTemplate(TemplateRef ref);
std::optional<TemplateRef> decodeTemplate(const QByteArray& payload);

class TemplateTree final : public MultiSelectTree {
  public:
    // `templateOf` names the Template of an item (none for a folder).
    TemplateTree(std::function<std::optional<TemplateRef>(const QTreeWidgetItem*)> templateOf,
                 QWidget* parent = nullptr);

  protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

  private:
    std::function<std::optional<TemplateRef>(const QTreeWidgetItem*)> templateOf_;
};

}  // namespace j4::ui::device_manager
