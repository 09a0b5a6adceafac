// An independent MIDI sender for the real-path tests and the input benchmark: a program
// of its own with an RtMidi output port, so the messages cross the system's MIDI service
// between two processes.
//
//     midi_test_sender API CLIENT      API: jack or alsa
//
// Opens an output port named "out" of a client named CLIENT, prints "ready", then obeys
// one command a line on standard input:
//     send HH HH ...     sends one message of these hex bytes (as given: no checking),
//                        then waits a millisecond
//     flush              prints "sent" once everything before it was handed over
//     stream COUNT RATE  sends COUNT control changes (status 0xB0) at RATE a second,
//                        numbered in their data bytes (14 bits), then prints
//                        "t INDEX NANOSECONDS" for each (the monotonic clock just before
//                        its send) and "sent"
//     quit               closes the port and ends (as does the end of input)
// Prints "no-port REASON" and exits 4 when the port cannot be opened within 10 s (a
// server just started may not take clients yet).

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <rtmidi/RtMidi.h>

namespace {

int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// RtMidi reports a service it cannot reach through its error callback, not by throwing.
void noteError(RtMidiError::Type, const std::string& text, void* why) {
    *static_cast<std::string*>(why) = text;
}

std::unique_ptr<RtMidiOut> openPort(RtMidi::Api api, const std::string& client) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string why = "the MIDI service did not answer";
    for (;;) {
        try {
            std::string error;
            auto out = std::make_unique<RtMidiOut>(api, client);
            out->setErrorCallback(&noteError, &error);
            out->getPortCount();  // joins the service, or says why not
            if (error.empty()) out->openVirtualPort("out");
            if (error.empty()) return out;
            why = error;
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (std::chrono::steady_clock::now() > until) {
            std::printf("no-port %s\n", why.c_str());
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: midi_test_sender jack|alsa CLIENT\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const RtMidi::Api api = std::string(argv[1]) == "alsa" ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
    auto out = openPort(api, argv[2]);
    if (!out) return 4;
    std::printf("ready\n");
    std::vector<unsigned char> message;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "send") {
            message.clear();
            for (unsigned byte; words >> std::hex >> byte;)
                message.push_back(static_cast<unsigned char>(byte));
            out->sendMessage(&message);
            // The service takes one period's worth of messages at a time and drops what
            // does not fit; a millisecond apart keeps a few in each period.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (command == "flush") {
            std::printf("sent\n");
        } else if (command == "stream") {
            int count = 0;
            double rate = 1000;
            words >> count >> rate;
            const auto period = std::chrono::nanoseconds(static_cast<int64_t>(1e9 / rate));
            const auto start = std::chrono::steady_clock::now();
            std::vector<int64_t> times;
            for (int i = 0; i < count; ++i) {
                std::this_thread::sleep_until(start + i * period);
                message = {0xB0, static_cast<unsigned char>(i >> 7 & 0x7F),
                           static_cast<unsigned char>(i & 0x7F)};
                times.push_back(monotonicNs());
                out->sendMessage(&message);
            }
            for (int i = 0; i < count; ++i)
                std::printf("t %d %lld\n", i, static_cast<long long>(times[i]));
            std::printf("sent\n");
        } else if (command == "quit") {
            break;
        }
    }
    out->closePort();
    return 0;
}
