/*
 * Forwards SQLite's file calls to the real default VFS, but answers reads and writes with errors
 * according to a state that can be switched at any time. The constructor copies the default VFS
 * and replaces its open call; Open then puts a small wrapper in front of SQLite's own file object
 * and gives it a method table that passes calls on. The state, the copied VFS and the pointer to
 * the real one are static, shared by all open files.
 */
#pragma once
// A disk that can be made full, or failing, on demand: SQLite's default VFS wrapped and installed as the default
// for as long as a FailingDisk lives, so every SQLite file opened meanwhile goes through it.
#include <sqlite3.h>

#include <cerrno>

namespace platformtest {

class FailingDisk {
public:
    enum class State {
        Working,
        Full,     // writes fail as with ENOSPC
        Failing,  // reads fail too, as on a disk that is going
    };

    FailingDisk() {
        // Whatever is the default now is taken as the real VFS, so one FailingDisk may live at a
        // time.
        Real() = sqlite3_vfs_find(nullptr);
        // Copying the struct keeps the real VFS's other functions and its private data, so
        // deleting files or resolving paths works as before.
        Vfs() = *Real();
        Vfs().zName = "failing-disk";
        // SQLite allocates this many bytes for each file it opens: room for the wrapper and,
        // behind it, the real VFS's own file object.
        Vfs().szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        Vfs().xOpen = &Open;
        // The copied link belongs to the real VFS's place in SQLite's list; registering sets a new
        // one.
        Vfs().pNext = nullptr;
        // The state is static and would otherwise carry over from an earlier instance.
        CurrentState() = State::Working;
        sqlite3_vfs_register(&Vfs(), /*makeDflt=*/1);
    }
    ~FailingDisk() { sqlite3_vfs_unregister(&Vfs()); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Also affects files that are already open, because Read and Write look at the state on each
    // call.
    void Set(State state) { CurrentState() = state; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // SQLite's own file, right behind this one
    };

    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_vfs& Vfs() {
        static sqlite3_vfs vfs{};
        return vfs;
    }
    static State& CurrentState() {
        static State state = State::Working;
        return state;
    }
    // The cast relies on base being the first member of File, so that both share one address.
    static sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static const sqlite3_io_methods& M(sqlite3_file* file) { return *Inner(file)->pMethods; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapper = reinterpret_cast<File*>(file);
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        const int code = Real()->xOpen(Real(), name, wrapper->real, flags, outFlags);
        // SQLite calls xClose after a failed open only if pMethods is set, so the wrapper follows
        // what the real open left there.
        wrapper->base.pMethods = wrapper->real->pMethods != nullptr ? &Methods() : nullptr;
        return code;
    }

    static int Close(sqlite3_file* f) { return M(f).xClose(Inner(f)); }
    static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
        if (CurrentState() == State::Failing) {
            errno = EIO;
            return SQLITE_IOERR_READ;
        }
        return M(f).xRead(Inner(f), out, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // Full and Failing both end here with SQLITE_FULL; reads go on working while the disk is
        // merely full.
        if (CurrentState() != State::Working) {
            errno = ENOSPC;
            return SQLITE_FULL;
        }
        return M(f).xWrite(Inner(f), data, amount, offset);
    }
    // From here on calls are passed through in every state, so truncating, syncing and locking
    // succeed or fail as the real file does.
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return M(f).xTruncate(Inner(f), size); }
    static int Sync(sqlite3_file* f, int flags) { return M(f).xSync(Inner(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return M(f).xFileSize(Inner(f), size); }
    static int Lock(sqlite3_file* f, int level) { return M(f).xLock(Inner(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return M(f).xUnlock(Inner(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return M(f).xCheckReservedLock(Inner(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return M(f).xFileControl(Inner(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return M(f).xSectorSize(Inner(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return M(f).xDeviceCharacteristics(Inner(f)); }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return M(f).xShmMap(Inner(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return M(f).xShmLock(Inner(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { M(f).xShmBarrier(Inner(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return M(f).xShmUnmap(Inner(f), deleteFlag); }
    // No memory-mapped reads: they would get past Read.
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // Success with a null pointer tells SQLite that no mapping is available, and it falls back
        // to xRead.
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static const sqlite3_io_methods& Methods() {
        // The entries are positional and must keep the struct's order. Version 3 is the one that
        // includes the shared-memory and fetch functions.
        static const sqlite3_io_methods methods = {
            3,
            &Close,
            &Read,
            &Write,
            &Truncate,
            &Sync,
            &FileSize,
            &Lock,
            &Unlock,
            &CheckReservedLock,
            &FileControl,
            &SectorSize,
            &DeviceCharacteristics,
            &ShmMap,
            &ShmLock,
            &ShmBarrier,
            &ShmUnmap,
            &Fetch,
            &Unfetch,
        };
        return methods;
    }
};

}  // namespace platformtest
