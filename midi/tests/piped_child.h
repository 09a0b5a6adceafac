#pragma once
// A program the real-path tests run beside them (the JACK server, the MIDI sender, the
// monitor): its standard input and output are pipes the test writes and reads by line,
// its standard error goes to a log file. It is ended by its own process id, and the
// kernel ends it when the test process dies first (parent-death signal), so a crashed
// test leaves no server behind.

#include <string>
#include <vector>

namespace j4::midi::testing {

class PipedChild {
  public:
    // Starts argv[0] (an absolute path, or searched on PATH).
    PipedChild(const std::vector<std::string>& argv, const std::string& logPath);
    ~PipedChild();
    PipedChild(const PipedChild&) = delete;
    PipedChild& operator=(const PipedChild&) = delete;

    bool started() const { return pid_ > 0; }
    bool writeLine(const std::string& line);
    // The next line of its output, without the newline; false when none came within
    // timeoutMs or the output ended.
    bool readLine(std::string& line, int timeoutMs);
    // Closes its input (a program reading commands ends).
    void closeInput();
    // Waits up to timeoutMs for it to end by itself; its exit status, or -1.
    int waitExit(int timeoutMs);
    // Sends `signal` and waits for the end (SIGKILL after 5 s); the wait status.
    int stop(int signal);

  private:
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    int status_ = -1;
};

// Moves the test process into private IPC and mount namespaces with its own /dev/shm,
// so the JACK server's shared memory and sockets vanish with the test. Call before any
// thread starts; false (with why) when the system does not allow it, in which case the
// test runs in the machine's namespaces.
bool enterPrivateSharedMemory(std::string* why);

}  // namespace j4::midi::testing
