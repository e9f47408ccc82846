#include "support/driver/FailingLocks.h"

#include <dlfcn.h>

#include <cerrno>
#include <stdexcept>

namespace {

int failure = 0;

}  // namespace

// Takes the place of the C library's lock for the whole test program, and passes the call on unless told to fail.
extern "C" int flock(int descriptor, int operation) {
    if (failure != 0) {
        errno = failure;
        return -1;
    }
    using Lock = int (*)(int, int);
    static const auto system = reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "flock"));
    return system(descriptor, operation);
}

namespace threefold {

FailingLocks::FailingLocks(int error) {
    if (failure != 0) throw std::logic_error("one failing of locks at a time");
    failure = error;
}

FailingLocks::~FailingLocks() {
    failure = 0;
}

}  // namespace threefold
