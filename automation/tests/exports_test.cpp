// The shared library exports its interface by name, keeps its insides to itself, and
// takes nothing but plain C across its boundary: the console registers a C callback.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "automation/console_exports.h"
#include "automation/j4auto.h"

namespace {

constexpr auto GUARD = std::chrono::seconds(10);  // only ever reached when broken

TEST(SharedLibrary, ExportsTheInterfaceByName) {
    void* lib = dlopen(J4AUTO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* name :
         {"AutoDllSetEvent", "AutoDllGetCommand", "AutoDllCommandDone", "AutoDllSetTime",
          "j4auto_open", "j4auto_close", "j4auto_error", "j4auto_is_connected", "j4auto_get_clock",
          "j4auto_post", "j4auto_load", "j4auto_set_submaster_level", "j4auto_set_aux_sub_cue",
          "j4auto_automate", "j4auto_set_execute_timeout", "j4auto_wait_executed"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    // The platform code linked inside must not interpose on the program's own copy.
    EXPECT_EQ(dlsym(lib, "_ZN2j48platform8LockFile13runtimeFolderB5cxx11Ev"), nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN2j48platform5Event3setEv"), nullptr);
    dlclose(lib);
}

// What the console's callback saw.
struct Wakes {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;

    static void wake(void* context) {
        auto* w = static_cast<Wakes*>(context);
        std::lock_guard guard(w->lock);
        ++w->count;
        w->changed.notify_all();
    }
    bool waitFor(int n) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, GUARD, [&] { return count >= n; });
    }
};

template <typename F>
F symbol(void* lib, const char* name) {
    return reinterpret_cast<F>(dlsym(lib, name));
}

// A console and a client in this process, both through the library's C exports only.
TEST(SharedLibrary, TheConsoleRegistersACallbackAndConfirmsWhatItExecuted) {
    char folder[] = "/tmp/j4auto-exports-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string block = "/j4auto-exports-" + std::to_string(getpid());
    // Read by the library's console side on first use, so before anything else.
    setenv("XDG_RUNTIME_DIR", folder, 1);
    setenv("J4_AUTOMATION_BLOCK", block.c_str(), 1);

    void* lib = dlopen(J4AUTO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto setEvent = symbol<int (*)(J4AutoWake, void*)>(lib, "AutoDllSetEvent");
    auto getCommand = symbol<int (*)(J4AutoCommand*)>(lib, "AutoDllGetCommand");
    auto commandDone = symbol<int (*)()>(lib, "AutoDllCommandDone");
    auto open = symbol<J4AutoClient* (*)(const char*)>(lib, "j4auto_open");
    auto close = symbol<void (*)(J4AutoClient*)>(lib, "j4auto_close");
    auto connected = symbol<int (*)(const J4AutoClient*)>(lib, "j4auto_is_connected");
    auto stop = symbol<int (*)(J4AutoClient*)>(lib, "j4auto_stop");
    auto waitExecuted = symbol<int (*)(J4AutoClient*, int)>(lib, "j4auto_wait_executed");
    ASSERT_TRUE(setEvent && getCommand && commandDone && open && close && connected && stop &&
                waitExecuted);

    Wakes wakes;
    ASSERT_EQ(setEvent(&Wakes::wake, &wakes), J4AUTO_OK);
    J4AutoClient* client = open(nullptr);
    EXPECT_EQ(connected(client), 1);

    ASSERT_EQ(stop(client), J4AUTO_OK);
    ASSERT_TRUE(wakes.waitFor(1));
    J4AutoCommand c{};
    ASSERT_EQ(getCommand(&c), J4AUTO_OK);
    EXPECT_EQ(c.code, 11);
    EXPECT_EQ(waitExecuted(client, 0), J4AUTO_NOT_EXECUTED);
    EXPECT_EQ(commandDone(), J4AUTO_OK);
    EXPECT_EQ(waitExecuted(client, 0), J4AUTO_OK);

    ASSERT_EQ(setEvent(nullptr, nullptr), J4AUTO_OK);
    EXPECT_EQ(connected(client), 0);
    EXPECT_EQ(stop(client), J4AUTO_NOT_CONNECTED);

    close(client);
    dlclose(lib);
    shm_unlink(block.c_str());
    std::remove((std::string(folder) + "/corvanta-j4" + block + ".console").c_str());
    std::remove((std::string(folder) + "/corvanta-j4").c_str());
    std::remove(folder);
    unsetenv("J4_AUTOMATION_BLOCK");
}

}  // namespace
