#pragma once

namespace threefold {

// While it lives, every lock of a whole file fails with the error that it is given, as it does on a file system that
// cannot lock or while another process holds the lock. One at a time.
class FailingLocks {
public:
    explicit FailingLocks(int error);
    FailingLocks(const FailingLocks&) = delete;
    ~FailingLocks();
};

}  // namespace threefold
