/*
 * Draws a frame's command list with OpenGL ES 2.0, aiming at the software renderer's pixels.
 * render() readies the program and GL state, then drawList walks the commands, and drawQuad and
 * drawSolid reduce each to a pixel box and its shader inputs for drawBox. A quad gets its texture
 * from a cache that uploads changed pictures and replays recordings into render targets, which
 * re-enters drawList and afterwards binds the outer target again. GL names live as long as their
 * context: forget() drops them after a loss, destroy() deletes them.
 */
#include "engine/render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/common/Texture.h"
#include "engine/render/BlendOperator.h"
#include "engine/render/GlProgram.h"
#include "engine/render/QuadPlacement.h"

namespace engine {

namespace {

// Frames an unused texture survives, and how deep render targets nest: as in software.
constexpr unsigned kKeepFrames = 120;
// The screen's list runs at depth 0 and a recording one deeper than the list that shows it. At
// depth 4 a picture is still uploaded, but its recording is not replayed, which bounds the
// recursion.
constexpr int kMaxNesting = 4;

// The picture and the destination copy sit on their own texture units.
constexpr GLint kPictureUnit = 0;
constexpr GLint kDestinationUnit = 1;

// [SECTION] Pixel formats: the only code that knows how pictures are laid out in memory.

// A picture's texels as GL takes them (RGBA bytes, rows from the picture's top, colour
// premultiplied by alpha with the software renderer's rounding).
std::vector<unsigned char> uploadPixels(const Image& image) {
    std::vector<unsigned char> out(image.pixels.size());
    const unsigned char* in = image.pixels.data();
    // Rounds as (v * a + 127) / 255 in whole numbers: 200 at alpha 128 gives 25727 / 255 = 100.
    // Opaque texels are copied as they are.
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const unsigned a = in[i + 3];
        for (int c = 0; c < 3; ++c)
            out[i + c] = a == 255 ? in[i + c] : static_cast<unsigned char>((in[i + c] * a + 127) / 255);
        out[i + 3] = static_cast<unsigned char>(a);
    }
    return out;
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
        // Image row 0 comes from the last row read, since GL's rows start at the bottom.
        const unsigned char* in = &rows[std::size_t(height - 1 - y) * stride];
        unsigned char* out = &image.pixels[std::size_t(y) * stride];
        for (std::size_t i = 0; i < stride; i += 4) {
            // Division by alpha rounds to nearest: 100 at alpha 128 gives (25500 + 64) / 128 =
            // 199. Zero alpha is answered without dividing, and the cap at 255 covers a channel
            // that came back larger than its alpha.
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

// [SECTION] Helpers

float premultipliedChannel(unsigned v, unsigned a) { return float((v * a + 127) / 255) / 255.0f; }

// pixman samples through a 16.16 fixed-point matrix; the same rounding here keeps both
// renderers reading the same texel positions far from the origin.
float asFixed(double v) { return float(double(std::int32_t(v * 65536.0)) / 65536.0); }

// glGetString gives null when no context is current, so this can be asked before other GL calls
// are made.
bool contextIsCurrent() { return glGetString(GL_VERSION) != nullptr; }

// Which operator the shader applies itself: the ones GL blending cannot keep inside
// the quad. -1 for the others.
int shaderOperator(BlendOperator op) {
    // These numbers are the values the fragment shader compares u_blendInShader with; change both
    // together.
    switch (op) {
        case BlendOperator::Clear: return 0;
        case BlendOperator::Src: return 1;
        case BlendOperator::In: return 2;
        case BlendOperator::InReverse: return 3;
        case BlendOperator::Out: return 4;
        default: return -1;
    }
}

// GL's blending for a bounded operator on premultiplied colour. Multiply takes two
// passes (this is the first; the second adds source x (1 - destination alpha)).
void blendFor(BlendOperator op) {
    switch (op) {
        case BlendOperator::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendOperator::OverReverse: glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE); break;
        case BlendOperator::OutReverse: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendOperator::Atop: glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendOperator::Xor: glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendOperator::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
        // The first pass leaves the destination's alpha unchanged, as sa x da + da x (1 - sa) =
        // da, so the second still reads the right value. With both alphas 0.5 it stays 0.5, and
        // the second pass adds 0.5 x 0.5 to reach 0.75, the same as Over.
        case BlendOperator::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

}  // namespace

// [SECTION] Drawing

struct GlRenderer::Impl {
    // The GL objects made for one picture. version and contentsKey tell what was last drawn into
    // the texture; framebuffer stays 0 unless a recording has been replayed into it. There is no
    // destructor, so release() has to run before an entry is dropped, except when the context is
    // already gone.
    struct Entry {
        std::uint64_t version = 0;
        std::uint64_t contentsKey = 0;
        GLuint texture = 0;
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
        unsigned lastUsed = 0;
    };

    // Where drawing lands: a framebuffer (0: the context's own), its pixel size and the
    // pixels per window point.
    struct Target {
        GLuint framebuffer = 0;
        int width = 0;
        int height = 0;
        double scaleX = 1;
        double scaleY = 1;
        bool rowsDown = false;  // the screen: target row 0 is GL's top row
        // Window points have y running up and target rows run down from the top: with a height of
        // 200 and a scale of 2, y = 10 lands on row 200 - 20 = 180.
        Affine fromWindow() const { return {scaleX, 0, 0, -scaleY, 0, double(height)}; }
        // The lowest GL row of a band of target rows. On a screen 100 high, 20 rows from row 10
        // start at 100 - 10 - 20 = 70; in a texture the row numbers already agree.
        GLint glRow(int row, int rows) const { return rowsDown ? height - row - rows : row; }
    };

    // What the shader draws for one box.
    struct Source {
        const Entry* picture = nullptr;  // null: a solid colour
        // The part of the picture that may be read, as x, y, width and height in texels. The two
        // rows below take a target pixel (x, y, 1) to a texel counted from this part's corner.
        float view[4] = {0, 0, 0, 0};
        float toTexelX[3] = {0, 0, 0};
        float toTexelY[3] = {0, 0, 0};
        bool bilinear = false;
        float colour[4] = {1, 1, 1, 1};
    };

    GlProgram program;
    bool warnedNoContext = false;
    GLint maxTextureSize = 0;
    // Keyed by address without owning the texture, and eviction looks at the entry alone.
    // References to entries survive insertions, which entryFor relies on while a recording adds
    // more pictures.
    std::map<const Texture*, Entry> cache;
    // Copies of the destination, one per format: a framebuffer without alpha (a phone's
    // RGB window) can only be copied into a texture without alpha.
    struct Scratch {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
    };
    Scratch scratch[2];  // with alpha, without
    unsigned frame = 0;
    unsigned long uploads = 0;
    // The clips of the list being drawn, in its target's pixels. Each box is already cut to the
    // one below it, so the last one alone is the clip in force.
    std::vector<PixelBox> clips;
    // Points at the Target held by the caller of the running drawList, and is null between frames.
    const Target* current = nullptr;

    // Everything the old context held is gone with it: nothing to delete.
    void forget() {
        program.forget();
        cache.clear();
        for (Scratch& copy : scratch) copy = Scratch();
        maxTextureSize = 0;
    }

    // Deletes through GL, so the context that made these objects has to be current.
    void destroy() {
        for (auto& [texture, entry] : cache) release(entry);
        cache.clear();
        for (Scratch& copy : scratch) {
            if (copy.texture) glDeleteTextures(1, &copy.texture);
            copy = Scratch();
        }
        program.destroy();
    }

    bool ensureReady() {
        if (program.ready()) return true;
        if (!contextIsCurrent()) {
            if (!warnedNoContext) logLine("GL renderer: no GL context is current; frames are not drawn");
            // The warning is given once and not on every frame; forget() does not rearm it.
            warnedNoContext = true;
            return false;
        }
        if (!program.build()) return false;
        // Read after each build because forget() sets it to 0, and with 0 upload() would refuse
        // every picture.
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        return true;
    }

    // Sets the state afresh for each frame, since other code using the context may have changed
    // it. The scissor and the colour mask matter even before drawing: glClear obeys both, so a
    // leftover scissor would leave part of the screen uncleared.
    void applyDefaults() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DITHER);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
    }

    // The entry has to be dropped afterwards. Its width and height stay set, and upload() would
    // take them as proof that a new texture already has storage.
    void release(Entry& e) {
        if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
        if (e.texture) glDeleteTextures(1, &e.texture);
        e.framebuffer = e.texture = 0;
    }

    bool upload(Entry& e, const Image& image) {
        // An empty or too large picture is refused before anything is changed; entryFor then drops
        // the entry and the quad is not drawn.
        if (image.empty() || image.width > maxTextureSize || image.height > maxTextureSize) return false;
        const std::vector<unsigned char> pixels = uploadPixels(image);
        glActiveTexture(GL_TEXTURE0 + kPictureUnit);
        if (!e.texture) glGenTextures(1, &e.texture);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        // The shader filters by itself, so GL must hand over single texels. Both settings are also
        // needed for the texture to work at all: GL's default minifying filter wants mipmaps, and
        // ES 2.0 asks for clamping when sizes are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // An unchanged size keeps the storage, and with it a framebuffer already attached to the
        // texture.
        if (e.width == image.width && e.height == image.height) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.data());
            // A framebuffer object on the old storage would draw into nothing.
            if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
            e.framebuffer = 0;
        }
        e.width = image.width;
        e.height = image.height;
        ++uploads;
        return true;
    }

    // The texture of a picture, its recording drawn in for render targets.
    Entry* entryFor(const Texture* texture, int depth) {
        const DrawList* recorded = texture->getRecordedCommands();
        // Folds the versions of the pictures the recording draws into one number, so that a change
        // in one of them replays the recording even if the target's own version stands still.
        // Versions 3 and 5 give 3 x 1000003 + 5 = 3000014, and 5 and 3 give another number.
        // Overflow just wraps.
        std::uint64_t contents = 0;
        if (recorded) {
            for (const DrawCommand& c : recorded->commands())
                if (c.texture) contents = contents * 1000003u + c.texture->getVersion();
        }
        Entry& e = cache[texture];
        // The upload also resets a render target to its base image, so a replay starts from that
        // and not from the last result.
        if (!e.texture || e.version != texture->getVersion() || e.contentsKey != contents) {
            if (!upload(e, texture->getImage())) {
                release(e);
                cache.erase(texture);
                return nullptr;
            }
            // Set before the replay on purpose: a recording that reaches its own texture then
            // finds the entry up to date and does not start again.
            e.version = texture->getVersion();
            e.contentsKey = contents;
            if (recorded && depth < kMaxNesting) drawRecording(e, *texture, *recorded, depth);
        }
        e.lastUsed = frame;
        return &e;
    }

    void drawRecording(Entry& e, const Texture& texture, const DrawList& recorded, int depth) {
        // Expects the base pixels to be uploaded already, as nothing is cleared here. The
        // framebuffer is made on the first replay and kept for later ones.
        if (!e.framebuffer) {
            glGenFramebuffers(1, &e.framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                logLine("GL renderer: a render texture cannot be drawn into; it shows its cleared colour");
                glDeleteFramebuffers(1, &e.framebuffer);
                e.framebuffer = 0;
                // The failed attempt left another framebuffer bound, so the list being drawn gets
                // its target back.
                if (current) bind(*current);
                return;
            }
        }
        // The recording is in the texture's own space: points at the content scale.
        const Size points = texture.getContentSize();
        // A texture 200 pixels wide for 100 points gives 2, and the same factor serves both axes.
        // A content size without width falls back to 1.
        const double scale = points.width > 0 ? double(e.width) / points.width : 1.0;
        // rowsDown is false so that row 0 of the texture is the picture's top, as in uploaded
        // pictures, and both are sampled alike.
        const Target offscreen{e.framebuffer, e.width, e.height, scale, scale, false};
        drawList(recorded, offscreen, depth + 1);
    }

    // Sets what depends on the target: framebuffer, viewport, two uniforms and the scissor. The
    // program has to be in use, or the uniforms go elsewhere.
    void bind(const Target& target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        const GlProgram::Inputs& in = program.inputs();
        glUniform2f(in.targetSize, float(target.width), float(target.height));
        glUniform1f(in.rowsDown, target.rowsDown ? 1.0f : 0.0f);
        applyClip(target);
    }

    void applyClip(const Target& target) {
        if (clips.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const PixelBox& c = clips.back();
        glEnable(GL_SCISSOR_TEST);
        glScissor(c.x0, target.glRow(c.y0, c.height()), std::max(0, c.width()), std::max(0, c.height()));
    }

    void drawList(const DrawList& list, const Target& target, int depth) {
        std::vector<PixelBox> saved;
        // A nested list starts without clips, since the outer ones are in another target's pixels.
        // This comes before bind(), which would otherwise apply them here.
        saved.swap(clips);
        const Target* outer = current;
        current = &target;
        bind(target);
        for (const DrawCommand& command : list.commands()) {
            switch (command.kind) {
                case DrawCommand::Kind::Quad: drawQuad(command, target, depth); break;
                case DrawCommand::Kind::Solid: drawSolid(command, target); break;
                case DrawCommand::Kind::ClipPush: pushClip(command.clip, target); break;
                case DrawCommand::Kind::ClipPop: popClip(target); break;
            }
        }
        // The outer clips go back before the outer target is bound, because bind() sets the
        // scissor from them. Clips the list pushed and did not pop are discarded here.
        clips.swap(saved);
        current = outer;
        if (outer) bind(*outer);
    }

    void pushClip(const Rect& rect, const Target& target) {
        // Rounds to whole pixels and turns y over: on a target 200 high at scale 2, a rect from y
        // 10 to 30 covers rows 140 to 180.
        PixelBox box{int(std::lround(rect.minX() * target.scaleX)),
                     int(std::lround(target.height - rect.maxY() * target.scaleY)),
                     int(std::lround(rect.maxX() * target.scaleX)),
                     int(std::lround(target.height - rect.minY() * target.scaleY))};
        box.x1 = std::max(box.x1, box.x0);
        box.y1 = std::max(box.y1, box.y0);
        if (!clips.empty()) {
            const PixelBox& below = clips.back();
            box = {std::max(box.x0, below.x0), std::max(box.y0, below.y0), std::min(box.x1, below.x1),
                   std::min(box.y1, below.y1)};
            // Clips that do not overlap give an inside-out box, such as x from 20 to 10. It
            // becomes an empty box at 20, which lets nothing through.
            box.x1 = std::max(box.x1, box.x0);
            box.y1 = std::max(box.y1, box.y0);
        }
        // An empty box is pushed as well, so that the matching pop removes this clip and not the
        // one below.
        clips.push_back(box);
        applyClip(target);
    }

    void popClip(const Target& target) {
        if (clips.empty()) return;
        clips.pop_back();
        applyClip(target);
    }

    // The destination under the box, copied where the shader can read it.
    void copyDestination(const PixelBox& box, const Target& target) {
        // Asks about the framebuffer bound now, so the target has to be bound before this is
        // called.
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        const GLenum format = alphaBits > 0 ? GL_RGBA : GL_RGB;
        Scratch& copy = scratch[format == GL_RGBA ? 0 : 1];
        glActiveTexture(GL_TEXTURE0 + kDestinationUnit);
        if (!copy.texture || copy.width < box.width() || copy.height < box.height()) {
            if (!copy.texture) glGenTextures(1, &copy.texture);
            // Each side only grows, so boxes of different shapes do not reallocate in turn: 100 x
            // 20 followed by 50 x 60 leaves 100 x 60.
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
        const GLint row = target.glRow(box.y0, box.height());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, box.x0, row, box.width(), box.height());
        const GlProgram::Inputs& in = program.inputs();
        // The origin uses GL's rows because the shader subtracts it from gl_FragCoord, which does
        // too. For a box at x = 40 the first pixel centre, 40.5, becomes 0.5, the centre of the
        // copy's first texel. The size is that of the whole copy, which may be larger than the
        // box.
        glUniform2f(in.destinationOrigin, float(box.x0), float(row));
        glUniform2f(in.destinationSize, float(copy.width), float(copy.height));
    }

    // Draws the box's pixels through the shader: `op` decides how they meet the
    // destination; `corners`, when given, is the quad whose coverage weighs each pixel.
    void drawBox(const PixelBox& box, const Target& target, const Source& source, BlendOperator op,
                 const QuadCorners* corners) {
        const GlProgram::Inputs& in = program.inputs();
        // Uniforms keep their values between draws, so mode, colour, coverage and blending are set
        // for each box. The picture's inputs are skipped for a solid colour, as the shader does
        // not read them then.
        glUniform1i(in.mode, source.picture ? 0 : 1);
        if (source.picture) {
            glActiveTexture(GL_TEXTURE0 + kPictureUnit);
            glBindTexture(GL_TEXTURE_2D, source.picture->texture);
            glUniform2f(in.pictureSize, float(source.picture->width), float(source.picture->height));
            glUniform4fv(in.view, 1, source.view);
            glUniform3fv(in.toTexelX, 1, source.toTexelX);
            glUniform3fv(in.toTexelY, 1, source.toTexelY);
            glUniform1i(in.bilinear, source.bilinear ? 1 : 0);
        }
        glUniform4fv(in.colour, 1, source.colour);
        glUniform1i(in.coverage, corners ? 1 : 0);
        if (corners) {
            GLfloat points[8];
            for (int i = 0; i < 4; ++i) {
                points[2 * i] = float(corners->x[i]);
                points[2 * i + 1] = float(corners->y[i]);
            }
            glUniform2fv(in.corners, 4, points);
        }
        const int inShader = shaderOperator(op);
        glUniform1i(in.blendInShader, inShader);
        if (inShader >= 0) {
            copyDestination(box, target);
            // The shader's output already contains the destination; blending it again would count
            // the destination twice.
            glDisable(GL_BLEND);
        } else {
            blendFor(op);
        }
        // The corners lie on pixel edges, so the interpolated v_pixel falls on pixel centres, as
        // in 10.5, which the sampling and the coverage expect.
        const GLfloat vertices[8] = {float(box.x0), float(box.y0), float(box.x1), float(box.y0),
                                     float(box.x1), float(box.y1), float(box.x0), float(box.y1)};
        // With no array buffer bound, GL reads this local array during the draw calls, so it has
        // to stay alive until the last of them.
        glVertexAttribPointer(GLuint(in.pixel), 2, GL_FLOAT, GL_FALSE, 0, vertices);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        if (op == BlendOperator::Multiply) {
            glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
        if (inShader >= 0) glEnable(GL_BLEND);
    }

    void drawQuad(const DrawCommand& command, const Target& target, int depth) {
        const BlendOperator op = blendOperator(command.blend);
        // A fully faded quad changes nothing under a bounded operator, but an unbounded one such
        // as Src still has to clear its area.
        if (!command.texture || op == BlendOperator::Dst || (command.color.a == 0 && isBounded(op))) return;
        const Rect& src = command.source;
        if (src.size.width <= 0 || src.size.height <= 0 || command.size.width == 0 || command.size.height == 0) return;
        // This may upload, or replay a recording into another target. It comes before drawBox sets
        // any uniforms, and the current target is bound again by the time it returns.
        const Entry* entry = entryFor(command.texture, depth);
        // A render target cannot show itself while it is being drawn into.
        if (!entry || (entry->framebuffer != 0 && entry->framebuffer == target.framebuffer)) return;

        // Texels (rows from the top) -> node space -> window -> target pixels.
        const Affine nodeToTarget = target.fromWindow() * Affine::fromEngine(command.toWorld);
        const Affine texelToTarget = nodeToTarget * texelToNode(src, command.offset, command.size);
        // A quad squashed to a line or a point has no inverse, which the texel lookup below needs.
        if (std::fabs(texelToTarget.determinant()) < 1e-12) return;
        const QuadCorners k = quadCorners(nodeToTarget, command.offset, command.size);
        const PixelBox box = quadBox(k, target.width, target.height, false);
        if (box.empty()) return;

        // The source rect widened to whole texels: an origin of 2.5 and a width of 4.2 give texel
        // 2 and a width of 5, which reaches past 6.7. A rect that leaves the picture is not drawn.
        const int sx = int(src.origin.x), sy = int(src.origin.y);
        const int sw = int(std::ceil(src.size.width)), sh = int(std::ceil(src.size.height));
        if (sx < 0 || sy < 0 || sx + sw > entry->width || sy + sh > entry->height) return;
        // Makes texel positions count from the whole-texel corner instead of the rect's own. With
        // an origin of 2.5 and sx = 2 the shift is -0.5.
        const Affine placed = texelToTarget * Affine{1, 0, 0, 1, double(sx) - src.origin.x, double(sy) - src.origin.y};
        // One texel per pixel, mirrored or not, is read with nearest sampling, which keeps it
        // sharp; other placements are bilinear.
        const bool exact = placed.axisAligned() && std::fabs(std::fabs(placed.a) - 1) < 1e-9 &&
                           std::fabs(std::fabs(placed.d) - 1) < 1e-9;
        const Affine toTexel = placed.inverse();

        Source source;
        source.picture = entry;
        const float view[4] = {float(sx), float(sy), float(sw), float(sh)};
        std::copy(view, view + 4, source.view);
        const float x[3] = {asFixed(toTexel.a), asFixed(toTexel.c), asFixed(toTexel.tx)};
        const float y[3] = {asFixed(toTexel.b), asFixed(toTexel.d), asFixed(toTexel.ty)};
        std::copy(x, x + 3, source.toTexelX);
        std::copy(y, y + 3, source.toTexelY);
        source.bilinear = !exact;
        // Left unmultiplied, because the shader's picture() tints by the colour and then fades all
        // four channels by alpha. Solid colours pass through untouched, so drawSolid multiplies
        // them first.
        const float colour[4] = {command.color.r / 255.0f, command.color.g / 255.0f, command.color.b / 255.0f,
                                 command.color.a / 255.0f};
        std::copy(colour, colour + 4, source.colour);
        // Under a bounded operator the transparent texels outside the view already leave the
        // destination alone. An unbounded one would wipe the corners of the box around a turned
        // quad, so it gets the quad's coverage.
        drawBox(box, target, source, op, isBounded(op) ? nullptr : &k);
    }

    void drawSolid(const DrawCommand& command, const Target& target) {
        if (command.size.width == 0 || command.size.height == 0) return;
        const BlendOperator op = blendOperator(command.blend);
        if (op == BlendOperator::Dst || (command.color.a == 0 && isBounded(op))) return;
        const Affine nodeToTarget = target.fromWindow() * Affine::fromEngine(command.toWorld);
        const QuadCorners k = quadCorners(nodeToTarget, command.offset, command.size);
        const bool aligned = nodeToTarget.axisAligned();
        const PixelBox box = quadBox(k, target.width, target.height, aligned);
        if (box.empty()) return;
        const Color4B c = command.color;
        Source source;
        const float colour[4] = {premultipliedChannel(c.r, c.a), premultipliedChannel(c.g, c.a),
                                 premultipliedChannel(c.b, c.a), c.a / 255.0f};
        std::copy(colour, colour + 4, source.colour);
        // Aligned fills have whole-pixel edges: the box is all the coverage there is.
        drawBox(box, target, source, op, aligned ? nullptr : &k);
    }

    void evictUnused() {
        for (auto it = cache.begin(); it != cache.end();) {
            // A picture last used in frame 10 is kept through frame 130 and released in frame 131.
            // The unsigned difference stays right when the frame counter wraps.
            if (frame - it->second.lastUsed > kKeepFrames) {
                release(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// [SECTION] The renderer

GlRenderer::GlRenderer() : impl_(std::make_shared<Impl>()) {}

std::function<void(GraphicsReset)> GlRenderer::resetHook() const {
    // The hook may outlive the renderer, so it holds a weak reference and does nothing once the
    // renderer is gone. While it runs, the locked pointer keeps the state alive.
    std::weak_ptr<Impl> weak = impl_;
    return [weak](GraphicsReset what) {
        const std::shared_ptr<Impl> impl = weak.lock();
        if (!impl) return;
        switch (what) {
            case GraphicsReset::StateCache: impl->forget(); break;
            case GraphicsReset::DefaultShaders:
                // The old names are dropped first, since ensureReady() returns at once while a
                // program is still recorded.
                impl->forget();
                impl->ensureReady();
                break;
            case GraphicsReset::GLDefaults:
                if (impl->program.ready()) impl->applyDefaults();
                break;
            case GraphicsReset::PrimitiveDrawing: break;
        }
    };
}

GlRenderer::~GlRenderer() {
    // After a lost context the program is not ready, so no deletion is sent to a context that does
    // not own these names.
    if (impl_->program.ready()) impl_->destroy();
}

void GlRenderer::render(const DrawList& list, int width, int height, Size window) {
    if (width <= 0 || height <= 0 || !impl_->ensureReady()) return;
    Impl& impl = *impl_;
    ++impl.frame;
    impl.applyDefaults();
    glUseProgram(impl.program.name());
    const GlProgram::Inputs& in = impl.program.inputs();
    glUniform1i(in.picture, kPictureUnit);
    glUniform1i(in.destination, kDestinationUnit);
    glEnableVertexAttribArray(GLuint(in.pixel));
    // Lets drawBox pass its vertices straight from memory; with a buffer left bound, GL would read
    // the pointer as an offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const Color4B c = clearColor_;
    // Premultiplied like the pixels drawn over it.
    glClearColor(premultipliedChannel(c.r, c.a), premultipliedChannel(c.g, c.a), premultipliedChannel(c.b, c.a),
                 c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // Pixels per window point: 800 pixels for a window 400 points wide give 2. A window without a
    // size counts one point as one pixel.
    const double scaleX = window.width > 0 ? double(width) / window.width : 1.0;
    const double scaleY = window.height > 0 ? double(height) / window.height : 1.0;
    const Impl::Target screen{0, width, height, scaleX, scaleY, true};
    impl.drawList(list, screen, 0);
    // Runs after drawing, so pictures used in this frame have been marked and stay.
    impl.evictUnused();
    glDisableVertexAttribArray(GLuint(in.pixel));
}

// Reads whichever framebuffer is bound. render() leaves the screen's bound, because nested targets
// hand back to it. Without a current context, or for a size not allowed, the image is empty.
Image GlRenderer::readPixels(int width, int height) const {
    if (width <= 0 || height <= 0 || !imageSizeAllowed(width, height) || !contextIsCurrent()) return {};
    std::vector<unsigned char> rows(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return imageFromReadback(rows, width, height);
}

// Makes no GL calls; the next render() builds the program again and uploads pictures as they are
// drawn.
void GlRenderer::contextLost() { impl_->forget(); }

std::size_t GlRenderer::cachedTextureCount() const { return impl_->cache.size(); }

// A running total that losing the context does not reset, so callers compare two readings.
unsigned long GlRenderer::textureUploads() const { return impl_->uploads; }

}  // namespace engine
