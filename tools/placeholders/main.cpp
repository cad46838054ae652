// Writes the placeholder resources listed in the manifests into the build's Images
// folder, and copies the committed text resources beside them.
//
//   placeholder_generator SOURCE_IMAGES_DIR OUTPUT_DIR MANIFEST...
//
// Every manifest is read before anything is written, and a path may be declared only
// once across all of them: a second declaration (which would silently replace the first
// with another size or length) stops the run, naming both files and lines.
//
// Manifest: one resource a line, tab-separated: path (relative to Images/), width,
// height, colour (#rrggbb or #rrggbbaa), kind (picture | button | frame | sound |
// particles | font), and optionally a sixth column "unnamed". Blank lines and lines
// starting with '#' are ignored. A picture is filled with the colour and framed by a
// 2-pixel darker border; a button is a rounded rectangle with a darker outline,
// transparent outside its corners; a frame is a photo frame, coloured round a
// transparent window, for pictures the game shows something through. Each carries its
// file name small in its top-left corner (black or white, whichever stands out), so a
// screenshot shows which resource is where, unless it is "unnamed" (the game writes its
// own text on it: a speech bubble, a captioned key); the engine tests' own pictures
// (under test/) stay plain. A sound is a soft tone of `width` milliseconds; particles are
// a small description in the colour; a font is a copy of the system's DejaVu Sans. Any
// bad line stops the run with a message naming it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/services/FontMetrics.h"
#include "engine/services/ImageCodec.h"
#include "engine/services/TextPicture.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::Image;

namespace {

const char* const kFontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Entry {
    std::string path;
    int width = 0;
    int height = 0;
    unsigned char rgba[4] = {0, 0, 0, 255};
    std::string kind;
    bool named = true;  // the file name is written on the picture
    // Where it was declared, for messages.
    std::string manifest;
    int line = 0;
};

bool parseColour(const std::string& text, unsigned char rgba[4]) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
        rgba[i] = static_cast<unsigned char>(std::stoi(text.substr(1 + i * 2, 2), nullptr, 16));
    if (text.size() == 7) rgba[3] = 255;
    return true;
}

bool parseInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(text);
    return true;
}

bool parseLine(const std::string& line, Entry& e) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    if (fields.size() == 6) {
        if (fields[5] != "unnamed") return false;
        e.named = false;
    } else if (fields.size() != 5) {
        return false;
    }
    e.path = fields[0];
    e.kind = fields[4];
    return FileUtils::isSafeRelativePath(e.path) && parseInt(fields[1], e.width) && parseInt(fields[2], e.height) &&
           parseColour(fields[3], e.rgba);
}

bool writeBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return FileUtils::writeFileAtomically(path.string(), bytes);
}

unsigned char* pixelAt(Image& image, int x, int y) {
    return &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
}

void darken(unsigned char* p) {
    for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(p[c] * 3 / 5);
    p[3] = 255;
}

void frame(Image& image) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (x < 2 || y < 2 || x >= image.width - 2 || y >= image.height - 2) darken(pixelAt(image, x, y));
}

// A rounded rectangle: corners of a quarter of the short side, a 3-pixel outline.
void roundedOutline(Image& image) {
    const double r = std::max(2.0, std::min(image.width, image.height) / 4.0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double cx = std::clamp(px, r, image.width - r), cy = std::clamp(py, r, image.height - r);
            const double inside = r - std::hypot(px - cx, py - cy);  // distance to the edge
            unsigned char* p = pixelAt(image, x, y);
            if (inside < 0) p[3] = 0;
            else if (inside < 3) darken(p);
        }
}

// A photo frame's window: sides and top a fourteenth of the width, the bottom three
// times that, as a print's wider lower margin.
struct Window {
    int left, top, right, bottom;  // the first and one past the last transparent pixel
};
Window frameWindow(const Image& image) {
    const int margin = std::max(2, image.width / 14);
    return {margin, margin, image.width - margin, image.height - 3 * margin};
}

void cutWindow(Image& image) {
    const Window w = frameWindow(image);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool inside = x >= w.left && x < w.right && y >= w.top && y < w.bottom;
            const bool rim = x >= w.left - 2 && x < w.right + 2 && y >= w.top - 2 && y < w.bottom + 2;
            unsigned char* p = pixelAt(image, x, y);
            if (inside) p[3] = 0;
            else if (rim) darken(p);
        }
}

// The file name small in the top-left corner, inside the border (at most 11 pixels high,
// smaller when the name would not fit the width), so it stays clear of what the game
// places or writes on the picture's middle.
void writeName(Image& image, const std::string& path, const unsigned char fill[4]) {
    const std::string name = fs::path(path).filename().string();
    constexpr float kInset = 5;
    const float size =
        std::min({11.0f, (float(image.height) - 2 * kInset) / 1.2f,
                  (float(image.width) - 2 * kInset) / (0.62f * float(std::max<std::size_t>(1, name.size())))});
    if (size < 6) return;
    const float lineHeight = size * 1.2f;
    const float width = float(image.width), height = float(image.height);
    const Image text = engine::drawTextPicture(kFontSource, size, lineHeight, engine::Size(width, height), 1.0f,
                                               {{name, engine::Vec2(kInset, height - kInset - lineHeight)}});
    if (text.empty()) return;
    const bool light = fill[0] * 299 + fill[1] * 587 + fill[2] * 114 < 128000;
    const unsigned ink = light ? 255 : 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned a = text.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3];
            if (a == 0) continue;
            unsigned char* p = pixelAt(image, x, y);
            for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((ink * a + p[c] * (255 - a)) / 255);
            p[3] = static_cast<unsigned char>(std::max<unsigned>(p[3], a));
        }
}

bool writePicture(const Entry& e, const fs::path& out) {
    if (!engine::imageSizeAllowed(e.width, e.height)) return false;
    Image image = Image::filled(e.width, e.height, e.rgba[0], e.rgba[1], e.rgba[2], e.rgba[3]);
    if (e.kind == "button") {
        roundedOutline(image);
    } else {
        frame(image);
        if (e.kind == "frame") cutWindow(image);
    }
    if (e.named && e.path.rfind("test/", 0) != 0) writeName(image, e.path, e.rgba);
    const auto png = engine::encodePng(image, true);
    return png && writeBytes(out, *png);
}

void put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void putTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

bool writeSound(const Entry& e, const fs::path& out) {
    const unsigned rate = 22050;
    const unsigned milliseconds = e.width > 0 ? unsigned(e.width) : 100;
    const std::uint32_t samples = rate * milliseconds / 1000;
    std::vector<unsigned char> b;
    putTag(b, "RIFF");
    put32(b, 36 + samples * 2);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, rate);
    put32(b, rate * 2);  // bytes a second
    put16(b, 2);         // bytes a frame
    put16(b, 16);        // bits a sample
    putTag(b, "data");
    put32(b, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A quiet 440 Hz tone that fades in and out so it does not click.
        const double t = double(i) / rate;
        const double edge = std::min(1.0, std::min(double(i), double(samples - i)) / (rate * 0.01));
        const auto v = static_cast<std::int16_t>(std::lround(std::sin(2 * M_PI * 440 * t) * 3000 * edge));
        put16(b, static_cast<std::uint16_t>(v));
    }
    return writeBytes(out, b);
}

bool writeParticles(const Entry& e, const fs::path& out) {
    auto real = [](const char* key, double v) {
        char line[128];
        std::snprintf(line, sizeof line, "\t<key>%s</key>\n\t<real>%g</real>\n", key, v);
        return std::string(line);
    };
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    text += real("maxParticles", 40) + real("duration", -1) + real("particleLifespan", 0.8) +
            real("particleLifespanVariance", 0.2) + real("speed", 60) + real("speedVariance", 20) + real("angle", 90) +
            real("angleVariance", 180) + real("gravityy", -40) + real("startParticleSize", 12) +
            real("finishParticleSize", 2);
    static const char* kChannels[3] = {"Red", "Green", "Blue"};
    for (int c = 0; c < 3; ++c) text += real((std::string("startColor") + kChannels[c]).c_str(), e.rgba[c] / 255.0);
    text += real("startColorAlpha", e.rgba[3] / 255.0) + real("finishColorAlpha", 0);
    text += "</dict>\n</plist>\n";
    return writeBytes(out, std::vector<unsigned char>(text.begin(), text.end()));
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return writeBytes(to, bytes);
}

bool isKnownKind(const std::string& kind) {
    return kind == "picture" || kind == "button" || kind == "frame" || kind == "sound" || kind == "particles" ||
           kind == "font";
}

// Reads one manifest's entries onto `entries`; false (after a message naming the file and
// the line) for an unreadable file or a bad line.
bool readManifest(const std::string& manifest, std::vector<Entry>& entries) {
    std::ifstream in(manifest);
    if (!in) {
        std::fprintf(stderr, "placeholders: cannot read %s\n", manifest.c_str());
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Entry e;
        if (!parseLine(line, e)) {
            std::fprintf(stderr, "%s:%d: bad line (path, width, height, #colour, kind[, unnamed]): %s\n",
                         manifest.c_str(), lineNumber, line.c_str());
            return false;
        }
        if (!isKnownKind(e.kind)) {
            std::fprintf(stderr, "%s:%d: unknown kind '%s'\n", manifest.c_str(), lineNumber, e.kind.c_str());
            return false;
        }
        e.manifest = manifest;
        e.line = lineNumber;
        entries.push_back(e);
    }
    return true;
}

// False, after naming both declarations, when a path is declared twice.
bool eachPathOnce(const std::vector<Entry>& entries) {
    std::map<std::string, const Entry*> first;
    bool ok = true;
    for (const Entry& e : entries) {
        const auto [it, added] = first.emplace(e.path, &e);
        if (added) continue;
        std::fprintf(stderr, "%s:%d: %s is already declared at %s:%d\n", e.manifest.c_str(), e.line, e.path.c_str(),
                     it->second->manifest.c_str(), it->second->line);
        ok = false;
    }
    return ok;
}

bool writeEntry(const Entry& e, const fs::path& target) {
    if (e.kind == "picture" || e.kind == "button" || e.kind == "frame") return writePicture(e, target);
    if (e.kind == "sound") return writeSound(e, target);
    if (e.kind == "particles") return writeParticles(e, target);
    return copyFile(kFontSource, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SOURCE_IMAGES_DIR OUTPUT_DIR MANIFEST...\n", argv[0]);
        return 2;
    }
    const fs::path source = argv[1], output = argv[2];
    std::vector<Entry> entries;
    for (int i = 3; i < argc; ++i) {
        if (!readManifest(argv[i], entries)) return 1;
    }
    if (!eachPathOnce(entries)) return 1;

    int written = 0;
    for (const Entry& e : entries) {
        const fs::path target = output / e.path;
        if (!writeEntry(e, target)) {
            std::fprintf(stderr, "%s:%d: cannot write %s\n", e.manifest.c_str(), e.line, target.string().c_str());
            return 1;
        }
        ++written;
    }
    std::error_code ec;
    if (fs::is_directory(source, ec)) {
        for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const fs::path relative = fs::relative(it->path(), source);
            if (!copyFile(it->path(), output / relative)) {
                std::fprintf(stderr, "placeholders: cannot copy %s\n", it->path().string().c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("placeholders: %d files in %s\n", written, output.string().c_str());
    return 0;
}
