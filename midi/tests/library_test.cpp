// The shared library exports its flat C interface by name, keeps its insides to itself,
// and answers bad handles and arguments with errors, never a crash.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "midi/midivane.h"

namespace {

// Casts a dlsym result to the function type named at the call. An unexported name yields a null
// pointer, which the first test rules out for every entry point.
template <typename F>
F symbol(void* lib, const char* name) {
    return reinterpret_cast<F>(dlsym(lib, name));
}

class MidivaneLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // RTLD_NOW resolves every symbol at load, so a missing dependency fails here and not in
        // mid-test. RTLD_LOCAL keeps the library's symbols out of the global scope, so they can
        // only be reached through this handle.
        lib_ = dlopen(MIDIVANE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
    }
    void TearDown() override {
        // SetUp may have failed and left the handle null.
        if (lib_) dlclose(lib_);
    }
    void* lib_ = nullptr;
};

TEST_F(MidivaneLibrary, ExportsTheFlatInterfaceAndHidesItsInsides) {
    // All thirteen entry points of the flat interface must be reachable by their C names through
    // the handle.
    for (const char* name :
         {"midivane_open", "midivane_close", "midivane_port_count", "midivane_get_port",
          "midivane_set_port", "midivane_port_name", "midivane_open_in_port", "midivane_close_port",
          "midivane_is_open", "midivane_error", "midivane_event_fd", "midivane_dispatch",
          "midivane_stats"})
        EXPECT_NE(dlsym(lib_, name), nullptr) << name;
    // The platform code linked inside must not interpose on a program's own copy.
    EXPECT_EQ(dlsym(lib_, "_ZN2j48platform5Event3setEv"), nullptr);
}

// Each signature is written out at its lookup and the compiler cannot check it against the
// library, so a type here must match the header's declaration.
TEST_F(MidivaneLibrary, BadHandlesAndArgumentsAreErrors) {
    auto open = symbol<MidivaneIn* (*)(const char*)>(lib_, "midivane_open");
    auto close = symbol<void (*)(MidivaneIn*)>(lib_, "midivane_close");
    auto count = symbol<int32_t (*)(MidivaneIn*)>(lib_, "midivane_port_count");
    auto setPort = symbol<int (*)(MidivaneIn*, int32_t)>(lib_, "midivane_set_port");
    auto getPort = symbol<int32_t (*)(const MidivaneIn*)>(lib_, "midivane_get_port");
    auto name = symbol<int (*)(MidivaneIn*, char*, int)>(lib_, "midivane_port_name");
    auto openPort = symbol<int (*)(MidivaneIn*)>(lib_, "midivane_open_in_port");
    auto closePort = symbol<void (*)(MidivaneIn*)>(lib_, "midivane_close_port");
    auto isOpen = symbol<int (*)(const MidivaneIn*)>(lib_, "midivane_is_open");
    auto error = symbol<const char* (*)(const MidivaneIn*)>(lib_, "midivane_error");
    auto fd = symbol<int (*)(const MidivaneIn*)>(lib_, "midivane_event_fd");
    auto dispatch =
        symbol<int (*)(MidivaneIn*, const MidivaneCallbacks*, void*)>(lib_, "midivane_dispatch");
    auto stats = symbol<int (*)(const MidivaneIn*, uint64_t*, uint64_t*, uint64_t*, uint64_t*)>(
        lib_, "midivane_stats");

    // A backend name the library does not accept gives no handle, not a crash.
    EXPECT_EQ(open("winmm"), nullptr);
    // With a null handle, each call gives its error value: counts and the port give 0, setting or
    // opening a port gives MIDIVANE_FAILED, naming, the fd and dispatch give -1, and the close
    // calls return quietly.
    EXPECT_EQ(count(nullptr), 0);
    EXPECT_EQ(setPort(nullptr, 0), MIDIVANE_FAILED);
    EXPECT_EQ(getPort(nullptr), 0);
    // Eight bytes is enough for the name call, and "keep" is the marker that the later check looks
    // for to prove a failed call wrote nothing.
    char text[8] = "keep";
    EXPECT_EQ(name(nullptr, text, sizeof text), -1);
    EXPECT_EQ(openPort(nullptr), MIDIVANE_FAILED);
    closePort(nullptr);
    EXPECT_EQ(isOpen(nullptr), 0);
    // Even without a handle, the error text is a real message, never an empty string.
    EXPECT_STRNE(error(nullptr), "");
    EXPECT_EQ(fd(nullptr), -1);
    EXPECT_EQ(dispatch(nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(stats(nullptr, nullptr, nullptr, nullptr, nullptr), MIDIVANE_FAILED);
    close(nullptr);

    // A real handle on a service without ports (JACK with no server here): nothing to
    // select, name or open, and the text buffer is left as it was.
    ::setenv("JACK_DEFAULT_SERVER", "j4midi-library-test-no-server", 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    // The two variables set just above name a JACK server that does not exist and forbid starting
    // one, so the handle opens but sees an empty port list.
    MidivaneIn* in = open("jack");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(count(in), 0);
    // On a real handle, port 0 is out of range when there are no ports. This gives
    // MIDIVANE_INVALID_PORT, kept apart from the MIDIVANE_FAILED that a null handle gets.
    EXPECT_EQ(setPort(in, 0), MIDIVANE_INVALID_PORT);
    EXPECT_EQ(name(in, text, sizeof text), -1);
    EXPECT_STREQ(text, "keep");
    // A null buffer is refused even when a size is given.
    EXPECT_EQ(name(in, nullptr, 10), -1);
    EXPECT_EQ(openPort(in), MIDIVANE_INVALID_PORT);
    EXPECT_EQ(isOpen(in), 0);
    // The event fd exists from the start, before any port is open, so a program can add it to its
    // poll set at once.
    EXPECT_GE(fd(in), 0);
    // With nothing queued, dispatch does nothing and returns 0, even with null callbacks.
    EXPECT_EQ(dispatch(in, nullptr, nullptr), 0);
    // 99 is a sentinel that proves stats wrote the field; the null out-pointers are skipped.
    uint64_t received = 99;
    EXPECT_EQ(stats(in, &received, nullptr, nullptr, nullptr), MIDIVANE_OK);
    EXPECT_EQ(received, 0u);
    close(in);
}

}  // namespace
