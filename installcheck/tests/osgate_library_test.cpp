// The built library as an installation loads it: EntryPoint1 is its only export and
// accepts this machine.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "installcheck/osgate.h"

namespace {

TEST(OsgateLibraryTest, EntryPoint1AcceptsThisSystemAndIsTheOnlyExport) {
    void* lib = ::dlopen(OSGATE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << ::dlerror();
    auto entry = reinterpret_cast<EntryPoint1Fn>(::dlsym(lib, "EntryPoint1"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(0), 1);
    EXPECT_EQ(entry(-12345), 1);  // the argument means nothing
    for (const char* hidden :
         {"_ZN2j412installcheck12parseVersionESt17basic_string_viewIcSt11char_traitsIcEE",
          "_ZN2j412installcheck15readSystemFactsEv"})
        EXPECT_EQ(::dlsym(lib, hidden), nullptr) << hidden;
    ::dlclose(lib);
}

}  // namespace
