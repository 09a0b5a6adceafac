/*
 * Reads and writes JSON text with nlohmann::json. Parsing passes every event to a callback that
 * keeps a stack of open containers, so the first key given twice in one object can be reported
 * with its full path. Writing indents nested containers by two spaces for each level and puts
 * arrays of plain values on a single line. memberPath and elementPath build the "$.a[3]" paths
 * that the duplicate-key message uses and that callers use in their own messages.
 */
#include "tools/j4show/json_text.h"

#include <set>
#include <vector>

namespace j4::show::tool {

namespace {

// A compact dump that writes U+FFFD for invalid UTF-8 instead of throwing.
std::string scalarText(const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// True when no element is an object or an array. This also holds for an empty array, but format
// checks for empty arrays first.
bool isPlainList(const Json& v) {
    for (const Json& e : v)
        if (e.is_structured()) return false;
    return true;
}

// Recursive. indent is the number of spaces before the closing bracket and inner is the indent of
// the members. For example, {"a":[1,2],"b":{}} is written as {, then   "a": [1, 2],, then   "b":
// {}, then }, each on its own line.
void format(const Json& v, int indent, std::string& out) {
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : v.items()) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            // The key is wrapped in a Json so its quotes and control characters are escaped the
            // same way as string values.
            out += scalarText(Json(key));
            out += ": ";
            format(member, indent + 2, out);
        }
        out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
        } else if (isPlainList(v)) {
            out += "[";
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ", ";
                out += scalarText(v[i]);
            }
            out += "]";
        } else {
            out += "[\n";
            for (size_t i = 0; i < v.size(); ++i) {
                if (i) out += ",\n";
                out += inner;
                format(v[i], indent + 2, out);
            }
            out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "]";
        }
    } else {
        out += scalarText(v);
    }
}

// Only ASCII identifier keys are joined with a dot. Any other key is bracketed and quoted, so
// "1.2" under "$.values" becomes $.values["1.2"].
bool isIdentifier(std::string_view key) {
    if (key.empty() || (key[0] >= '0' && key[0] <= '9')) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    return true;
}

// Follows the parser through the document to name where a duplicate key sits.
template <class J>
class DuplicateKeyFinder {
  public:
    // Called for every parse event in document order. Returning true keeps every value, so the
    // parsed result is the same as without the callback.
    bool operator()(int /*depth*/, typename J::parse_event_t event, J& parsed) {
        using Event = typename J::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // A container that opens counts as an element of its parent array before its own
                // frame is pushed, so the parent's index already points at it when a path is
                // built.
                beginElement();
                // The index starts at -1, so the first element makes it 0.
                frames_.push_back({event == Event::array_start, -1, {}, {}});
                break;
            case Event::value:
                beginElement();
                break;
            case Event::key: {
                Frame& top = frames_.back();
                const std::string key = parsed.template get<std::string>();
                // Only the first duplicate is kept, and parsing continues to the end.
                // pathTo(frames_.size()) is the path of the object that holds the key.
                if (!top.keys.insert(key).second && error_.empty())
                    error_ = memberPath(pathTo(frames_.size()), key) + ": key given twice";
                // The latest key names which member of this object a nested container belongs to
                // when pathTo walks the frames.
                top.key = key;
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                break;
        }
        return true;
    }

    const std::string& error() const { return error_; }

  private:
    struct Frame {
        bool array;
        // The position of the current element in an array frame, -1 before the first one. It is
        // unused in object frames.
        long index;
        std::string key;
        std::set<std::string> keys;
    };

    void beginElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    // The path of the container at frames_[count - 1], from its parents' positions.
    std::string pathTo(size_t count) const {
        std::string path = "$";
        // Each frame adds the step to its child, so the frame at count - 1 adds nothing. In
        // {"a":[{"x":1,"x":2}]} the frames are the object at key a, the array at index 0 and the
        // inner object, giving "$.a[0].x: key given twice".
        for (size_t i = 0; i + 1 < count; ++i)
            path = frames_[i].array ? elementPath(path, static_cast<size_t>(frames_[i].index))
                                    : memberPath(path, frames_[i].key);
        return path;
    }

    std::vector<Frame> frames_;
    std::string error_;
};

template <class J>
bool parseAs(std::string_view text, J& out, std::string& error) {
    DuplicateKeyFinder<J> finder;
    try {
        // Syntax errors throw with their position and are caught below. A duplicate key is only
        // acted on after the whole text has parsed.
        J parsed = J::parse(text.begin(), text.end(),
                            [&finder](int depth, typename J::parse_event_t event, J& value) {
                                return finder(depth, event, value);
                            });
        if (!finder.error().empty()) {
            error = finder.error();
            return false;
        }
        // out is assigned only on success. On any failure it keeps its old value.
        out = std::move(parsed);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return false;
}

}  // namespace

bool parseJson(std::string_view text, Json& out, std::string& error) {
    return parseAs(text, out, error);
}

bool parseJson(std::string_view text, JsonInput& out, std::string& error) {
    return parseAs(text, out, error);
}

std::string formatJson(const Json& value) {
    std::string out;
    format(value, 0, out);
    // The text always ends with a newline.
    out += "\n";
    return out;
}

std::string memberPath(const std::string& parent, std::string_view key) {
    if (isIdentifier(key)) return parent + "." + std::string(key);
    // dump quotes and escapes the key, so a key with quotes or control characters still gives a
    // readable path.
    return parent + "[" +
           Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
}

std::string elementPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

}  // namespace j4::show::tool
