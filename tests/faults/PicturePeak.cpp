// Helper program of the hostile-picture fault tests: decodes one picture file with the
// engine's image codec (as straight RGBA, or with --drawn into the premultiplied words the
// texture cache keeps), in a process of its own so that its memory figures are the
// decode's alone, and prints one line:
//
//   decoded <width> <height> peak <bytes>     or     rejected peak <bytes>
//
// The peak is how far the resident set rose above where it stood with the file already in
// memory: the high-water mark is reset just before decoding (/proc/self/clear_refs), and
// where that is not allowed the figure counts from the current size to the earlier mark,
// which can only make it larger.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/ImageCodec.h"

namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in bytes; -1 when it cannot be read.
long long statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) return std::atoll(line.c_str() + length) * 1024;
    }
    return -1;
}

void resetHighWaterMark() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

}  // namespace

int main(int argc, char** argv) {
    const bool drawn = argc == 3 && std::strcmp(argv[1], "--drawn") == 0;
    if (argc != 2 && !drawn) {
        std::fprintf(stderr, "usage: picture_peak [--drawn] FILE\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "picture_peak: cannot read %s\n", path);
        return 2;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    resetHighWaterMark();
    const long long before = statusBytes("VmRSS:");
    bool decoded = false;
    int width = 0, height = 0;
    if (drawn) {
        const std::optional<engine::DecodedPicture> picture = engine::decodePicture(bytes.data(), bytes.size());
        if (picture) {
            decoded = true;
            width = picture->width;
            height = picture->height;
        }
    } else {
        const std::optional<engine::Image> picture = engine::decodeImage(bytes);
        if (picture) {
            decoded = true;
            width = picture->width;
            height = picture->height;
        }
    }
    const long long highest = statusBytes("VmHWM:");
    const long long peak = before >= 0 && highest >= before ? highest - before : -1;
    if (decoded) {
        std::printf("decoded %d %d peak %lld\n", width, height, peak);
    } else {
        std::printf("rejected peak %lld\n", peak);
    }
    return 0;
}
