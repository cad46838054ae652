/*
 * Turns a draw list into a flat array of ready-made quads, then replays that array with few GL
 * calls. prepare() must run first and return true, in the GL context that draw() and the
 * destructor later use: it builds the programs, resolves nested clips, uploads pictures and
 * computes vertices. draw() reads only what prepare() stored, so it can be repeated without the
 * list. Textures and programs outlive a prepare() call and are reused by the next, while the quads
 * are rebuilt each time.
 */
#include "PlainQuads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/common/Texture.h"

using engine::BlendFactor;
using engine::DrawCommand;

namespace {

// Applies no matrix: positions must arrive already in clip space, which prepare() sees to.
const char* const kVertex =
    "attribute vec2 a_position; attribute vec2 a_texture; attribute vec4 a_colour;\n"
    "varying vec2 v_texture; varying vec4 v_colour;\n"
    "void main() { v_texture = a_texture; v_colour = a_colour; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
// Texture and colour are both premultiplied, so their plain product is premultiplied too and suits
// the factors from factor().
const char* const kPicture =
    "precision mediump float; uniform sampler2D u_picture; varying vec2 v_texture; varying vec4 v_colour;\n"
    "void main() { gl_FragColor = texture2D(u_picture, v_texture) * v_colour; }\n";
const char* const kSolid =
    "precision mediump float; varying vec2 v_texture; varying vec4 v_colour;\n"
    "void main() { gl_FragColor = v_colour; }\n";

// Returns 0 when a shader does not compile or the program does not link; prepare() turns that into
// false.
GLuint build(const char* fragmentSource) {
    auto compile = [](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        return ok ? shader : 0;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex), fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect only at linking, so they are bound before it. Both programs get the
    // same three, which lets draw() set up its vertex arrays without asking which program is in
    // use.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texture");
    glBindAttribLocation(program, 2, "a_colour");
    glLinkProgram(program);
    // A shader attached to a program is only marked here; GL frees it once the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok ? program : 0;
}

// The same blend factor can map differently on the two sides. As a source, SrcAlpha becomes
// GL_ONE: white at alpha 0.5 is stored as 0.5, and multiplying by alpha again would darken it to
// 0.25.
GLenum factor(BlendFactor f, bool source) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        // Pictures are premultiplied: their alpha is already in the colour.
        case BlendFactor::SrcAlpha: return source ? GL_ONE : GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::DstColor: return GL_DST_COLOR;
    }
    return GL_ONE;
}

}  // namespace

PlainQuads::~PlainQuads() {
    for (auto& [texture, name] : textures_) glDeleteTextures(1, &name);
    if (pictures_) glDeleteProgram(pictures_);
    if (solids_) glDeleteProgram(solids_);
}

// Uploads a picture on first sight and afterwards returns the same GL name, keyed by the texture's
// address. Later changes to the pixels are therefore not picked up.
GLuint PlainQuads::textureFor(const engine::Texture* texture) {
    auto found = textures_.find(texture);
    if (found != textures_.end()) return found->second;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    std::vector<std::uint32_t> words;
    if (texture->isRenderTarget()) {
        const engine::Color4B c = texture->getClearColor();
        // Packs alpha in the top byte and blue in the lowest, which a little-endian machine lays
        // out as the B, G, R, A bytes GL_BGRA_EXT reads. Colour is premultiplied in integers: red
        // 200 at alpha 128 gives 25600 / 255 = 100.
        const std::uint32_t p = std::uint32_t(c.a) << 24 | std::uint32_t(c.r * c.a / 255) << 16 |
                                std::uint32_t(c.g * c.a / 255) << 8 | std::uint32_t(c.b * c.a / 255);
        words.assign(std::size_t(w) * std::size_t(h), p);
    } else {
        words = texture->getPixels();
        // glTexImage2D reads exactly w * h words, so a shorter array is filled up with transparent
        // zeros first.
        words.resize(std::size_t(w) * std::size_t(h));
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // OpenGL ES 2.0 samples textures whose sides are not powers of two only with clamped wrapping
    // and no mipmap filter; draw() sets the filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, w, h, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, words.data());
    textures_[texture] = name;
    return name;
}

bool PlainQuads::prepare(const engine::DrawList& list, int width, int height) {
    width_ = width;
    height_ = height;
    if (!pictures_) pictures_ = build(kPicture);
    if (!solids_) solids_ = build(kSolid);
    if (!pictures_ || !solids_) return false;
    glUseProgram(pictures_);
    // glUniform1i writes to the program in use, hence the glUseProgram before it. Unit 0 is the
    // one draw() activates.
    glUniform1i(glGetUniformLocation(pictures_, "u_picture"), 0);
    quads_.clear();
    std::vector<engine::Rect> clips;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::ClipPush) {
            clips.push_back(c.clip);
            continue;
        }
        if (c.kind == DrawCommand::Kind::ClipPop) {
            if (!clips.empty()) clips.pop_back();
            continue;
        }
        // A Quad without a picture draws nothing; other kinds without one go on as solid colour.
        if (c.kind == DrawCommand::Kind::Quad && !c.texture) continue;
        Quad q;
        // Intersects all open clips. Spans 10 to 50 and 30 to 80 leave x0 = 30, x1 = 50, a width
        // of 20. Spans that do not meet give a negative width, raised to 0 because glScissor
        // rejects negative sizes; the quad then shows nothing.
        if (!clips.empty()) {
            float x0 = clips[0].origin.x, y0 = clips[0].origin.y;
            float x1 = x0 + clips[0].size.width, y1 = y0 + clips[0].size.height;
            for (const engine::Rect& r : clips) {
                x0 = std::max(x0, r.origin.x), y0 = std::max(y0, r.origin.y);
                x1 = std::min(x1, r.origin.x + r.size.width), y1 = std::min(y1, r.origin.y + r.size.height);
            }
            q.scissor = true;
            const GLint box[4] = {GLint(std::lround(x0)), GLint(std::lround(y0)),
                                  std::max(0, GLint(std::lround(x1 - x0))), std::max(0, GLint(std::lround(y1 - y0)))};
            std::copy(box, box + 4, q.box);
        }
        const engine::AffineTransform& t = c.toWorld;
        // Corners run round the rectangle from the origin, as the triangle fan in draw() needs.
        // The first two, at the lower y, take v1, the larger v, since row 0 of a picture is its
        // top.
        const float xs[4] = {c.offset.x, c.offset.x + c.size.width, c.offset.x + c.size.width, c.offset.x};
        const float ys[4] = {c.offset.y, c.offset.y, c.offset.y + c.size.height, c.offset.y + c.size.height};
        float us[4] = {0, 0, 0, 0}, vs[4] = {0, 0, 0, 0};
        if (c.texture) {
            q.texture = textureFor(c.texture);
            const float w = float(c.texture->getPixelsWide()), h = float(c.texture->getPixelsHigh());
            const float u0 = c.source.origin.x / w, u1 = (c.source.origin.x + c.source.size.width) / w;
            const float v0 = c.source.origin.y / h, v1 = (c.source.origin.y + c.source.size.height) / h;
            const float u[4] = {u0, u1, u1, u0}, v[4] = {v1, v1, v0, v0};
            std::copy(u, u + 4, us);
            std::copy(v, v + 4, vs);
            const bool unturned = t.b == 0 && t.c == 0;
            // Compares drawn size with source size in pixels: 100 texels on a 50-unit quad scaled
            // by 2 cover 100 pixels, so GL_NEAREST applies. The absolute values let mirrored quads
            // qualify.
            const bool oneToOne = std::fabs(std::fabs(t.a * c.size.width) - c.source.size.width) < 1e-3f &&
                                  std::fabs(std::fabs(t.d * c.size.height) - c.source.size.height) < 1e-3f;
            q.filter = unturned && oneToOne ? GL_NEAREST : GL_LINEAR;
        }
        const float a = c.color.a / 255.0f;
        const float rgba[4] = {c.color.r / 255.0f * a, c.color.g / 255.0f * a, c.color.b / 255.0f * a, a};
        for (int i = 0; i < 4; ++i) {
            const float x = t.a * xs[i] + t.c * ys[i] + t.tx, y = t.b * xs[i] + t.d * ys[i] + t.ty;
            GLfloat* v = q.vertices[i];
            // Maps 0 to width onto -1 to 1: at width 768, x = 384 lands on 0 and x = 768 on 1.
            v[0] = x / float(width) * 2 - 1;
            v[1] = y / float(height) * 2 - 1;
            v[2] = us[i];
            v[3] = vs[i];
            std::copy(rgba, rgba + 4, v + 4);
        }
        q.source = factor(c.blend.src, true);
        q.destination = factor(c.blend.dst, false);
        quads_.push_back(q);
    }
    return true;
}

void PlainQuads::draw() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor box, so a test left on by an earlier frame would leave part of the
    // surface uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    for (GLuint attribute : {0u, 1u, 2u}) glEnableVertexAttribArray(attribute);
    // Remembers what this call has set, to skip repeated GL calls. No real program or texture is
    // named 0, so the first use of each is always bound.
    GLuint program = 0, texture = 0;
    GLenum source = 0, destination = 0;
    bool scissor = false;
    for (const Quad& q : quads_) {
        const GLuint wanted = q.texture ? pictures_ : solids_;
        if (wanted != program) glUseProgram(program = wanted);
        if (q.texture && q.texture != texture) glBindTexture(GL_TEXTURE_2D, texture = q.texture);
        if (q.texture) {
            // The filter belongs to the texture object, so the record is kept across calls, per GL
            // name. A new entry starts at 0, which matches neither filter, so the first draw sets
            // both parameters.
            GLint& filter = filters_[q.texture];
            if (filter != q.filter) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, q.filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, q.filter);
                filter = q.filter;
            }
        }
        if (q.source != source || q.destination != destination)
            glBlendFunc(source = q.source, destination = q.destination);
        if (q.scissor != scissor) (scissor = q.scissor) ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        if (q.scissor) glScissor(q.box[0], q.box[1], q.box[2], q.box[3]);
        // Each vertex is eight floats, a stride of 32 bytes, with position at 0, texture
        // coordinates at 2 and colour at 4. The addresses point into quads_, which must stay
        // unchanged until glDrawArrays has read them.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof q.vertices[0], &q.vertices[0][0]);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof q.vertices[0], &q.vertices[0][2]);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof q.vertices[0], &q.vertices[0][4]);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    for (GLuint attribute : {0u, 1u, 2u}) glDisableVertexAttribArray(attribute);
}
