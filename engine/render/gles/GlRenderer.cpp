// The GL back end's drawing: pictures uploaded and read back, polygons cut to boxes in
// clip space, blends as blend state, textures, targets and commands; the header says who
// owns what.
// Sections: Pixel formats; Geometry; Blending; Drawing; The renderer.
#include "engine/render/gles/GlRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PixelFormat.h"
#include "engine/common/DrawListDiff.h"
#include "engine/common/Texture.h"
#include "engine/render/BlendOperator.h"
#include "engine/render/QuadPlacement.h"
#include "engine/render/gles/GlProgram.h"

namespace engine {

namespace {

// Frames an unused texture survives, and how deep render targets nest: as in software.
constexpr unsigned kKeepFrames = 120;
constexpr int kMaxNesting = 4;

// [SECTION] Pixel formats

bool littleEndian() {
    // Looks at the first byte in memory of a 32-bit 1. On a little-endian machine a 0xAARRGGBB
    // word lies in memory as B, G, R, A, the byte order a BGRA upload reads, so the words can go
    // up unconverted; ensureReady() turns that path off elsewhere.
    const std::uint32_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// Premultiplied 0xAARRGGBB words as RGBA bytes, for a context without BGRA uploads.
void wordsToRgba(const std::uint32_t* words, std::size_t count, std::vector<unsigned char>& out) {
    // The shifts work on the word's value, so the result is R, G, B, A whatever the machine's byte
    // order: 0x80402010 gives 0x40, 0x20, 0x10, 0x80.
    out.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = words[i];
        out[i * 4] = static_cast<unsigned char>(p >> 16);
        out[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        out[i * 4 + 2] = static_cast<unsigned char>(p);
        out[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
}

// Rows read back from GL (bottom row first, premultiplied) as an Image (top row first,
// not premultiplied, with Framebuffer::toImage's rounding).
Image imageFromReadback(const std::vector<unsigned char>& rows, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(rows.size());
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = &rows[std::size_t(height - 1 - y) * stride];
        unsigned char* out = &image.pixels[std::size_t(y) * stride];
        for (std::size_t i = 0; i < stride; i += 4) {
            // Undoes the premultiplication, rounded to nearest: 64 at alpha 128 gives (64 * 255 +
            // 64) / 128 = 128. Alpha 0 would divide by zero and yields black instead; the cap at
            // 255 catches a channel larger than its alpha, which would otherwise wrap when
            // narrowed to a byte.
            const unsigned a = in[i + 3];
            for (int c = 0; c < 3; ++c)
                out[i + c] = a == 255 ? in[i + c]
                             : a == 0 ? 0
                                      : static_cast<unsigned char>(std::min(255u, (in[i + c] * 255u + a / 2) / a));
            out[i + 3] = static_cast<unsigned char>(a);
        }
    }
    return image;
}

// Rounds to a whole 8-bit step before scaling to 0..1: 200 at alpha 128 gives (25600 + 127) / 255
// = 100, then 100 / 255.
float premultipliedChannel(unsigned v, unsigned a) { return float((v * a + 127) / 255) / 255.0f; }

// Uses the version string as a probe: a null answer is taken to mean that no context is current on
// this thread.
bool contextIsCurrent() { return glGetString(GL_VERSION) != nullptr; }

bool hasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all) return false;
    const std::size_t length = std::strlen(name);
    // The names stand in one string with spaces between, so a hit counts when a space or an end of
    // the string borders it on both sides. Without that, GL_EXT_shader_framebuffer_fetch would be
    // found inside GL_EXT_shader_framebuffer_fetch_non_coherent.
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name))
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// [SECTION] Geometry

// A convex polygon in target pixels: a quad cut to a box has at most eight corners.
struct Polygon {
    // Each of the four cuts can add one corner to a convex shape, hence 4 + 4 = 8 places.
    double x[8], y[8];
    int count = 0;
    // The shoelace sum, made positive so that a mirrored quad counts too. drawPolygon() adds it to
    // the frame's fragment figure, which is therefore an estimate and no pixel count.
    double area() const {
        double twice = 0;
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            twice += x[i] * y[j] - x[j] * y[i];
        }
        return std::fabs(twice) / 2;
    }
};

Polygon polygonOf(const QuadCorners& k) {
    Polygon p;
    p.count = 4;
    for (int i = 0; i < 4; ++i) p.x[i] = k.x[i], p.y[i] = k.y[i];
    return p;
}

// Keeps the part of `p` where sign * (coordinate - edge) >= 0 on one axis.
Polygon cutAt(const Polygon& p, bool alongX, double edge, double sign) {
    Polygon out;
    // Walks the edges from i to j, keeping corner i when it is inside and adding the crossing
    // point when the edge changes side. The corners stay in order, so a convex input gives a
    // convex result, which the triangle fan needs. A shape wholly outside comes out with count 0.
    for (int i = 0; i < p.count && out.count < 8; ++i) {
        const int j = (i + 1) % p.count;
        const double a = sign * ((alongX ? p.x[i] : p.y[i]) - edge);
        const double b = sign * ((alongX ? p.x[j] : p.y[j]) - edge);
        if (a >= 0) out.x[out.count] = p.x[i], out.y[out.count] = p.y[i], ++out.count;
        if ((a >= 0) != (b >= 0) && out.count < 8) {
            // One of a and b is negative and the other is not, so a - b cannot be 0. From x = -2
            // to x = 6 with the edge at 0 and sign 1: a = -2, b = 6, t = 0.25, and the new corner
            // lies at -2 + 0.25 * 8 = 0.
            const double t = a / (a - b);
            out.x[out.count] = p.x[i] + t * (p.x[j] - p.x[i]);
            out.y[out.count] = p.y[i] + t * (p.y[j] - p.y[i]);
            ++out.count;
        }
    }
    return out;
}

Polygon cutTo(const Polygon& p, const PixelBox& box) {
    // Left and top cuts keep what is greater than the edge, right and bottom what is less. An
    // empty result passes through the later cuts unchanged and is dropped by drawPolygon().
    Polygon out = cutAt(p, true, box.x0, 1);
    out = cutAt(out, true, box.x1, -1);
    out = cutAt(out, false, box.y0, 1);
    return cutAt(out, false, box.y1, -1);
}

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
    PixelBox box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Boxes that do not meet collapse to zero size instead of a negative one: 0..10 with 20..30
    // gives x0 = 20, and x1 = 10 is raised to 20.
    box.x1 = std::max(box.x1, box.x0);
    box.y1 = std::max(box.y1, box.y0);
    return box;
}

// A window coordinate scaled to target pixels and rounded, kept far from int's limits.
int roundedPixel(double v) {
    // NaN is caught first, as clamp lets it through and lround has no defined answer for it. An
    // infinity ends at plus or minus 1e9, within a 32-bit int.
    if (std::isnan(v)) return 0;
    return int(std::lround(std::clamp(v, -1e9, 1e9)));
}

// The corners of a parallelogram moved `by` pixels outwards along each edge's normal.
QuadCorners grown(const QuadCorners& k, double by) {
    const double ux = k.x[1] - k.x[0], uy = k.y[1] - k.y[0], vx = k.x[3] - k.x[0], vy = k.y[3] - k.y[0];
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    QuadCorners out = k;
    if (lu <= 0 || lv <= 0) return out;
    const double sine = std::fabs(ux * vy - uy * vx) / (lu * lv);
    // A quad flattened to a line has no usable normals and would be moved by a huge step; it is
    // returned as it came.
    if (sine < 1e-6) return out;
    // Dividing by the sine turns a distance across an edge into a step along the neighbouring one,
    // and dividing by the length makes it a fraction of that edge. A 10 by 4 rectangle grown by 1
    // has su = 0.1 and sv = 0.25, so corner 0 moves one pixel along each side; where the sides
    // meet at 30 degrees the step is 2 pixels for the same distance.
    const double su = by / sine / lu, sv = by / sine / lv;
    const double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        out.x[i] += signs[i][0] * su * ux + signs[i][1] * sv * vx;
        out.y[i] += signs[i][0] * su * uy + signs[i][1] * sv * vy;
    }
    return out;
}

// [SECTION] Blending

struct BlendState {
    // The default is source-over on premultiplied colour, the same pair blendFor() falls back to.
    GLenum source = GL_ONE, destination = GL_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendState& o) const { return source == o.source && destination == o.destination; }
};

// GL's blending on premultiplied colour for each operator. Multiply takes two passes
// (this is the first; the second adds source x (1 - destination alpha)). The unbounded
// operators are right on the pixels the draw covers, which are the quad's own.
BlendState blendFor(BlendOperator op) {
    switch (op) {
        case BlendOperator::Clear: return {GL_ZERO, GL_ZERO};
        case BlendOperator::Src: return {GL_ONE, GL_ZERO};
        case BlendOperator::In: return {GL_DST_ALPHA, GL_ZERO};
        case BlendOperator::InReverse: return {GL_ZERO, GL_SRC_ALPHA};
        case BlendOperator::Out: return {GL_ONE_MINUS_DST_ALPHA, GL_ZERO};
        case BlendOperator::Add: return {GL_ONE, GL_ONE};
        case BlendOperator::OverReverse: return {GL_ONE_MINUS_DST_ALPHA, GL_ONE};
        case BlendOperator::OutReverse: return {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
        case BlendOperator::Atop: return {GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        case BlendOperator::Xor: return {GL_ONE_MINUS_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        case BlendOperator::Screen: return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
        // This pass leaves the destination's alpha as it was: sa * da + da * (1 - sa) = da. The
        // second pass can therefore still weigh the source by 1 - da, and both add up to s * d + d
        // * (1 - sa) + s * (1 - da).
        case BlendOperator::Multiply: return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        default: return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    }
}

}  // namespace

// [SECTION] Drawing

struct GlRenderer::Impl {
    // One picture or render target in GL. The texture is the picture with a one-texel
    // transparent border: texel (x, y) of the picture is (x + 1, y + 1) here.
    struct Entry {
        // The version and stamp of what the texture holds now; entryFor() compares them with the
        // picture's to decide whether it is stale.
        std::uint64_t version = 0;
        std::uint64_t contentStamp = 0;
        GLuint texture = 0;
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
        int rowsUploaded = 0;  // of height: pictures can go up in bands
        // The filter last set on this texture, or 0 when none has been set since its storage was
        // made, which makes drawQuad() set it.
        GLint filter = 0;
        // The value of `frame` at the last use, for evictUnused().
        unsigned lastUsed = 0;
        bool complete() const { return rowsUploaded >= height; }
    };

    // Where drawing lands: a framebuffer (0: the context's own) and the rectangle of it
    // drawn into (glViewport), its pixel size and the pixels per window point.
    struct Target {
        GLuint framebuffer = 0;
        GLint originX = 0, originY = 0;
        int width = 0;
        int height = 0;
        double scaleX = 1;
        double scaleY = 1;
        bool rowsDown = false;  // the screen: target row 0 is GL's top row
        // Window points count upwards, target rows downwards. With height 600 and scaleY 2, window
        // y 0 lands on row 600 and y 300 on row 0.
        Affine fromWindow() const { return {scaleX, 0, 0, -scaleY, 0, double(height)}; }
        PixelBox whole() const { return {0, 0, width, height}; }
    };

    explicit Impl(Options o) : options(o) {}

    Options options;
    GlProgram program;
    bool warnedNoContext = false;
    bool bgraUploads = false;
    GLint maxTextureSize = 0;
    // Keyed by the picture's address. A map keeps its nodes in place, so the Entry& held by
    // entryFor() stays good while drawing a nested recording adds entries.
    std::map<const Texture*, Entry> cache;
    unsigned frame = 0;
    unsigned long uploads = 0;
    // Clips of the list being drawn, in its target's pixels. Each is already cut to the one below
    // it, so the last one is the whole clip.
    std::vector<PixelBox> clips;
    // The target of the innermost drawList() running, null between frames. It points at a local of
    // the caller, and drawRecording() uses it to go back to where the outer list was drawing.
    const Target* current = nullptr;
    FrameStats stats;
    // What the last frame drawn showed: its commands, and its size, viewport and clear
    // colour folded into one key. showing is false until a frame is drawn (and after a
    // context or a redraw is asked for): the next frame differs whatever it is.
    DrawListDiff shown;
    std::uint64_t shownKey = 0;
    bool showing = false;
    int viewport[4] = {0, 0, 0, 0};

    // GL state as last set, so that only changes reach GL (and are counted).
    GLuint boundProgram = 0;
    GLuint boundTexture = 0;
    BlendState blend;
    GLfloat texelSize[2] = {0, 0};
    std::vector<unsigned char> converted;
    std::vector<std::uint32_t> zeros;

    // Copies of the destination, one per format: a framebuffer without alpha (a phone's
    // RGB window) can only be copied into a texture without alpha.
    struct Scratch {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
    };
    Scratch scratch[2];  // with alpha, without

    // Everything the old context held is gone with it: nothing to delete.
    void forget() {
        for (Scratch& copy : scratch) copy = Scratch();
        program.forget();
        cache.clear();
        maxTextureSize = 0;
        forgetShown();
    }

    void destroy() {
        // Deletes GL names, so the context that made them must be current; forget() is the
        // counterpart for a context that is gone.
        for (auto& [texture, entry] : cache) release(entry);
        cache.clear();
        for (Scratch& copy : scratch) {
            if (copy.texture) glDeleteTextures(1, &copy.texture);
            copy = Scratch();
        }
        program.destroy();
    }

    bool ensureReady() {
        // The programs double as the mark that the context is set up: forget() drops them, and the
        // next frame comes through here and asks the new context for its limits and extensions.
        if (program.ready()) return true;
        if (!contextIsCurrent()) {
            // Said once per renderer, as each frame without a context would repeat it.
            if (!warnedNoContext) logLine("GL renderer: no GL context is current; frames are not drawn");
            warnedNoContext = true;
            return false;
        }
        const bool fetch = options.framebufferFetch && hasExtension("GL_EXT_shader_framebuffer_fetch");
        if (!program.build(options.mediumPrecision, fetch)) return false;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        bgraUploads = options.bgraUploads && littleEndian() && hasExtension("GL_EXT_texture_format_BGRA8888");
        // A new context shows nothing yet, so the coming frame must be drawn even when its list
        // equals the last.
        forgetShown();
        return true;
    }

    void forgetShown() {
        shown.forget();
        showing = false;
    }

    // Whether the frame (list and key) would look other than the last one drawn; it is
    // remembered as the last one either way.
    bool frameDiffers(const DrawList& list, std::uint64_t key) {
        // changed() stands first because it also remembers the list; behind a true operand of ||
        // it would not be called, and the next comparison would be made with an older list.
        const bool differs = shown.changed(list) || !showing || key != shownKey;
        shownKey = key;
        showing = true;
        return differs;
    }

    void applyDefaults() {
        // Sets the state drawing relies on and brings the remembered state into line with it,
        // since other code may have used the context between frames. Program, texture and texel
        // size are remembered as 0, values no draw asks for, so the first draw sets each anew.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DITHER);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glActiveTexture(GL_TEXTURE0);
        // The vertex pointers in drawPolygon() are client memory; with a buffer bound, GL would
        // read them as offsets into it.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        blend = BlendState();
        glBlendFunc(blend.source, blend.destination);
        boundProgram = 0;
        boundTexture = 0;
        texelSize[0] = texelSize[1] = 0;
    }

    void release(Entry& e) {
        if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
        if (e.texture) glDeleteTextures(1, &e.texture);
        // GL may hand the deleted name out again; a leftover match would make bindTexture() skip
        // binding the new texture.
        if (boundTexture == e.texture) boundTexture = 0;
        e.framebuffer = e.texture = 0;
    }

    void bindTexture(GLuint texture) {
        if (boundTexture == texture) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
        ++stats.textureBinds;
    }

    // Storage for a texture of the picture's size plus its border, no data: a render
    // target is cleared into, a picture goes up in rows.
    bool allocate(Entry& e, const Texture& texture) {
        const int width = texture.getPixelsWide();
        const int height = texture.getPixelsHigh();
        // The border counts too: with a limit of 4096 a picture may be 4094 wide. On false the
        // callers release and drop the entry.
        if (width <= 0 || height <= 0 || width + 2 > maxTextureSize || height + 2 > maxTextureSize) return false;
        const bool target = texture.isRenderTarget();
        const GLenum format = target || !bgraUploads ? GL_RGBA : GL_BGRA_EXT;
        if (!e.texture) glGenTextures(1, &e.texture);
        bindTexture(e.texture);
        // A new version of the same size keeps its storage, border and filter. The last test
        // catches a picture that became a render target or the reverse, and a target that has no
        // framebuffer yet.
        if (e.width != width || e.height != height || (e.framebuffer != 0) != target) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width + 2, height + 2, 0, format, GL_UNSIGNED_BYTE, nullptr);
            // A framebuffer object on the old storage would draw into nothing.
            if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
            e.framebuffer = 0;
            e.filter = 0;
            e.width = width;
            e.height = height;
            if (!target) clearBorder(e, format);
        }
        // A target needs no rows, as its recording is drawn in; a picture begins again at row 0.
        e.rowsUploaded = target ? height : 0;
        return true;
    }

    void clearBorder(const Entry& e, GLenum format) {
        // One buffer serves rows of width + 2 and columns of height texels. The two rows take in
        // the corners, so the columns start at row 1. For 100 by 50 that is (100 + 50 + 2) * 8 =
        // 1216 bytes, the sum added to the figures.
        zeros.assign(std::size_t(std::max(e.width, e.height)) + 2, 0u);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, e.width + 2, 1, format, GL_UNSIGNED_BYTE, zeros.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, e.height + 1, e.width + 2, 1, format, GL_UNSIGNED_BYTE, zeros.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 1, 1, e.height, format, GL_UNSIGNED_BYTE, zeros.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, e.width + 1, 1, 1, e.height, format, GL_UNSIGNED_BYTE, zeros.data());
        stats.uploadBytes += (std::size_t(e.width) + e.height + 2) * 8;
    }

    // Up to `rows` more rows of the picture's words.
    void uploadRows(Entry& e, const Texture& texture, int rows) {
        const std::vector<std::uint32_t>& words = texture.getPixels();
        // Goes on where the last call stopped: with 40 of 100 rows sent and 80 more asked for,
        // from = 40 and to = 100, and the entry is complete.
        const int from = e.rowsUploaded;
        const int to = std::min(e.height, from + rows);
        if (to <= from) return;
        const std::size_t first = std::size_t(from) * std::size_t(e.width);
        const std::size_t count = std::size_t(to - from) * std::size_t(e.width);
        // The uploads below are shifted by 1 in x and y to step over the border.
        bindTexture(e.texture);
        if (words.size() < first + count) {
            // A picture without its pixels shows transparent.
            zeros.assign(count, 0u);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1 + from, e.width, to - from, bgraUploads ? GL_BGRA_EXT : GL_RGBA,
                            GL_UNSIGNED_BYTE, zeros.data());
        } else if (bgraUploads) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1 + from, e.width, to - from, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                            words.data() + first);
        } else {
            wordsToRgba(words.data() + first, count, converted);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1 + from, e.width, to - from, GL_RGBA, GL_UNSIGNED_BYTE,
                            converted.data());
        }
        stats.uploadBytes += count * 4;
        e.rowsUploaded = to;
        if (e.complete()) ++uploads;
    }

    // The texture of a picture, whole, its recording drawn in for render targets.
    Entry* entryFor(const Texture* texture, int depth) {
        const DrawList* recorded = texture->getRecordedCommands();
        // A plain picture keeps stamp 0. For a render target the stamp makes the entry stale when
        // something drawn in it has changed.
        const std::uint64_t contents = recorded ? DrawListDiff::contentStamp(texture) : 0;
        Entry& e = cache[texture];
        const bool stale = !e.texture || e.version != texture->getVersion() || e.contentStamp != contents;
        if (stale && !allocate(e, *texture)) {
            release(e);
            cache.erase(texture);
            return nullptr;
        }
        if (stale) {
            // Noted before the drawing, so that a target whose recording shows itself finds its
            // entry up to date on the way down and does not recurse without end.
            e.version = texture->getVersion();
            e.contentStamp = contents;
            if (recorded) drawRecording(e, *texture, *recorded, depth);
        }
        // Finishes in one go whatever uploadAhead() has left over, as a draw needs the whole
        // picture.
        if (!e.complete()) uploadRows(e, *texture, e.height);
        e.lastUsed = frame;
        return &e;
    }

    void drawRecording(Entry& e, const Texture& texture, const DrawList& recorded, int depth) {
        if (!e.framebuffer) {
            glGenFramebuffers(1, &e.framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                logLine("GL renderer: a render texture cannot be drawn into; it shows nothing");
                glDeleteFramebuffers(1, &e.framebuffer);
                e.framebuffer = 0;
                // The caller's target is bound again, since the frame goes on drawing there.
                if (current) bind(*current);
                return;
            }
        }
        glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
        // The border transparent, the picture its clear colour: allocated without data.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const Color4B c = texture.getClearColor();
        // The second clear is confined to the picture: glClear ignores the viewport but obeys the
        // scissor box, so the border stays transparent.
        glEnable(GL_SCISSOR_TEST);
        glScissor(1, 1, e.width, e.height);
        glClearColor(premultipliedChannel(c.r, c.a), premultipliedChannel(c.g, c.a), premultipliedChannel(c.b, c.a),
                     c.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        ++stats.framebufferDraws;
        // A target shown by the screen's list comes here with depth 0, so recordings are drawn at
        // depths 0 to 3; one level further down shows just its clear colour.
        if (depth >= kMaxNesting) {
            if (current) bind(*current);
            return;
        }
        // The recording is in the texture's own space: points at the content scale.
        const Size points = texture.getContentSize();
        // A texture 200 pixels wide for 100 points gives 2, used on both axes. The origin 1, 1 in
        // the target below keeps drawing inside the border, and rowsDown false puts the top row
        // lowest in GL, as in uploaded pictures.
        const double scale = points.width > 0 ? double(e.width) / points.width : 1.0;
        const Target offscreen{e.framebuffer, 1, 1, e.width, e.height, scale, scale, false};
        drawList(recorded, offscreen, depth + 1);
    }

    void bind(const Target& target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(target.originX, target.originY, target.width, target.height);
    }

    void drawList(const DrawList& list, const Target& target, int depth) {
        // A list starts without clips: those of the outer list are in another target's pixels.
        // Clips, current target and framebuffer are put back at the end because a render target is
        // refreshed in the middle of the outer list, from within its drawQuad().
        std::vector<PixelBox> saved;
        saved.swap(clips);
        const Target* outer = current;
        current = &target;
        bind(target);
        for (const DrawCommand& command : list.commands()) {
            switch (command.kind) {
                case DrawCommand::Kind::Quad: drawQuad(command, target, depth); break;
                case DrawCommand::Kind::Solid: drawSolid(command, target); break;
                case DrawCommand::Kind::ClipPush: pushClip(command.clip, target); break;
                case DrawCommand::Kind::ClipPop:
                    // A pop without a push is ignored.
                    if (!clips.empty()) clips.pop_back();
                    break;
            }
        }
        clips.swap(saved);
        current = outer;
        if (outer) bind(*outer);
    }

    void pushClip(const Rect& rect, const Target& target) {
        // The rectangle is in window points, so its top edge maxY gives the upper row. With height
        // 600 and scaleY 2, y from 100 to 200 becomes rows 200 to 400. It is cut to the clip below
        // at once, so a pop needs no further work.
        PixelBox box{roundedPixel(rect.minX() * target.scaleX),
                     roundedPixel(target.height - rect.maxY() * target.scaleY), roundedPixel(rect.maxX() * target.scaleX),
                     roundedPixel(target.height - rect.minY() * target.scaleY)};
        box.x1 = std::max(box.x1, box.x0);
        box.y1 = std::max(box.y1, box.y0);
        clips.push_back(clips.empty() ? box : intersect(box, clips.back()));
    }

    PixelBox clipped(const PixelBox& box) const { return clips.empty() ? box : intersect(box, clips.back()); }

    void useProgram(GlProgram::Kind kind) {
        const GLuint name = program.name(kind);
        if (boundProgram == name) return;
        glUseProgram(name);
        boundProgram = name;
        ++stats.programChanges;
    }

    void setBlend(BlendState wanted) {
        if (blend == wanted) return;
        glBlendFunc(wanted.source, wanted.destination);
        blend = wanted;
        ++stats.blendChanges;
    }

    // What a draw's corners carry besides their place.
    struct Paint {
        GlProgram::Kind kind = GlProgram::Solid;
        GLfloat colour[4] = {0, 0, 0, 0};
        const Affine* toTexture = nullptr;   // target pixels -> texture coordinates
        double textureScale[2] = {1, 1};     // divides the coordinates (normalised ones)
        GLfloat view[4] = {0, 0, 0, 0};      // PictureInView: the view's edges in texels
        bool inView = false;                 // extra = the distances to them
        GLfloat texelSize[2] = {0, 0};       // PictureInView: 1 / the texture's size
        const QuadCorners* edges = nullptr;  // SolidEdge: the quad whose edges fade
    };

    void drawPolygon(const Polygon& polygon, const Target& target, const Paint& paint, BlendState state) {
        // Cutting can leave nothing, a point or a line.
        if (polygon.count < 3) return;
        GlProgram::Vertex vertices[8];
        double turn = 1;
        if (paint.edges) {
            const QuadCorners& k = *paint.edges;
            // The sign of the turn from the first edge to the second. Distances are multiplied by
            // it so that the inside is positive for mirrored quads too.
            turn = (k.x[1] - k.x[0]) * (k.y[2] - k.y[1]) - (k.y[1] - k.y[0]) * (k.x[2] - k.x[1]) < 0 ? -1 : 1;
        }
        for (int i = 0; i < polygon.count; ++i) {
            GlProgram::Vertex& v = vertices[i];
            const double x = polygon.x[i], y = polygon.y[i];
            v.position[0] = GLfloat(2 * x / target.width - 1);
            // Row 0 goes to the top of the screen but to the lowest GL row of a texture, which is
            // where its first row of texels lies.
            v.position[1] = GLfloat(target.rowsDown ? 1 - 2 * y / target.height : 2 * y / target.height - 1);
            v.texture[0] = v.texture[1] = 0;
            std::fill(v.extra, v.extra + 4, 0.0f);
            if (paint.toTexture) {
                double tx = 0, ty = 0;
                paint.toTexture->apply(x, y, tx, ty);
                v.texture[0] = GLfloat(tx / paint.textureScale[0]);
                v.texture[1] = GLfloat(ty / paint.textureScale[1]);
                if (paint.inView) {
                    const GLfloat* e = paint.view;
                    // Taken from the coordinates before they are divided, so they are in texels;
                    // the shader's half-texel thresholds depend on that.
                    const GLfloat distances[4] = {GLfloat(tx - e[0]), GLfloat(ty - e[1]), GLfloat(e[2] - tx),
                                                  GLfloat(e[3] - ty)};
                    std::copy(distances, distances + 4, v.extra);
                }
            }
            std::copy(paint.colour, paint.colour + 4, v.colour);
            if (paint.edges) {
                const QuadCorners& k = *paint.edges;
                for (int e = 0; e < 4; ++e) {
                    const int f = (e + 1) % 4;
                    const double ex = k.x[f] - k.x[e], ey = k.y[f] - k.y[e];
                    const double length = std::hypot(ex, ey);
                    // The cross product divided by the edge's length is the distance from its
                    // line. For a quad from (0, 0) to (10, 0) and on to (10, 4), the point (3, 1)
                    // gives 10 * 1 / 10 = 1 from the first edge. The value varies evenly over the
                    // plane, so interpolating between the polygon's corners keeps it true.
                    const double side = (ex * (y - k.y[e]) - ey * (x - k.x[e])) * turn;
                    v.extra[e] = GLfloat(length > 0 ? side / length : 0);
                }
            }
        }
        useProgram(paint.kind);
        if (paint.kind == GlProgram::PictureInView) {
            const GLfloat* size = paint.texelSize;
            // Uniforms belong to the program in use, so this comes after useProgram().
            // PictureInView alone has this one, so a single remembered value is enough.
            if (size[0] != texelSize[0] || size[1] != texelSize[1]) {
                glUniform2fv(program.texelSizeUniform(), 1, size);
                std::copy(size, size + 2, texelSize);
                ++stats.uniformChanges;
            }
        }
        const GLsizei stride = sizeof(GlProgram::Vertex);
        // The pointers reach into the array on the stack; glDrawArrays reads client arrays before
        // it returns, so the array need not outlive the call.
        glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, stride, vertices[0].position);
        glVertexAttribPointer(GlProgram::kTexture, 2, GL_FLOAT, GL_FALSE, stride, vertices[0].texture);
        glVertexAttribPointer(GlProgram::kColour, 4, GL_FLOAT, GL_FALSE, stride, vertices[0].colour);
        glVertexAttribPointer(GlProgram::kExtra, 4, GL_FLOAT, GL_FALSE, stride, vertices[0].extra);
        setBlend(state);
        glDrawArrays(GL_TRIANGLE_FAN, 0, polygon.count);
        ++stats.drawCalls;
        stats.fragments += polygon.area();
    }

    // One draw of the operator's blending; Multiply's second pass adds
    // source x (1 - destination alpha).
    void draw(const Polygon& shape, const Target& target, const Paint& paint, BlendOperator op) {
        drawPolygon(shape, target, paint, blendFor(op));
        if (op == BlendOperator::Multiply) drawPolygon(shape, target, paint, {GL_ONE_MINUS_DST_ALPHA, GL_ONE});
    }

    // Clear and Src over a quad whose edges cut pixels: as the software renderer confines
    // them, the destination is first erased by the quad's coverage, then (Src) the source
    // times that coverage added. Both passes are plain blending.
    static bool cutsPixels(const QuadCorners& k) {
        // Corners within a millionth of a pixel of a whole one count as whole, which absorbs the
        // rounding error of the transforms.
        for (int i = 0; i < 4; ++i)
            if (std::fabs(k.x[i] - std::round(k.x[i])) > 1e-6 || std::fabs(k.y[i] - std::round(k.y[i])) > 1e-6)
                return true;
        return k.x[0] != k.x[3] && k.y[0] != k.y[1];
    }

    static bool softlyConfined(BlendOperator op, const QuadCorners& k, GlProgram::Kind kind) {
        // PictureInView is left out because its extra values already hold the distances to the
        // view; there is no room for those to the quad's edges.
        return (op == BlendOperator::Src || op == BlendOperator::Clear) && kind != GlProgram::PictureInView &&
               cutsPixels(k);
    }

    static bool readsDestination(BlendOperator op, const QuadCorners& k, GlProgram::Kind kind) {
        return (op == BlendOperator::In || op == BlendOperator::InReverse || op == BlendOperator::Out) &&
               kind != GlProgram::PictureInView && cutsPixels(k);
    }

    // The destination under `box` (target pixels) copied to unit 1, for `kind`'s shader.
    void copyDestination(const PixelBox& box, const Target& target, GlProgram::Kind kind) {
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        const GLenum format = alphaBits > 0 ? GL_RGBA : GL_RGB;
        Scratch& copy = scratch[format == GL_RGBA ? 0 : 1];
        // Working on unit 1 leaves the picture bound on unit 0, which is the binding boundTexture
        // remembers. Unit 0 is made active again below because the rest of the drawing takes it
        // for granted.
        glActiveTexture(GL_TEXTURE1);
        // The copy grows and is not shrunk, each side to the largest asked for, so later draws can
        // mostly reuse it. 200 by 50 followed by 100 by 80 leaves 200 by 80.
        if (!copy.texture || copy.width < box.width() || copy.height < box.height()) {
            if (!copy.texture) glGenTextures(1, &copy.texture);
            copy.width = std::max(copy.width, box.width());
            copy.height = std::max(copy.height, box.height());
            glBindTexture(GL_TEXTURE_2D, copy.texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), copy.width, copy.height, 0, format, GL_UNSIGNED_BYTE, nullptr);
        }
        glBindTexture(GL_TEXTURE_2D, copy.texture);
        const GLint x = target.originX + box.x0;
        // GL counts rows from the bottom. On a screen 600 high with origin 0, rows 100 to 150 from
        // the top start at 600 - 150 = 450. The shader subtracts this same corner from
        // gl_FragCoord, so it has to be in framebuffer pixels, the target's origin included.
        const GLint y = target.rowsDown ? target.originY + target.height - box.y1 : target.originY + box.y0;
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, box.width(), box.height());
        glActiveTexture(GL_TEXTURE0);
        useProgram(kind);
        glUniform2f(program.destinationOriginUniform(kind), float(x), float(y));
        glUniform2f(program.destinationScaleUniform(kind), 1.0f / float(copy.width), 1.0f / float(copy.height));
        stats.uniformChanges += 2;
        ++stats.destinationCopies;
    }

    void drawThroughDestination(const QuadCorners& k, const PixelBox& box, const Target& target, Paint paint,
                                BlendOperator op) {
        // The offsets follow the order In, InReverse, Out, which the enum keeps for solids and
        // pictures alike.
        const int offset = op == BlendOperator::In ? 0 : op == BlendOperator::InReverse ? 1 : 2;
        paint.kind =
            GlProgram::Kind((paint.kind == GlProgram::Picture ? GlProgram::PictureIn : GlProgram::SolidIn) + offset);
        paint.edges = &k;
        // Coverage reaches half a pixel outside the quad's edges, so growing it by one pixel takes
        // in the pixels that are partly covered.
        const Polygon around = cutTo(polygonOf(grown(k, 1.0)), box);
        if (around.count < 3) return;
        if (!program.fetchesDestination()) {
            // The whole pixels around the shape, so that the shader finds a copied texel under
            // each fragment.
            PixelBox under{int(std::floor(around.x[0])), int(std::floor(around.y[0])), int(std::ceil(around.x[0])),
                           int(std::ceil(around.y[0]))};
            for (int i = 1; i < around.count; ++i) {
                under.x0 = std::min(under.x0, int(std::floor(around.x[i])));
                under.y0 = std::min(under.y0, int(std::floor(around.y[i])));
                under.x1 = std::max(under.x1, int(std::ceil(around.x[i])));
                under.y1 = std::max(under.y1, int(std::ceil(around.y[i])));
            }
            under = intersect(under, box);
            if (under.empty()) return;
            copyDestination(under, target, paint.kind);
        }
        ++stats.destinationReads;
        // The shader has already mixed in the destination, so its result replaces what is there.
        drawPolygon(around, target, paint, {GL_ONE, GL_ZERO});
    }

    void drawConfined(const QuadCorners& k, const PixelBox& box, const Target& target, Paint paint, BlendOperator op) {
        // Erasing comes first: the other way round it would also take away the source just added.
        // At coverage 0.25 the destination is left at 0.75 of itself, then 0.25 of the source is
        // added; Clear stops after the first pass.
        const Polygon around = cutTo(polygonOf(grown(k, 1.0)), box);
        Paint erase;
        erase.kind = GlProgram::SolidEdge;
        erase.colour[3] = 1;
        erase.edges = &k;
        drawPolygon(around, target, erase, {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
        if (op != BlendOperator::Src) return;
        paint.kind = paint.kind == GlProgram::Picture ? GlProgram::PictureEdge : GlProgram::SolidEdge;
        paint.edges = &k;
        drawPolygon(around, target, paint, {GL_ONE, GL_ONE});
    }

    void drawQuad(const DrawCommand& command, const Target& target, int depth) {
        const BlendOperator op = blendOperator(command.blend);
        // A fully transparent quad is skipped just for bounded operators; under the others it can
        // still change the destination.
        if (!command.texture || op == BlendOperator::Dst || (command.color.a == 0 && isBounded(op))) return;
        const Rect& src = command.source;
        // Written as !(x > 0) so that NaN is turned away too; negative node sizes pass.
        if (!(src.size.width > 0) || !(src.size.height > 0) || command.size.width == 0 || command.size.height == 0)
            return;
        // Texels (rows from the top) -> node space -> window -> target pixels.
        const Affine nodeToTarget = target.fromWindow() * Affine::fromEngine(command.toWorld);
        const Affine texelToTarget = nodeToTarget * texelToNode(src, command.offset, command.size);
        // A determinant near zero, or NaN, would leave the inverse taken below without meaning.
        if (!(std::fabs(texelToTarget.determinant()) >= 1e-12)) return;
        const QuadCorners k = quadCorners(nodeToTarget, command.offset, command.size);
        const PixelBox box = clipped(quadBox(k, target.width, target.height, false));
        if (box.empty()) return;

        // This may draw a whole render target before it returns; by then the target of this quad
        // is bound again.
        Entry* entry = entryFor(command.texture, depth);
        // A render target cannot show itself while it is being drawn into.
        if (!entry || (entry->framebuffer != 0 && entry->framebuffer == target.framebuffer)) return;
        // A source reaching outside the picture draws nothing; 1e-3 of a texel is allowed for
        // rounding.
        if (!(src.origin.x >= 0) || !(src.origin.y >= 0) || src.origin.x + src.size.width > entry->width + 1e-3 ||
            src.origin.y + src.size.height > entry->height + 1e-3)
            return;
        // The view is the source in whole texels: from x = 8, 15.5 wide in a picture of 32, gives
        // sx = 8 and sw = min(16, 24) = 16.
        const int sx = int(src.origin.x), sy = int(src.origin.y);
        const int sw = std::min(int(std::ceil(src.size.width)), entry->width - sx);
        const int sh = std::min(int(std::ceil(src.size.height)), entry->height - sy);
        // Texels of the view (from its corner) onto the target.
        const Affine placed = texelToTarget * Affine{1, 0, 0, 1, double(sx), double(sy)};
        // One texel per pixel with no turn, mirrored or not: nearest sampling is then enough.
        const bool exact = placed.axisAligned() && std::fabs(std::fabs(placed.a) - 1) < 1e-9 &&
                           std::fabs(std::fabs(placed.d) - 1) < 1e-9;
        const bool whole = sx == 0 && sy == 0 && sw == entry->width && sh == entry->height;

        const GLint filter = exact ? GL_NEAREST : GL_LINEAR;
        bindTexture(entry->texture);
        if (entry->filter != filter) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            entry->filter = filter;
        }

        // Target pixels -> texels of the bordered texture.
        const Affine toTexture = Affine{1, 0, 0, 1, double(sx) + 1, double(sy) + 1} * placed.inverse();
        Paint paint;
        paint.toTexture = &toTexture;
        // Multiplied in floating point, without the 8-bit rounding drawSolid() has: 200 at alpha
        // 128 gives about 0.3937 here and 100 / 255, about 0.3922, there.
        const float a = command.color.a / 255.0f;
        const GLfloat colour[4] = {command.color.r / 255.0f * a, command.color.g / 255.0f * a,
                                   command.color.b / 255.0f * a, a};
        std::copy(colour, colour + 4, paint.colour);
        // Filtering at the edge of a part of a picture would pull in its neighbours, which this
        // kind prevents. A whole picture has the transparent border around it, and nearest
        // sampling does not mix texels.
        const bool inView = !exact && !whole;
        if (inView) {
            paint.kind = GlProgram::PictureInView;
            paint.inView = true;
            // In texels of the bordered texture: sx = 8 and sw = 16 give 9 and 25.
            const GLfloat view[4] = {GLfloat(sx + 1), GLfloat(sy + 1), GLfloat(sx + sw + 1), GLfloat(sy + sh + 1)};
            std::copy(view, view + 4, paint.view);
            paint.texelSize[0] = GLfloat(1.0 / (entry->width + 2));
            paint.texelSize[1] = GLfloat(1.0 / (entry->height + 2));
        } else {
            paint.kind = GlProgram::Picture;
        }
        paint.textureScale[0] = double(entry->width + 2);
        paint.textureScale[1] = double(entry->height + 2);

        // Filtered pictures fade out over one texel beyond their edge (the border, or the
        // view's own weighing); exact ones and the unbounded operators end at the quad.
        if (softlyConfined(op, k, paint.kind)) {
            drawConfined(k, box, target, paint, op);
            return;
        }
        if (readsDestination(op, k, paint.kind)) {
            drawThroughDestination(k, box, target, paint, op);
            return;
        }
        Polygon shape = polygonOf(k);
        // Unbounded operators must not reach beyond the quad: the transparent texels there would
        // still change the destination.
        if (!exact && isBounded(op)) {
            QuadCorners reach;
            const double xs[4] = {-1, double(sw) + 1, double(sw) + 1, -1};
            const double ys[4] = {double(sh) + 1, double(sh) + 1, -1, -1};
            for (int i = 0; i < 4; ++i) placed.apply(xs[i], ys[i], reach.x[i], reach.y[i]);
            shape = polygonOf(reach);
        }
        draw(cutTo(shape, box), target, paint, op);
    }

    void drawSolid(const DrawCommand& command, const Target& target) {
        if (command.size.width == 0 || command.size.height == 0) return;
        const BlendOperator op = blendOperator(command.blend);
        if (op == BlendOperator::Dst || (command.color.a == 0 && isBounded(op))) return;
        const Affine nodeToTarget = target.fromWindow() * Affine::fromEngine(command.toWorld);
        const QuadCorners k = quadCorners(nodeToTarget, command.offset, command.size);
        const bool aligned = nodeToTarget.axisAligned();
        const PixelBox box = clipped(quadBox(k, target.width, target.height, aligned));
        if (box.empty()) return;
        const Color4B c = command.color;
        Paint paint;
        const GLfloat colour[4] = {premultipliedChannel(c.r, c.a), premultipliedChannel(c.g, c.a),
                                   premultipliedChannel(c.b, c.a), c.a / 255.0f};
        std::copy(colour, colour + 4, paint.colour);
        if (aligned) {
            // Whole-pixel edges: the box is all the coverage there is.
            Polygon rectangle;
            rectangle.count = 4;
            const double xs[4] = {double(box.x0), double(box.x1), double(box.x1), double(box.x0)};
            const double ys[4] = {double(box.y0), double(box.y0), double(box.y1), double(box.y1)};
            std::copy(xs, xs + 4, rectangle.x);
            std::copy(ys, ys + 4, rectangle.y);
            draw(rectangle, target, paint, op);
        } else if (isBounded(op)) {
            // Soft edges: the coverage of each pixel from its distance to the edges.
            paint.kind = GlProgram::SolidEdge;
            // A bounded operator leaves the destination alone where the source is transparent, so
            // weighing the colour by the coverage is enough and the operator's usual blending can
            // be used.
            paint.edges = &k;
            draw(cutTo(polygonOf(grown(k, 1.0)), box), target, paint, op);
        } else if (softlyConfined(op, k, paint.kind)) {
            // Under these operators a colour merely weakened by the coverage would still replace
            // the destination, so the edge pixels need passes of their own.
            drawConfined(k, box, target, paint, op);
        } else if (readsDestination(op, k, paint.kind)) {
            drawThroughDestination(k, box, target, paint, op);
        } else {
            draw(cutTo(polygonOf(k), box), target, paint, op);
        }
    }

    void evictUnused() {
        for (auto it = cache.begin(); it != cache.end();) {
            // An entry last used in frame 10 survives frame 130 and goes in 131. Skipped frames do
            // not advance `frame`, so a still screen keeps its textures. The unsigned difference
            // stays right when the counter wraps. The key is not dereferenced here.
            if (frame - it->second.lastUsed > kKeepFrames) {
                release(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool ahead(const std::vector<const Texture*>& candidates) {
        bool waiting = false;
        for (const Texture* texture : candidates) {
            // Render targets are drawn when needed, not uploaded. A picture not yet decoded has
            // nothing to send and is reported as waiting.
            if (!texture || texture->isRenderTarget()) continue;
            if (!texture->isDecoded()) {
                waiting = true;
                continue;
            }
            auto found = cache.find(texture);
            if (found != cache.end() && found->second.version == texture->getVersion() && found->second.complete())
                continue;
            const std::size_t rowBytes = std::size_t(std::max(1, texture->getPixelsWide())) * 4;
            const std::size_t border =
                (std::size_t(std::max(0, texture->getPixelsWide())) + std::max(0, texture->getPixelsHigh()) + 2) * 8;
            // The budget is shared with what the last render() uploaded, as both add to
            // stats.uploadBytes and render() sets it back to zero. One row and the border must fit
            // before a picture is begun or continued; a smaller picture later in the list may
            // still fit, so the loop goes on.
            if (stats.uploadBytes + rowBytes + border > kUploadBudget) {
                waiting = true;
                continue;
            }
            Entry& e = cache[texture];
            // `found` was looked up before the entry was made, so end() still means a new one. An
            // entry begun in an earlier call with the same version keeps its rows and goes on from
            // there.
            if (found == cache.end() || e.version != texture->getVersion()) {
                if (!allocate(e, *texture)) {
                    release(e);
                    cache.erase(texture);
                    continue;
                }
                e.version = texture->getVersion();
            }
            e.lastUsed = frame;
            // Worked out again because allocate() may have added the border. With 10000 bytes left
            // and rows of 400, 25 rows go up; at least one is asked for, so a picture that gets
            // this far makes headway.
            const std::size_t room = kUploadBudget > stats.uploadBytes ? kUploadBudget - stats.uploadBytes : 0;
            uploadRows(e, *texture, int(std::max<std::size_t>(1, room / rowBytes)));
            if (!e.complete()) waiting = true;
        }
        return waiting;
    }
};

// [SECTION] The renderer

GlRenderer::GlRenderer() : GlRenderer(Options()) {}

// Shared so that the hook from resetHook() can watch it through a weak pointer.
GlRenderer::GlRenderer(Options options) : impl_(std::make_shared<Impl>(options)) {}

std::function<void(GraphicsReset)> GlRenderer::resetHook() const {
    // The hook may outlive the renderer; it then finds nothing to lock and does nothing. Holding a
    // strong reference instead would keep the cache alive after its renderer.
    std::weak_ptr<Impl> weak = impl_;
    return [weak](GraphicsReset what) {
        const std::shared_ptr<Impl> impl = weak.lock();
        if (!impl) return;
        switch (what) {
            // Names are dropped without GL calls; the next frame builds the programs again.
            case GraphicsReset::StateCache: impl->forget(); break;
            case GraphicsReset::DefaultShaders:
                impl->forget();
                impl->ensureReady();
                break;
            case GraphicsReset::GLDefaults:
                // Before the programs exist there is no need: render() applies the defaults
                // itself.
                if (impl->program.ready()) impl->applyDefaults();
                break;
            case GraphicsReset::PrimitiveDrawing: break;
        }
    };
}

GlRenderer::~GlRenderer() {
    // Deleting needs the context current. After contextLost() the programs are not ready and no GL
    // call is made.
    if (impl_->program.ready()) impl_->destroy();
}

void GlRenderer::setViewport(int x, int y, int width, int height) {
    // Given in GL's terms, y from the bottom, as render() hands it to glScissor and glViewport
    // unchanged. A width or height of 0 or less turns the letterbox off, and the full frame is
    // used.
    const int wanted[4] = {x, y, std::max(0, width), std::max(0, height)};
    std::copy(wanted, wanted + 4, impl_->viewport);
}

bool GlRenderer::render(const DrawList& list, int width, int height, Size window) {
    Impl& impl = *impl_;
    // Reset even when the frame is then skipped, which gives uploadAhead() its budget back.
    impl.stats = FrameStats();
    if (width <= 0 || height <= 0 || !impl.ensureReady()) return false;
    const int* v = impl.viewport;
    const bool letterbox = v[2] > 0 && v[3] > 0;
    const int frameWidth = letterbox ? v[2] : width, frameHeight = letterbox ? v[3] : height;
    // Pixels per window point, from the part drawn into: a viewport 1200 wide for a window of 600
    // points gives 2. A window without a size counts as 1.
    const double scaleX = window.width > 0 ? double(frameWidth) / window.width : 1.0;
    const double scaleY = window.height > 0 ? double(frameHeight) / window.height : 1.0;
    std::uint64_t key = 0;
    for (double part :
         {double(width), double(height), double(v[0]), double(v[1]), double(v[2]), double(v[3]), scaleX, scaleY,
          double(clearColor_.r), double(clearColor_.g), double(clearColor_.b), double(clearColor_.a)}) {
        // Folds the exact bits of each value. Multiplying after each one makes the order count, so
        // that width and height swapped do not simply cancel out.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &part, sizeof bits);
        key = (key ^ bits) * 0x100000001b3ull;
    }
    // An unchanged frame keeps its pictures on screen: it counts for nothing.
    if (!impl.frameDiffers(list, key) && skipUnchanged_) return false;
    // The comparison above runs even with skipping switched off, so what it remembers is up to
    // date should skipping be turned on.
    ++impl.frame;
    impl.stats.drawn = true;
    impl.applyDefaults();
    for (GLuint attribute : {GlProgram::kPosition, GlProgram::kTexture, GlProgram::kColour, GlProgram::kExtra})
        glEnableVertexAttribArray(attribute);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Color4B c = clearColor_;
    if (letterbox) {
        // The bars become opaque black, then the inner part takes the clear colour. The scissor
        // box is what confines the second clear; the viewport would not.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(v[0], v[1], v[2], v[3]);
    }
    glClearColor(premultipliedChannel(c.r, c.a), premultipliedChannel(c.g, c.a), premultipliedChannel(c.b, c.a),
                 c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Impl::Target screen{0,   letterbox ? v[0] : 0, letterbox ? v[1] : 0, frameWidth, frameHeight, scaleX, scaleY,
                              true};
    impl.drawList(list, screen, 0);
    // Comes after the drawing, when the textures this frame drew with carry its number.
    impl.evictUnused();
    // Switched off again so that other code drawing in this context does not meet pointers into a
    // stack array that is gone.
    for (GLuint attribute : {GlProgram::kPosition, GlProgram::kTexture, GlProgram::kColour, GlProgram::kExtra})
        glDisableVertexAttribArray(attribute);
    return true;
}

bool GlRenderer::uploadAhead(const std::vector<const Texture*>& candidates) {
    // Does not build the programs itself: before ensureReady() has run, the size limit and the
    // upload format are not known.
    if (!impl_->program.ready() || !contextIsCurrent()) return false;
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return impl_->ahead(candidates);
}

Image GlRenderer::readPixels(int width, int height) const {
    if (width <= 0 || height <= 0 || !imageSizeAllowed(width, height) || !contextIsCurrent()) return {};
    std::vector<unsigned char> rows(std::size_t(width) * std::size_t(height) * 4);
    // Reads the context's own framebuffer from its lower left corner and leaves it bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return imageFromReadback(rows, width, height);
}

// Makes no GL call, so it may run after the context is gone.
void GlRenderer::contextLost() { impl_->forget(); }

void GlRenderer::redrawNextFrame() { impl_->forgetShown(); }

std::size_t GlRenderer::cachedTextureCount() const { return impl_->cache.size(); }

// Counts pictures whose last row has gone up, not single bands.
unsigned long GlRenderer::textureUploads() const { return impl_->uploads; }

// The reference shows the live figures: uploadAhead() still adds to them, and the next render()
// starts them over.
const GlRenderer::FrameStats& GlRenderer::lastFrame() const { return impl_->stats; }

}  // namespace engine
