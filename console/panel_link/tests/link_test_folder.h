#pragma once
// A private folder for one test, used as the runtime folder ($XDG_RUNTIME_DIR) and the
// settings root, removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/private_runtime.h"

namespace j4::console::panel_link::testing {

class LinkFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = "/tmp/j4-panel-link-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(::mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
        ::mkdir((dir_ + "/run").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
        runtime_ = platform::privateRuntimeFolder();
        ASSERT_FALSE(runtime_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
    std::string runtime_;
};

}  // namespace j4::console::panel_link::testing
