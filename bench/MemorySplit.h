#pragma once

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

// Where a process's resident memory is, read from /proc/self/smaps (each mapping's Rss) and from
// glibc's own tally of its heap (mallinfo2). Header only, with nothing of the game's, so that
// minimal_window, which links SDL and GL alone, reports the same figures as the game's benches.
namespace bench {

// Resident KiB by where they are mapped.
struct MemorySplit {
    std::size_t totalKb = 0;
    // Files of the GL driver: Mesa's driver, its LLVM, the GL, EGL and GBM libraries, DRM.
    std::size_t driverFilesKb = 0;
    // Every other file mapped: the program, SDL, the C++ library and the rest.
    std::size_t otherFilesKb = 0;
    // Anonymous memory ([heap] and unnamed mappings): malloc's, and the driver's own (its JIT's
    // code, its threads' stacks and bins) beside it.
    std::size_t anonymousKb = 0;
    // Shared memory (SysV segments, memfd, /dev/shm): the window system's buffers.
    std::size_t sharedKb = 0;
    std::size_t stackKb = 0;
    // mallinfo2: bytes malloc has handed out and not had back (mmapped chunks included), and
    // free bytes it keeps (not all of them resident).
    std::size_t heapInUseKb = 0;
    std::size_t heapFreeKb = 0;

    // Anonymous memory that is not malloc's: the driver's own mappings, and the threads' stacks
    // but the main one. An estimate: it takes every free byte malloc keeps as resident.
    std::size_t anonymousBeyondHeapKb() const {
        const std::size_t heap = heapInUseKb + heapFreeKb;
        return anonymousKb > heap ? anonymousKb - heap : 0u;
    }
};

// Whether the file mapped at `path` is the GL driver's.
inline bool isGlDriverFile(const char* path) {
    for (const char* part :
         {"/dri/", "libgallium", "libLLVM", "libGL", "libEGL", "libglapi", "libgbm", "libdrm", "libxshmfence"}) {
        if (std::strstr(path, part) != nullptr) {
            return true;
        }
    }
    return false;
}

// Counts `kb` resident in the mapping of `path` (empty for an anonymous one) where it belongs.
inline void addMapping(MemorySplit& split, const std::string& path, std::size_t kb) {
    split.totalKb += kb;
    if (path.empty() || path == "[heap]") {
        split.anonymousKb += kb;
    } else if (path == "[stack]") {
        split.stackKb += kb;
    } else if (path.starts_with("/SYSV") || path.starts_with("/memfd:") || path.starts_with("/dev/shm/")) {
        split.sharedKb += kb;
    } else if (path.starts_with("[")) {
        split.otherFilesKb += kb;  // [vdso], [vvar]: the kernel's, a few pages
    } else if (isGlDriverFile(path.c_str())) {
        split.driverFilesKb += kb;
    } else {
        split.otherFilesKb += kb;
    }
}

// The split as it is now; all zero when /proc/self/smaps cannot be read.
inline MemorySplit takeMemorySplit() {
    MemorySplit split;
    FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (smaps == nullptr) {
        return split;
    }
    char line[4096];
    std::string path;
    while (std::fgets(line, sizeof(line), smaps) != nullptr) {
        std::size_t kb = 0;
        if (std::sscanf(line, "Rss: %zu kB", &kb) == 1) {
            addMapping(split, path, kb);
            continue;
        }
        // A mapping's header: "start-end perms offset dev inode [path]"; other lines are
        // "Name: value".
        unsigned long start = 0, end = 0;
        int pathAt = -1;
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %n", &start, &end, &pathAt) == 2 && pathAt > 0) {
            path = line + pathAt;
            while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) {
                path.pop_back();
            }
        }
    }
    std::fclose(smaps);
    const struct mallinfo2 heap = mallinfo2();
    split.heapInUseKb = (heap.uordblks + heap.hblkhd) / 1024u;
    split.heapFreeKb = heap.fordblks / 1024u;
    return split;
}

// The resident KiB now, from /proc/self/statm (cheap enough to read every frame); 0 when it
// cannot be read.
inline std::size_t residentKb() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    std::size_t pages = 0, resident = 0;
    const bool read = std::fscanf(statm, "%zu %zu", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * 4u : 0u;
}

// Prints the split as lines of "what<TAB>MiB", under `title`.
inline void printMemorySplit(FILE* out, const char* title, const MemorySplit& split) {
    auto mib = [](std::size_t kb) { return static_cast<double>(kb) / 1024.0; };
    std::fprintf(out, "%s\n", title);
    std::fprintf(out, "  resident\t%8.1f MiB\n", mib(split.totalKb));
    std::fprintf(out, "  heap in use (malloc)\t%8.1f MiB\n", mib(split.heapInUseKb));
    std::fprintf(out, "  heap free, kept by malloc\t%8.1f MiB\n", mib(split.heapFreeKb));
    std::fprintf(out, "  anonymous, resident\t%8.1f MiB\n", mib(split.anonymousKb));
    std::fprintf(out, "  anonymous beyond the heap\t%8.1f MiB\n", mib(split.anonymousBeyondHeapKb()));
    std::fprintf(out, "  GL driver's files\t%8.1f MiB\n", mib(split.driverFilesKb));
    std::fprintf(out, "  other files\t%8.1f MiB\n", mib(split.otherFilesKb));
    std::fprintf(out, "  shared memory\t%8.1f MiB\n", mib(split.sharedKb));
    std::fprintf(out, "  main stack\t%8.1f MiB\n", mib(split.stackKb));
}

}  // namespace bench
