/*
 * Keeps two small tables that pair event roles and control kinds with their JSON names, and looks
 * a pair up from either side. Export and import share these tables, so a name written by one is
 * always read back by the other.
 */
#include "tools/j4show/json_keys.h"

#include <array>
#include <utility>

namespace j4::show::tool {

namespace {

constexpr std::array<std::pair<show::EventRole, const char*>, 4> ROLES = {{
    {show::EventRole::Ordinary, "ordinary"},
    {show::EventRole::LoopStart, "loopStart"},
    {show::EventRole::LoopMember, "loopMember"},
    {show::EventRole::LoopEnd, "loopEnd"},
}};

constexpr std::array<std::pair<ControlKind, const char*>, 4> KINDS = {{
    {ControlKind::Select, "select"},
    {ControlKind::Fader, "fader"},
    {ControlKind::Mode, "mode"},
    {ControlKind::Position, "position"},
}};

// A linear search through a few entries. A value that is not in the table is named "?" instead of
// failing.
template <class Table, class Value>
const char* nameIn(const Table& table, Value value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return "?";
}

// Names must match exactly, case included. An unknown name gives nullopt, and the result type is
// taken from the table's first column.
template <class Table>
auto valueIn(const Table& table, std::string_view name)
    -> std::optional<typename Table::value_type::first_type> {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

}  // namespace

const char* roleName(show::EventRole role) {
    return nameIn(ROLES, role);
}
std::optional<show::EventRole> roleFromName(std::string_view name) {
    return valueIn(ROLES, name);
}
const char* kindName(ControlKind kind) {
    return nameIn(KINDS, kind);
}
std::optional<ControlKind> kindFromName(std::string_view name) {
    return valueIn(KINDS, name);
}

}  // namespace j4::show::tool
