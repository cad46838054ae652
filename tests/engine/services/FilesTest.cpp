// Resource lookup, path refusal, the missing-file notice, the writable directory and
// atomic file replacement.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Gives each test a temporary directory, a writable path inside it and a log sink that gathers
// lines from both streams in log_. FileUtils is shared by the whole process, so tests set the
// resource root or writable path they need before looking anything up.
class Files : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sink captures this fixture and must be gone before log_ is destroyed; TearDown sees
        // to that first.
        setLogSink([this](LogStream, const std::string& line) { log_.push_back(line); });
        files().setWritablePath(dir_.file("writable"));
    }
    void TearDown() override {
        setLogSink(nullptr);
        EngineFixture::TearDown();
    }
    static FileUtils& files() { return FileUtils::shared(); }
    // Names in the directory starting with '.', where temporary files would be.
    static std::size_t hiddenEntries(const std::string& directory) {
        // Looks at the directory itself, not below it. The iterator leaves out the "." and ".."
        // entries, so an untouched directory counts 0.
        std::size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(directory))
            if (e.path().filename().string().front() == '.') ++n;
        return n;
    }

    TempDir dir_;
    std::vector<std::string> log_;
};

TEST_F(Files, FindsGeneratedResourcesUnderTheRoot) {
    const std::string full = files().fullPathForFilename("test/red_100x50.png");
    EXPECT_EQ(full, std::string(BRIMBLE_TEST_IMAGES) + "/test/red_100x50.png");
    EXPECT_TRUE(files().isFileExist("test/red_100x50.png"));
    const auto bytes = files().getFileData("test/red_100x50.png");
    ASSERT_TRUE(bytes);
    // A PNG's signature alone takes 8 bytes, so more than that means real content was read.
    EXPECT_GT(bytes->size(), 8u);
    // A full path handed back in finds the same file.
    EXPECT_EQ(files().fullPathForFilename(full), full);
}

TEST_F(Files, ReadsTextAndTellsMissingFromEmpty) {
    dir_.write("root/empty.txt", "");
    dir_.write("root/note.txt", "hello\nworld");
    files().setResourceRoot(dir_.file("root"));
    // The optional keeps the two cases apart: an empty file gives an empty string, an absent one
    // gives no value at all.
    EXPECT_EQ(files().getStringFromFile("note.txt"), std::optional<std::string>("hello\nworld"));
    EXPECT_EQ(files().getStringFromFile("empty.txt"), std::optional<std::string>(""));
    EXPECT_EQ(files().getStringFromFile("nothere.txt"), std::nullopt);
    // A directory is not a file.
    std::filesystem::create_directories(dir_.file("root/folder"));
    EXPECT_FALSE(files().isFileExist("folder"));
}

TEST_F(Files, RefusesPathsThatLeaveTheRoot) {
    // Every target exists, so only the refusal can make the lookup fail.
    dir_.write("x", "outside");
    dir_.write("root/a/x", "inside");
    dir_.write("root/x", "inside");
    files().setResourceRoot(dir_.file("root"));
    const std::string outsideAbsolute = dir_.file("x");
    // The name "a/../x" would end up inside the root and is refused all the same: a ".." part is
    // enough. The last absolute path begins with the root's own name, so comparing beginnings
    // would not catch it leaving.
    for (const std::string& name :
         {std::string("../x"), std::string("a/../../x"), std::string("a/../x"), std::string("/etc/passwd"),
          outsideAbsolute, dir_.file("root/a/../../x"), std::string("")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files().fullPathForFilename(name), "");
        EXPECT_FALSE(files().isFileExist(name));
        EXPECT_EQ(files().getFileData(name), std::nullopt);
    }
    EXPECT_TRUE(files().isFileExist("a/x"));
    // A "." part goes nowhere and is allowed, unlike "..".
    EXPECT_TRUE(files().isFileExist("./x"));
}

TEST_F(Files, ReadsBackFilesItWroteToTheWritableDirectory) {
    const std::string writable = files().getWritablePath();
    ASSERT_TRUE(FileUtils::writeFileAtomically(writable + "ads.data", std::string("{}")));
    // The file lies outside the resource root; an absolute path into the writable directory is
    // accepted as well.
    EXPECT_EQ(files().getStringFromFile(writable + "ads.data"), std::optional<std::string>("{}"));
}

// A file larger than any resource the game reads (the size the picture decoders allow
// once decoded) is refused before it is read into memory.
TEST_F(Files, AFileOverTheSizeLimitReadsAsMissingAndIsLogged) {
    dir_.write("root/limit.bin", "");
    dir_.write("root/big.bin", "");
    files().setResourceRoot(dir_.file("root"));
    // Growing an empty file with truncate sets its size without writing the bytes. The limit
    // itself is still allowed; one byte more is refused.
    ASSERT_EQ(::truncate(dir_.file("root/limit.bin").c_str(), off_t(FileUtils::kMaxFileBytes)), 0);
    ASSERT_EQ(::truncate(dir_.file("root/big.bin").c_str(), off_t(FileUtils::kMaxFileBytes) + 1), 0);
    const auto atLimit = files().readFileData("limit.bin");
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->size(), FileUtils::kMaxFileBytes);
    EXPECT_EQ(files().readFileData("big.bin"), std::nullopt);
    EXPECT_EQ(FileUtils::readRegularFile(dir_.file("root/big.bin")), std::nullopt);
    // Two lines, one from each of the refused reads, and both name the full path even though the
    // first was asked for by its short name.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "engine: file too large " + dir_.file("root/big.bin")), 2);
}

TEST_F(Files, MissingFileNoticeIsLoggedOnlyWhenOn) {
    EXPECT_TRUE(files().isMissingFileNotice());
    EXPECT_EQ(files().fullPathForFilename("UI/nothere.png"), "");
    // The notice gives the name as it was asked for, not a full path.
    EXPECT_EQ(log_, std::vector<std::string>{"engine: missing file UI/nothere.png"});
    log_.clear();
    files().setMissingFileNotice(false);
    EXPECT_EQ(files().getFileData("UI/nothere.png"), std::nullopt);
    // With the notice off, a refused path is as silent as a missing file.
    EXPECT_EQ(files().fullPathForFilename("../x"), "");
    EXPECT_TRUE(log_.empty());
}

TEST_F(Files, WritableDirectoryDefaultsToXdgDataHomeAndIsCreated) {
    // This case never calls setWritablePath on the fresh singleton of its process
    // before the fixture does, so use a fresh environment and reset to the default.
    ::setenv("XDG_DATA_HOME", dir_.file("xdg").c_str(), 1);
    // An empty path goes back to the default, which is worked out from the environment variable
    // set just before.
    files().setWritablePath("");
    const std::string writable = files().getWritablePath();
    EXPECT_EQ(writable, dir_.file("xdg/brimble/"));
    EXPECT_TRUE(std::filesystem::is_directory(writable));
}

TEST_F(Files, SetWritablePathEndsWithSlashAndIsCreatedOnDemand) {
    files().setWritablePath(dir_.file("deep/store"));
    // Setting the path touches nothing on disk; the directory appears when the path is asked for,
    // with the slash added so that file names can be appended directly.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("deep/store")));
    EXPECT_EQ(files().getWritablePath(), dir_.file("deep/store/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("deep/store")));
}

TEST_F(Files, AFolderNameThatCannotBeAWritableDirectoryIsRefusedWithItsReason) {
    dir_.write("a-file", "x");
    // Each reason is the beginning of the expected answer, which may go on with details after it.
    // An empty answer means the directory is there and usable.
    const struct Case {
        const char* what;
        std::string folder;
        const char* reason;
    } cases[] = {
        {"a file", dir_.file("a-file"), "something else is in its place"},
        {"under a file", dir_.file("a-file/data"), "cannot be created"},
        {"under /proc", "/proc/nope/data", "cannot be created"},
        {"a 300-character part", dir_.file(std::string(300, 'd')), "a part of the name longer than NAME_MAX"},
        {"10 KB", "/tmp/" + std::string(10 * 1024, 'f'), "a name too long for a path"},
        {"deeper than PATH_MAX",
         [] {
             // Each part is a single character, so no part is too long, but 4 + 2100 * 2 = 4204
             // characters exceed Linux's PATH_MAX of 4096.
             std::string deep = "/tmp";
             for (int i = 0; i < 2100; ++i) deep += "/d";
             return deep;
         }(),
         "a name too long for a path"},
        {"a NUL inside", dir_.file("inside") + std::string(1, '\0') + "/../..", "a NUL inside the name"},
        {"empty", "", "an empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = FileUtils::makeWritableDirectory(c.folder);
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(problem.rfind(c.reason, 0), 0u) << problem;
    }
    EXPECT_EQ(FileUtils::makeWritableDirectory(dir_.file("new/deep")), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir_.file("new/deep")));
    // A C call would read the name up to the NUL and create "inside". Its absence shows that the
    // name was refused before reaching the file system.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("inside")));
}

// A folder replaced by a file in the middle of a run stays so for every later call: the
// log says it once, not once a call, and again only after it worked in between.
TEST_F(Files, AWritableDirectoryReplacedByAFileIsSaidOnceAndAnsweredEmpty) {
    const std::string folder = dir_.file("writable");
    // Asking for the path creates the directory, so there is something to replace below.
    ASSERT_EQ(files().getWritablePath(), folder + "/");
    std::filesystem::remove_all(folder);
    dir_.write("writable", "a file now");
    // An empty answer, rather than a path that cannot be used, tells callers that there is no
    // writable directory.
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(files().getWritablePath(), "");
    const auto said = [this] {
        return std::count(log_.begin(), log_.end(), "engine: cannot create writable directory " + dir_.file("writable/"));
    };
    EXPECT_EQ(said(), 1);
    std::filesystem::remove(folder);
    // The directory can be made again once the file is gone. This success rearms the message,
    // which is why the next failure brings the count to 2.
    EXPECT_EQ(files().getWritablePath(), folder + "/");
    std::filesystem::remove_all(folder);
    dir_.write("writable", "a file again");
    EXPECT_EQ(files().getWritablePath(), "");
    EXPECT_EQ(said(), 2);
}

TEST_F(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    const std::string path = dir_.file("settings.xml");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string("old")));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string("new content")));
    EXPECT_EQ(TempDir::read(path), "new content");
    // Temporaries are made next to their target under a name starting with a dot, so one left
    // behind would be counted here.
    EXPECT_EQ(hiddenEntries(dir_.path()), 0u);
}

TEST_F(Files, AtomicWriteClearsTemporariesThatAKilledWriterLeft) {
    const std::string path = dir_.file("ads.data");
    // A temporary is named with a dot, the target's name, another dot and six characters. The
    // first two files fit that for ads.data; the third belongs to another target, and the last
    // ends in eight characters, so both must survive.
    dir_.write(".ads.data.a1B2c3", "half of an old write");
    dir_.write(".ads.data.Zz9yX8", "another");
    dir_.write(".other.data.a1B2c3", "someone else's");
    dir_.write(".ads.data.toolong1", "not one of ours");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string("whole")));
    EXPECT_EQ(TempDir::read(path), "whole");
    EXPECT_FALSE(std::filesystem::exists(dir_.file(".ads.data.a1B2c3")));
    EXPECT_FALSE(std::filesystem::exists(dir_.file(".ads.data.Zz9yX8")));
    EXPECT_TRUE(std::filesystem::exists(dir_.file(".other.data.a1B2c3")));
    EXPECT_TRUE(std::filesystem::exists(dir_.file(".ads.data.toolong1")));
}

TEST_F(Files, FailedAtomicWriteKeepsWhatWasThere) {
    // Permissions mean nothing to root, so a directory in the target's place makes the
    // final rename fail instead.
    const std::string path = dir_.file("cache");
    std::filesystem::create_directories(path);
    dir_.write("cache/inside", "kept");
    // The new content can be written to a temporary, but a file cannot be renamed over a
    // directory.
    EXPECT_FALSE(FileUtils::writeFileAtomically(path, std::string("new")));
    EXPECT_EQ(TempDir::read(dir_.file("cache/inside")), "kept");
    // The temporary is removed after the failed rename too, not just after a success.
    EXPECT_EQ(hiddenEntries(dir_.path()), 0u);
    ASSERT_FALSE(log_.empty());
    EXPECT_NE(log_.back().find("could not write file " + path), std::string::npos);
    // No directory at all.
    EXPECT_FALSE(FileUtils::writeFileAtomically(dir_.file("nothere/file"), std::string("x")));
}

TEST_F(Files, AtomicWriteIntoReadOnlyDirectoryKeepsOldFile) {
    // The superuser may write into the directory whatever its mode, so the failure this test needs
    // would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
    const std::string path = dir_.file("ro/ads.data");
    dir_.write("ro/ads.data", "old");
    ::chmod(dir_.file("ro").c_str(), 0555);
    // Mode 0555 forbids new entries in the directory, while the old file's own mode is left alone.
    // Writing straight into that file could succeed, so the failure shows that the writer needs
    // its temporary and does not fall back to overwriting in place.
    EXPECT_FALSE(FileUtils::writeFileAtomically(path, std::string("new")));
    EXPECT_EQ(TempDir::read(path), "old");
}

}  // namespace
