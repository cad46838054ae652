/*
 * Builds the renderer's shader program from the two sources held here and looks up where its
 * inputs are. build() compiles both stages, links them and records the program's name only once
 * linking has succeeded, so ready() does not report a half-built program. Failures are logged with
 * GL's own message, and what was created up to then is deleted.
 */
#include "engine/render/GlProgram.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Maps target pixels to GL's -1 to 1 range: in a target 200 wide, x = 50 becomes 50 / 200 * 2 - 1
// = -0.5. Row 0 becomes -1, the bottom, and is flipped to 1 when u_rowsDown is set. v_pixel keeps
// the unflipped position, so the fragment stage counts rows the same way for both kinds of target.
const char* const kVertex = R"(
attribute vec2 a_pixel;
uniform vec2 u_targetSize;
uniform float u_rowsDown;
varying vec2 v_pixel;
void main() {
    v_pixel = a_pixel;
    vec2 ndc = a_pixel / u_targetSize * 2.0 - 1.0;
    // The screen's rows run down from its top; a texture's rows are stored from row 0 up.
    if (u_rowsDown > 0.5) ndc.y = -ndc.y;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Bilinear weights are cut to 1/128 steps: t = 2.75 gives q = 2.25, texel 2 and weight 32/128. The
// added 0.001 stops a product just under a whole step from losing it. Coverage tests 17 x 15 = 255
// points, so each counts as one 8-bit level; `turn` lets the corners run either way round.
// u_blendInShader is negative when GL blends, and otherwise must match shaderOperator's numbers; 0
// matches no branch and leaves r clear. The final mix keeps the destination where the quad does
// not cover the pixel.
const char* const kFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform int u_mode;
uniform sampler2D u_picture;
uniform vec2 u_pictureSize;
uniform vec4 u_view;
uniform vec3 u_toTexelX;
uniform vec3 u_toTexelY;
uniform int u_bilinear;
uniform vec4 u_colour;
uniform int u_coverage;
uniform vec2 u_corners[4];
uniform int u_blendInShader;
uniform sampler2D u_destination;
uniform vec2 u_destinationOrigin;
uniform vec2 u_destinationSize;
varying vec2 v_pixel;

vec4 texel(vec2 t) {
    if (t.x < 0.0 || t.y < 0.0 || t.x >= u_view.z || t.y >= u_view.w) return vec4(0.0);
    return texture2D(u_picture, (u_view.xy + t + 0.5) / u_pictureSize);
}

vec4 picture() {
    vec3 p = vec3(v_pixel, 1.0);
    vec2 t = vec2(dot(u_toTexelX, p), dot(u_toTexelY, p));
    vec4 c;
    if (u_bilinear == 0) {
        c = texel(floor(t));
    } else {
        vec2 q = t - 0.5;
        vec2 i = floor(q);
        vec2 w = floor((q - i) * 128.0 + 0.001) / 128.0;
        c = mix(mix(texel(i), texel(i + vec2(1.0, 0.0)), w.x),
                mix(texel(i + vec2(0.0, 1.0)), texel(i + vec2(1.0, 1.0)), w.x), w.y);
    }
    return vec4(c.rgb * u_colour.rgb, c.a) * u_colour.a;
}

float side(vec2 a, vec2 b, vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

float coverage() {
    vec2 corner = v_pixel - 0.5;
    float turn = side(u_corners[0], u_corners[1], u_corners[2]) < 0.0 ? -1.0 : 1.0;
    float inside = 0.0;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 17; ++column) {
            vec2 s = corner + vec2((float(column) + 0.5) / 17.0, (float(row) + 0.5) / 15.0);
            if (side(u_corners[0], u_corners[1], s) * turn >= 0.0 && side(u_corners[1], u_corners[2], s) * turn >= 0.0 &&
                side(u_corners[2], u_corners[3], s) * turn >= 0.0 && side(u_corners[3], u_corners[0], s) * turn >= 0.0)
                inside += 1.0;
        }
    }
    return inside / 255.0;
}

void main() {
    vec4 s = u_mode == 0 ? picture() : u_colour;
    float covered = u_coverage == 1 ? coverage() : 1.0;
    if (u_blendInShader < 0) {
        gl_FragColor = s * covered;
        return;
    }
    vec4 d = texture2D(u_destination, (gl_FragCoord.xy - u_destinationOrigin) / u_destinationSize);
    vec4 r = vec4(0.0);
    if (u_blendInShader == 1) r = s;
    else if (u_blendInShader == 2) r = s * d.a;
    else if (u_blendInShader == 3) r = d * s.a;
    else if (u_blendInShader == 4) r = s * (1.0 - d.a);
    gl_FragColor = mix(d, r, covered);
}
)";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length includes the closing zero, so 1 means an empty log.
    if (length <= 1) return std::string();
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, with nothing left to delete; on success the caller owns the shader.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    if (shader == 0) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logLine("GL renderer: a shader does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlProgram::build() {
    // Deletes the earlier program, which needs its context to be current. After a lost context
    // forget() has to come first, or the old name could hit an object of the new one.
    destroy();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    // The fragment stage is not tried without a vertex stage, so a zero fragment covers both
    // failures and only the vertex shader may need deleting.
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragment) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    if (program != 0) {
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            logLine("GL renderer: the shader program does not link: " + infoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The program keeps what it needs; the shaders go with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (program == 0) return false;
    program_ = program;

    Inputs& in = inputs_;
    // An input the linker removed has location -1, which GL's uniform calls ignore. Locations
    // belong to this one link and are looked up again after each build.
    in.pixel = glGetAttribLocation(program, "a_pixel");
    auto uniform = [program](const char* name) { return glGetUniformLocation(program, name); };
    in.targetSize = uniform("u_targetSize");
    in.rowsDown = uniform("u_rowsDown");
    in.mode = uniform("u_mode");
    in.picture = uniform("u_picture");
    in.pictureSize = uniform("u_pictureSize");
    in.view = uniform("u_view");
    in.toTexelX = uniform("u_toTexelX");
    in.toTexelY = uniform("u_toTexelY");
    in.bilinear = uniform("u_bilinear");
    in.colour = uniform("u_colour");
    in.coverage = uniform("u_coverage");
    in.corners = uniform("u_corners");
    in.blendInShader = uniform("u_blendInShader");
    in.destination = uniform("u_destination");
    in.destinationOrigin = uniform("u_destinationOrigin");
    in.destinationSize = uniform("u_destinationSize");
    return true;
}

void GlProgram::destroy() {
    if (program_ != 0) glDeleteProgram(program_);
    program_ = 0;
}

}  // namespace engine
