/*
 * Reads this process's page counts from the kernel and converts the resident one to bytes; a
 * failed open or parse throws.
 */
#include "app/ResidentMemory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace app {

namespace {
constexpr const char* kStatm = "/proc/self/statm";

std::runtime_error Unreadable(const std::string& why) {
    return std::runtime_error(std::string("cannot read the resident memory from ") + kStatm + ": " + why);
}
}  // namespace

std::uint64_t ResidentBytes() {
    // The file is closed on the later throw too; unique_ptr skips its deleter for null, so a
    // failed open does not reach fclose.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(kStatm, "r"), std::fclose);
    if (!file) throw Unreadable(std::strerror(errno));
    // The first two fields are the total and the resident size, in pages.
    unsigned long long total = 0, residentPages = 0;
    if (std::fscanf(file.get(), "%llu %llu", &total, &residentPages) != 2) throw Unreadable("not two page counts");
    // For example, 1000 pages of 4096 bytes give 4096000.
    return residentPages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace app
