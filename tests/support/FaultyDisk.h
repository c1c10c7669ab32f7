#pragma once
// A disk that fails on cue, for the stores' tests: while it lives, every SQLite file opened in the
// process goes through it (it is registered as SQLite's default file system over the real one).
// It counts the opens, reads, writes and syncs of those files and fails the ones a plan names with the
// result the real file system gives for ENOSPC, EIO or EACCES (a failed read comes back short, the
// rest zeros, as a read cut by an I/O error does); a full disk also refuses to grow the shared-memory
// index, as a real one does.
#include <cstdint>
#include <optional>

namespace kyrtest {

class FaultyDisk {
public:
    enum class Operation { Open, Write, Sync, Read };
    enum class Failure { NoSpace, IoError, NoAccess };

    // Fails the n-th operation of its kind (counting from 1 since the plan was set) and, when
    // `count` is more than 1, that many in a row; 0 for `count` fails every one from the n-th on.
    struct Plan {
        Operation operation = Operation::Write;
        Failure failure = Failure::NoSpace;
        std::uint64_t first = 1;
        std::uint64_t count = 1;
    };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // A new plan starts its counts from zero; clear() ends the faults.
    void plan(Plan plan);
    void clear();
    // Every open, write and sync fails with ENOSPC's result from now on, until clear().
    void fill();

    // Operations of that kind since the plan was set (or since construction), failed ones included.
    std::uint64_t seen(Operation operation) const;
    std::uint64_t failed() const;
};

} // namespace kyrtest
