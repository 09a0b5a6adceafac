#pragma once
// A private folder for one test (removed afterwards), used as the runtime folder
// ($XDG_RUNTIME_DIR) and the settings root.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/private_runtime.h"
#include "testing/temp_folder.h"

namespace j4::console::panel_link::testing {

class LinkFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = folder_.path();
        ASSERT_FALSE(dir_.empty());
        ::mkdir((dir_ + "/run").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
        runtime_ = platform::privateRuntimeFolder();
        ASSERT_FALSE(runtime_.empty());
    }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    j4::testing::TempFolder folder_;
    std::string dir_;
    std::string runtime_;
};

}  // namespace j4::console::panel_link::testing
