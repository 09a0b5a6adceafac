#pragma once
// What the console benchmarks read of a running process's threads: each thread's context
// switches and run time, from /proc, by thread name.

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace j4::bench {

struct ThreadUse {
    long switches = 0;  // voluntary and involuntary
    long long runNs = 0;
};

// Every thread of `pid` by name (threads of one name add up).
inline std::map<std::string, ThreadUse> threadUse(pid_t pid) {
    std::map<std::string, ThreadUse> use;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        ThreadUse& u = use[name];
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                u.switches += std::stol(line.substr(line.find(':') + 1));
        long long ns = 0;
        std::ifstream(task.path() / "schedstat") >> ns;
        u.runNs += ns;
    }
    return use;
}

}  // namespace j4::bench
