/*
 * Turns a folder and Template index pair into the drag payload, parses it back, and makes the
 * library tree start drags that carry it. The window's templateOf callback decides which items are
 * Templates. mimeData asks it on each drag. decodeTemplate accepts only two non-negative decimal
 * numbers separated by a single space, and leaves range checks to whoever receives the drop.
 */
#include "ui/device_manager/template_tree.h"

#include <QMimeData>
#include <charconv>
#include <string_view>

namespace j4::ui::device_manager {

QByteArray encodeTemplate(TemplateRef ref) {
    return QByteArray::number(ref.folder) + ' ' + QByteArray::number(ref.tpl);
}

std::optional<TemplateRef> decodeTemplate(const QByteArray& payload) {
    const std::string_view text(payload.constData(), static_cast<size_t>(payload.size()));
    const size_t space = text.find(' ');
    // A payload with no space, such as "x" or an empty one, fails here.
    if (space == std::string_view::npos) return std::nullopt;
    TemplateRef ref;
    const auto number = [](std::string_view part, int& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        // Each part must parse in full: in "1 2 3" the second part is "2 3", and from_chars stops
        // at its space. "-1 2" parses but fails the sign check. "99 0" passes, although no such
        // folder may exist.
        return error == std::errc() && end == part.data() + part.size() && !part.empty() &&
               out >= 0;
    };
    if (!number(text.substr(0, space), ref.folder) || !number(text.substr(space + 1), ref.tpl))
        return std::nullopt;
    return ref;
}

TemplateTree::TemplateTree(
    std::function<std::optional<TemplateRef>(const QTreeWidgetItem*)> templateOf, QWidget* parent)
    : MultiSelectTree(parent), templateOf_(std::move(templateOf)) {
    setDragEnabled(true);
    // The tree starts drags but accepts no drops onto itself.
    setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList TemplateTree::mimeTypes() const {
    return {QString::fromLatin1(TEMPLATE_MIME)};
}

QMimeData* TemplateTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // One Template at a time: a folder or several items drag nothing.
    if (items.size() != 1) return nullptr;
    const std::optional<TemplateRef> ref = templateOf_(items.front());
    if (!ref) return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(TEMPLATE_MIME), encodeTemplate(*ref));
    return data;
}

}  // namespace j4::ui::device_manager
