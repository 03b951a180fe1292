#pragma once
// Runs a call in a child process and brings back what it threw, so that a call that would wait
// for ever, or take memory without end, fails its test instead of ending the test process.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "tests/unit/thrown.h"

namespace Tarvel {

// Whether the tests run under AddressSanitizer, which reserves more address space than any limit
// of it would leave.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitized = false;
#endif

// What `call` threw in a child process that has ten seconds for it, and, unless `addressSpace`
// is 0, that many bytes of address space more than it holds when it starts (a std::bad_alloc
// comes back as {"std::exception", "std::bad_alloc"}); a child that ended by a signal gives
// {"signal", its number}.
template <class Call> Thrown ThrownInChild(Call&& call, std::size_t addressSpace = 0)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return {"pipe", "failed"};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(10);
        if (addressSpace != 0) {
            std::size_t pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            const rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + addressSpace;
            const rlimit space{limit, limit};
            setrlimit(RLIMIT_AS, &space);
        }
        const Thrown thrown = ThrownBy(call);
        const std::string message = thrown.kind + '\n' + thrown.text;
        [[maybe_unused]] const ssize_t written = write(channel[1], message.data(), message.size());
        _exit(0);
    }
    close(channel[1]);
    std::string message;
    char bytes[4096];
    ssize_t count = 0;
    while ((count = read(channel[0], bytes, sizeof bytes)) > 0) {
        message.append(bytes, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        return {"signal", std::to_string(WTERMSIG(status))};
    }
    const std::size_t end = message.find('\n');
    return end == std::string::npos ? Thrown{"no report", message}
                                    : Thrown{message.substr(0, end), message.substr(end + 1)};
}

} // namespace Tarvel
