// A tiny file system of its own for one test (a 64 KiB tmpfs mounted on a temporary
// folder), so a test can fill it up or make it read-only the way a phone's storage fails.
// Mounting needs root with the right to mount; where that is missing, available() is
// false and the test skips. Unmounted and removed when destroyed.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class SmallFilesystem {
public:
    SmallFilesystem() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brimble-smallfs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
        if (!mounted_) why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~SmallFilesystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        if (!folder_.empty()) ::rmdir(folder_.c_str());
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool available() const { return mounted_; }
    const std::string& whyNot() const { return why_; }
    // With a trailing '/'.
    std::string path() const { return folder_ + "/"; }

    // Writes a filler file until the file system has no room left.
    void fill() {
        FILE* out = std::fopen((path() + "filler").c_str(), "wb");
        if (!out) return;
        const std::vector<char> block(512, 'f');
        while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
        }
        std::fclose(out);
    }
    void freeSpace() { std::filesystem::remove(path() + "filler"); }
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", flags, "size=64k") == 0;
    }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};
