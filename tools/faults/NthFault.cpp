// Preloaded beside libfiu's POSIX library (scripts/io-faults): fails one call, or every call from
// one on, among the failure points it is given, so that a trial can fail "the Nth write" of a
// session for every N. libfiu itself fails calls at random or always; the count is ours.
//
//   KYRRON_FAULT_POINTS  libfiu point names sharing one count ("posix/io/rw/write,posix/io/rw/pwrite")
//   KYRRON_FAULT_NTH     the call to fail, from 1; 0 fails none and only counts
//   KYRRON_FAULT_ERRNO   the errno the failed call sets
//   KYRRON_FAULT_ONWARD  "1": every call from the Nth on fails
//   KYRRON_FAULT_COUNT   a file that receives the number of calls counted, at exit
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using ExternalCheck = int(const char*, int*, void**, unsigned*);
using EnableExternal = int(const char*, int, void*, unsigned, ExternalCheck*);
using Init = int(unsigned);

std::atomic<long> calls{0};
long nth = 0;
bool onward = false;

long number(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtol(text, nullptr, 10) : 0;
}

int check(const char*, int*, void**, unsigned*) {
    const long call = ++calls;
    return nth > 0 && (call == nth || (onward && call > nth)) ? 1 : 0;
}

// Written past libfiu, so the count itself never fails nor counts.
void writeCount() {
    const char* file = std::getenv("KYRRON_FAULT_COUNT");
    if (file == nullptr) {
        return;
    }
    const int fd =
        static_cast<int>(::syscall(SYS_openat, AT_FDCWD, file, O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (fd >= 0) {
        const std::string text = std::to_string(calls.load()) + "\n";
        ::syscall(SYS_write, fd, text.data(), text.size());
        ::syscall(SYS_close, fd);
    }
}

__attribute__((constructor)) void enablePoints() {
    auto* init = reinterpret_cast<Init*>(::dlsym(RTLD_DEFAULT, "fiu_init"));
    auto* enable = reinterpret_cast<EnableExternal*>(::dlsym(RTLD_DEFAULT, "fiu_enable_external"));
    const char* points = std::getenv("KYRRON_FAULT_POINTS");
    if (init == nullptr || enable == nullptr || points == nullptr) {
        std::fputs("NthFault: libfiu is not loaded, or KYRRON_FAULT_POINTS is not set\n", stderr);
        std::_Exit(125);
    }
    nth = number("KYRRON_FAULT_NTH");
    onward = number("KYRRON_FAULT_ONWARD") != 0;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): libfiu hands a fault's errno over as its void* failinfo.
    void* failinfo = reinterpret_cast<void*>(number("KYRRON_FAULT_ERRNO"));
    init(0);
    std::string list = points;
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t end = std::min(list.find(',', from), list.size());
        enable(list.substr(from, end - from).c_str(), 1, failinfo, 0, check);
        from = end + 1;
    }
    std::atexit(writeCount);
}

} // namespace
