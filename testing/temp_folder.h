/*
 * Creates a unique folder "j4show-XXXXXX" under the system temporary directory with mkdtemp, and
 * removes it with everything in it on destruction. path() stays empty when creation failed.
 * operator/ joins a name onto the path.
 */
#pragma once
// A private scratch folder for one test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace j4::testing {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "j4show-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace j4::testing
