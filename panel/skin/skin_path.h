#pragma once
// The path of the element a skin visitor is at, for messages: "General/Tap/Idle".
// Used by the skin reader and writer while they walk the tree (skin_tree.h).

#include <string>
#include <string_view>
#include <vector>

namespace j4::panel::skin {

class ElementPath {
  public:
    void push(std::string_view name) { names_.emplace_back(name); }
    void pop() { names_.pop_back(); }
    // The current path with `leaf` appended, joined by '/'.
    std::string with(std::string_view leaf) const {
        std::string out;
        for (const std::string& n : names_) out += n + "/";
        return out + std::string(leaf);
    }

  private:
    std::vector<std::string> names_;
};

}  // namespace j4::panel::skin
