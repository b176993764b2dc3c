#pragma once
// Shared by the platform tests: a private temporary folder per test, environment overrides, file bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace platformtest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary directory, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "rankfire-platform-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return _path; }
    fs::path operator/(const std::string& name) const { return _path / name; }

    // The entries directly inside, by name.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_path)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path _path;
};

// Sets (or, with nullopt, unsets) an environment variable and puts back what was there before.
class EnvOverride {
public:
    EnvOverride(std::string name, const std::optional<std::string>& value) : _name(std::move(name)) {
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        if (value)
            setenv(_name.c_str(), value->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ~EnvOverride() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// Takes away root's power over file modes while it lives, so that a file or folder without write permission
// cannot be written by the test either. Nothing changes for a test run by another user.
class AsUnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;

    AsUnprivilegedUser() {
        if (geteuid() != 0) return;
        _dropped = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
        if (!_dropped) ADD_FAILURE() << "cannot become the unprivileged user";
    }
    ~AsUnprivilegedUser() {
        if (!_dropped) return;
        if (seteuid(0) != 0 || setegid(0) != 0) ADD_FAILURE() << "cannot become root again";
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

private:
    bool _dropped = false;
};

// Sets a path's permissions and puts the old ones back, so the folder can be cleaned up afterwards.
class ScopedPermissions {
public:
    ScopedPermissions(fs::path path, fs::perms perms) : _path(std::move(path)), _old(fs::status(_path).permissions()) {
        fs::permissions(_path, perms);
    }
    ~ScopedPermissions() {
        std::error_code ec;
        fs::permissions(_path, _old, ec);
    }
    ScopedPermissions(const ScopedPermissions&) = delete;
    ScopedPermissions& operator=(const ScopedPermissions&) = delete;

private:
    fs::path _path;
    fs::perms _old;
};

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

}  // namespace platformtest
