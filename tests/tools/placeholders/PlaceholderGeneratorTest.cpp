// The placeholder generator as the build runs it: every manifest in one run, its exit
// code, what it says, and the files it leaves in the output folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ImageCodec.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

class PlaceholderGenerator : public ::testing::Test {
protected:
    // Writes the manifests (name, text) and runs the generator on them in that order.
    ToolRun generate(const std::vector<std::pair<std::string, std::string>>& manifests) {
        std::string command =
            std::string(BRIMBLE_PLACEHOLDER_GENERATOR) + " '" + dir.file("committed") + "' '" + out() + "'";
        for (const auto& [name, text] : manifests) {
            dir.write(name, text);
            command += " '" + dir.file(name) + "'";
        }
        ToolRun run;
        FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buffer{};
        for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    std::string out() const { return dir.file("Images"); }
    std::vector<int> pictureSize(const std::string& path) const {
        const std::string bytes = TempDir::read(out() + "/" + path);
        const auto image = engine::decodeImage(std::vector<unsigned char>(bytes.begin(), bytes.end()));
        return image ? std::vector<int>{image->width, image->height} : std::vector<int>{};
    }
    std::optional<engine::Image> picture(const std::string& path) const {
        const std::string bytes = TempDir::read(out() + "/" + path);
        return engine::decodeImage(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
    bool nothingWritten() const { return !fs::exists(out()) || fs::is_empty(out()); }

    TempDir dir;
};

const std::string kHeader = "# path\twidth\theight\tcolour\tkind\n";

}  // namespace

TEST_F(PlaceholderGenerator, EveryManifestIsReadAndEachDeclaredFileWritten) {
    const ToolRun run =
        generate({{"placeholders.tsv", kHeader + "UI/a.png\t40\t30\t#ff0000\tpicture\n"},
                  {"area.tsv", "UI/b.png\t20\t10\t#00ff00ff\tbutton\nSounds/c.wav\t100\t0\t#000000\tsound\n"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(pictureSize("UI/a.png"), (std::vector<int>{40, 30}));
    EXPECT_EQ(pictureSize("UI/b.png"), (std::vector<int>{20, 10}));
    EXPECT_TRUE(fs::exists(out() + "/Sounds/c.wav"));
}

// A second declaration would silently replace the first with another size: the run stops
// before writing anything and names both places.
TEST_F(PlaceholderGenerator, APathDeclaredTwiceStopsTheRunNamingBothFilesAndLines) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> manifests;
        std::string message;
    };
    const Case cases[] = {
        {"in two manifests",
         {{"care2.tsv", kHeader + "UI/body.png\t240\t280\t#ffd6a5\tpicture\n"},
          {"care3.tsv", "UI/other.png\t10\t10\t#ffffff\tpicture\nUI/body.png\t200\t220\t#ffd6a5\tpicture\n"}},
         "care3.tsv:2: UI/body.png is already declared at " + dir.file("care2.tsv") + ":2"},
        {"twice in one manifest",
         {{"sounds.tsv", "Sounds/cry.wav\t600\t0\t#000000\tsound\n\nSounds/cry.wav\t2000\t0\t#000000\tsound\n"}},
         "sounds.tsv:3: Sounds/cry.wav is already declared at " + dir.file("sounds.tsv") + ":1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out());
        const ToolRun run = generate(c.manifests);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_TRUE(nothingWritten());
    }
}

TEST_F(PlaceholderGenerator, ABadLineStopsTheRunNamingItsFileAndLine) {
    const ToolRun run = generate({{"good.tsv", "UI/a.png\t40\t30\t#ff0000\tpicture\n"},
                                  {"bad.tsv", kHeader + "UI/b.png\t40\tthirty\t#ff0000\tpicture\n"}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(dir.file("bad.tsv") + ":2: bad line"), std::string::npos) << run.output;
    EXPECT_TRUE(nothingWritten());
}

// Where the generator writes on a picture: its name small in the top-left corner, none
// at all on an "unnamed" one, and a frame's window left see-through. The game places and
// writes its own things on a picture's middle, which stays the plain colour.
TEST_F(PlaceholderGenerator, NamesStayInTheCornerAndFramesShowThroughTheirWindow) {
    const ToolRun run = generate({{"pictures.tsv", kHeader + "UI/long_picture_name.png\t300\t200\t#ffffff\tpicture\n"
                                                             "UI/bubble.png\t300\t200\t#ffffff\tpicture\tunnamed\n"
                                                             "UI/key.png\t120\t100\t#ffffff\tbutton\tunnamed\n"
                                                             "UI/photo.png\t280\t320\t#ffffff\tframe\n"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The pixels of `image` inside [x0, x1) x [y0, y1) that are not plain white.
    const auto inked = [](const engine::Image& image, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
                if (p[0] != 255 || p[1] != 255 || p[2] != 255) ++count;
            }
        return count;
    };
    const auto named = picture("UI/long_picture_name.png");
    ASSERT_TRUE(named);
    EXPECT_GT(inked(*named, 2, 2, 150, 20), 20);                              // the name, top left
    EXPECT_EQ(inked(*named, 2, 20, named->width - 2, named->height - 2), 0);  // and nothing below it
    const auto bubble = picture("UI/bubble.png");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(inked(*bubble, 2, 2, bubble->width - 2, bubble->height - 2), 0);
    const auto key = picture("UI/key.png");
    ASSERT_TRUE(key);
    EXPECT_EQ(inked(*key, 30, 3, 90, 97), 0);

    const auto photo = picture("UI/photo.png");
    ASSERT_TRUE(photo);
    const auto alpha = [&](int x, int y) { return photo->pixels[(std::size_t(y) * 280 + std::size_t(x)) * 4 + 3]; };
    EXPECT_EQ(alpha(140, 160), 0);    // the window
    EXPECT_EQ(alpha(30, 30), 0);      // near its top-left corner
    EXPECT_EQ(alpha(10, 160), 255);   // the side of the frame
    EXPECT_EQ(alpha(140, 300), 255);  // its wider bottom
}
