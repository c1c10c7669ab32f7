/*
 * Puts a layer between SQLite and the real file system that turns chosen file operations into
 * errors. vfsOpen() wraps each file so that later calls come through the method table here;
 * fails() counts and decides, and what it lets pass goes on to the real file. Plan, full flag and
 * counters sit in one shared state. The destructor clears that state, so databases opened through
 * the layer must be closed before it runs.
 */
#include "tests/support/FaultyDisk.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace kyrtest {

namespace {

using Operation = FaultyDisk::Operation;
using Failure = FaultyDisk::Failure;

struct State {
    sqlite3_vfs* real = nullptr;
    std::optional<FaultyDisk::Plan> plan;
    bool full = false;
    std::array<std::uint64_t, 4> seen{};
    std::uint64_t failed = 0;
};

State state;

// Counts the operation and tells whether the plan (or a full disk) fails it.
bool fails(Operation operation) {
    // Counted before the decision, so numbering starts at 1 and a failed attempt uses up its
    // number.
    const std::uint64_t n = ++state.seen[static_cast<std::size_t>(operation)];
    // A full disk still reads what it holds.
    bool failing = state.full && operation != Operation::Read;
    // With first 3 and count 2, the third and fourth operations fail and the fifth passes; with
    // count 0 everything from the third on fails.
    if (const auto& plan = state.plan; plan && plan->operation == operation && n >= plan->first) {
        failing = failing || plan->count == 0 || n < plan->first + plan->count;
    }
    state.failed += failing ? 1 : 0;
    return failing;
}

// A full disk overrides the plan's kind, so filling the disk after planning an IoError still
// reports no space.
Failure currentFailure() {
    return state.plan && !state.full ? state.plan->failure : Failure::NoSpace;
}

// What the real file system's layer reports for each errno.
int writeResult() {
    // IoError and NoAccess both end as a write error. The kind matters only for writes, as failed
    // opens, reads and syncs each have one fixed result.
    return currentFailure() == Failure::NoSpace ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

// SQLite handles only a pointer to base, which realOf() casts back, so base must stay the first
// member.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}
const sqlite3_io_methods& methodsOf(sqlite3_file* file) {
    return *realOf(file)->pMethods;
}

int fileClose(sqlite3_file* f) {
    return methodsOf(f).xClose(realOf(f));
}
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (fails(Operation::Read)) {
        std::memset(out, 0, static_cast<std::size_t>(amount));
        return SQLITE_IOERR_SHORT_READ;
    }
    return methodsOf(f).xRead(realOf(f), out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return fails(Operation::Write) ? writeResult() : methodsOf(f).xWrite(realOf(f), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return methodsOf(f).xTruncate(realOf(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    return fails(Operation::Sync) ? SQLITE_IOERR_FSYNC : methodsOf(f).xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return methodsOf(f).xFileSize(realOf(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return methodsOf(f).xLock(realOf(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return methodsOf(f).xUnlock(realOf(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return methodsOf(f).xCheckReservedLock(realOf(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return methodsOf(f).xFileControl(realOf(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return methodsOf(f).xSectorSize(realOf(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    return methodsOf(f).xDeviceCharacteristics(realOf(f));
}
// A full disk cannot grow the shared-memory index either; mapping what it holds needs no space.
int fileShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    // This refusal bypasses fails(), so neither seen() nor failed() counts it.
    return state.full && extend != 0 ? SQLITE_IOERR_SHMSIZE
                                     : methodsOf(f).xShmMap(realOf(f), page, pageSize, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return methodsOf(f).xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    methodsOf(f).xShmBarrier(realOf(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return methodsOf(f).xShmUnmap(realOf(f), deleteFlag);
}
// Pages SQLite gets from a memory map this way are read without fileRead(), so they are not
// counted as reads.
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return methodsOf(f).xFetch(realOf(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return methodsOf(f).xUnfetch(realOf(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory and fetch methods exist, so the real file's table
// must have them too. The entries are positional and must keep the struct's order.
const sqlite3_io_methods faultyMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

bool exists(sqlite3_filename name) {
    int found = 0;
    return name != nullptr &&
           state.real->xAccess(state.real, name, SQLITE_ACCESS_EXISTS, &found) == SQLITE_OK && found != 0;
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // SQLite closes a file whose method table is set even when its open failed, so this stays null
    // until the real open succeeds.
    faulty->base.pMethods = nullptr;
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    // A full disk still opens the files it holds; only making new ones fails.
    const bool creating = (flags & SQLITE_OPEN_CREATE) != 0 && !exists(name);
    // fails() comes first so that every open is counted, even one that a full disk then lets
    // through.
    if (fails(Operation::Open) && (!state.full || creating)) {
        return SQLITE_CANTOPEN;
    }
    const int opened = state.real->xOpen(state.real, name, faulty->real, flags, outFlags);
    if (opened == SQLITE_OK) {
        faulty->base.pMethods = &faultyMethods;
    }
    return opened;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return state.real->xDelete(state.real, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state.real->xAccess(state.real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state.real->xFullPathname(state.real, name, size, out);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return state.real->xRandomness(state.real, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds) {
    return state.real->xSleep(state.real, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return state.real->xCurrentTime(state.real, out);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
    return state.real->xGetLastError(state.real, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return state.real->xCurrentTimeInt64(state.real, out);
}

sqlite3_vfs faultyVfs = {};

} // namespace

FaultyDisk::FaultyDisk() {
    // A second object would find the first one's layer as the default and forward every call to
    // itself.
    if (state.real != nullptr) {
        throw std::logic_error("one FaultyDisk at a time");
    }
    state = State{};
    state.real = sqlite3_vfs_find(nullptr);
    faultyVfs.iVersion = 2;
    // SQLite allocates this many bytes per file: with a 16-byte wrapper and a real size of 120 it
    // is 136, and the real file's part begins right behind the wrapper, where vfsOpen() points.
    faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + state.real->szOsFile;
    faultyVfs.mxPathname = state.real->mxPathname;
    faultyVfs.zName = "kyrron-faulty-disk";
    faultyVfs.xOpen = vfsOpen;
    faultyVfs.xDelete = vfsDelete;
    faultyVfs.xAccess = vfsAccess;
    faultyVfs.xFullPathname = vfsFullPathname;
    faultyVfs.xRandomness = vfsRandomness;
    faultyVfs.xSleep = vfsSleep;
    faultyVfs.xCurrentTime = vfsCurrentTime;
    faultyVfs.xGetLastError = vfsGetLastError;
    faultyVfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    sqlite3_vfs_register(&faultyVfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faultyVfs);
    // Still needs state.real, so the state is cleared last.
    sqlite3_vfs_register(state.real, 1);
    state = State{};
}

void FaultyDisk::plan(Plan plan) {
    state.plan = plan;
    state.full = false;
    state.seen = {};
    state.failed = 0;
}

void FaultyDisk::clear() {
    // The counters stay, so a test can still read seen() and failed() after ending the faults.
    state.plan.reset();
    state.full = false;
}

void FaultyDisk::fill() {
    // The plan and the counters are kept, so a planned read fault still fires on the full disk.
    state.full = true;
}

std::uint64_t FaultyDisk::seen(Operation operation) const {
    return state.seen[static_cast<std::size_t>(operation)];
}

std::uint64_t FaultyDisk::failed() const {
    return state.failed;
}

} // namespace kyrtest
