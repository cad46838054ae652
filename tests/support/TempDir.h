// A fresh temporary directory for one test, removed with everything in it at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's in place, so it needs a writable string; if it fails, path_
        // stays empty and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "brimble-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) {
            // Without the owner's rights on the folder, remove_all could not list or delete its
            // entries. They are added to the top folder alone, not to those below it.
            std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                         ec);
            std::filesystem::remove_all(path_, ec);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // With a trailing '/'.
    std::string path() const { return path_ + "/"; }
    std::string file(const std::string& name) const { return path() + name; }

    void write(const std::string& name, const std::string& text) const {
        // The name may hold folders: "a/b.txt" makes "a" first. A plain name has the temporary
        // directory itself as parent.
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << text;
    }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        write(name, std::string(bytes.begin(), bytes.end()));
    }
    // A file that cannot be opened reads as an empty string, like an empty file.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};
