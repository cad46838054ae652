/*
 * Compiles one fragment shader per kind of draw from a single source text and links each with a
 * shared vertex shader, so that a draw just picks a finished program. build() puts the kind's
 * #defines in front of the source, sends it through the helpers here, then sets the sampler units
 * and records the uniform locations. A failure in compiling or linking is logged with GL's own
 * text and undoes the whole build, which leaves ready() false. build() and destroy() make GL calls
 * and need the context current; forget() makes none.
 */
#include "engine/render/gles/GlProgram.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Positions arrive in clip space with w at 1, so the varyings are interpolated linearly across the
// polygon. The edge distances in a_extra depend on that: set at the corners, they are still true
// distances at each pixel between.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texture;
attribute vec4 a_colour;
attribute vec4 a_extra;
varying vec2 v_texture;
varying vec4 v_colour;
varying vec4 v_extra;
void main() {
    v_texture = a_texture;
    v_colour = a_colour;
    v_extra = a_extra;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Prefixed with the kind's #defines and, when forced, BRIMBLE_MEDIUMP.
const char* const kFragment = R"(
#if defined(BRIMBLE_FETCH)
#extension GL_EXT_shader_framebuffer_fetch : require
#endif
#if defined(GL_FRAGMENT_PRECISION_HIGH) && !defined(BRIMBLE_MEDIUMP)
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_picture;
uniform vec2 u_texelSize;
uniform sampler2D u_destination;
uniform vec2 u_destinationOrigin;
uniform vec2 u_destinationScale;
varying vec2 v_texture;
varying vec4 v_colour;
varying vec4 v_extra;
void main() {
#if defined(KIND_SOLID)
    gl_FragColor = v_colour;
#elif defined(KIND_PICTURE)
    gl_FragColor = texture2D(u_picture, v_texture) * v_colour;
#elif defined(KIND_PICTURE_IN_VIEW)
    // v_extra: the distances in texels to the view's left, top, right and bottom edges,
    // small where they matter, so mediump keeps them; the coordinate itself goes to the
    // sampler as it came, moved inside the view only within half a texel of an edge.
    vec2 inside = clamp(v_extra.xy + 0.5, 0.0, 1.0) * clamp(v_extra.zw + 0.5, 0.0, 1.0);
    vec2 inwards = max(0.5 - v_extra.xy, 0.0) - max(0.5 - v_extra.zw, 0.0);
    gl_FragColor = texture2D(u_picture, v_texture + inwards * u_texelSize) * (v_colour * (inside.x * inside.y));
#else
    vec4 covered = clamp(v_extra + 0.5, 0.0, 1.0);
    float coverage = covered.x * covered.y * covered.z * covered.w;
#if defined(KIND_SOLID_EDGE)
    gl_FragColor = v_colour * coverage;
#elif defined(KIND_PICTURE_EDGE)
    gl_FragColor = texture2D(u_picture, v_texture) * (v_colour * coverage);
#else
#if defined(SOURCE_PICTURE)
    vec4 s = texture2D(u_picture, v_texture) * v_colour;
#else
    vec4 s = v_colour;
#endif
#if defined(BRIMBLE_FETCH)
    vec4 d = gl_LastFragData[0];
#else
    vec4 d = texture2D(u_destination, (gl_FragCoord.xy - u_destinationOrigin) * u_destinationScale);
#endif
#if defined(OP_IN)
    vec4 r = s * d.a;
#elif defined(OP_IN_REVERSE)
    vec4 r = d * s.a;
#else
    vec4 r = s * (1.0 - d.a);
#endif
    gl_FragColor = mix(d, r, coverage);
#endif
#endif
}
)";

// Indexed by GlProgram::Kind, so the order here must follow the enum's. The shader text does not
// test KIND_DESTINATION or OP_OUT: a destination kind is what remains when no other KIND matches,
// and Out is what remains without OP_IN or OP_IN_REVERSE.
const char* const kKindDefines[GlProgram::kKinds] = {
    "#define KIND_SOLID\n",
    "#define KIND_PICTURE\n",
    "#define KIND_PICTURE_IN_VIEW\n",
    "#define KIND_SOLID_EDGE\n",
    "#define KIND_PICTURE_EDGE\n",
    "#define KIND_DESTINATION\n#define OP_IN\n",
    "#define KIND_DESTINATION\n#define OP_IN_REVERSE\n",
    "#define KIND_DESTINATION\n#define OP_OUT\n",
    "#define KIND_DESTINATION\n#define OP_IN\n#define SOURCE_PICTURE\n",
    "#define KIND_DESTINATION\n#define OP_IN_REVERSE\n#define SOURCE_PICTURE\n",
    "#define KIND_DESTINATION\n#define OP_OUT\n#define SOURCE_PICTURE\n",
};

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating zero, so 1 means an empty log.
    if (length <= 1) return std::string();
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    if (shader == 0) return 0;
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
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

GLuint link(GLuint vertex, GLuint fragment) {
    GLuint program = glCreateProgram();
    if (program == 0) return 0;
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations bound by name take effect at the next link, so these calls have to come before
    // glLinkProgram. With them fixed, one set of vertex pointers serves whichever program is in
    // use.
    glBindAttribLocation(program, GlProgram::kPosition, "a_position");
    glBindAttribLocation(program, GlProgram::kTexture, "a_texture");
    glBindAttribLocation(program, GlProgram::kColour, "a_colour");
    glBindAttribLocation(program, GlProgram::kExtra, "a_extra");
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the program is deleted, as its text goes with it.
        logLine("GL renderer: a shader program does not link: " + infoLog(program, true));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

bool GlProgram::build(bool mediumPrecision, bool framebufferFetch) {
    // Building again starts from nothing: programs of an earlier build are deleted first, so their
    // names are not overwritten and lost.
    destroy();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    if (!vertex) return false;
    bool ok = true;
    for (int kind = 0; kind < kKinds && ok; ++kind) {
        // A kind that does not read the destination is built without the fetch define, so it does
        // not ask for the extension.
        const bool fetches = framebufferFetch && readsDestination(Kind(kind));
        // The defines stand ahead of the source because its first lines already test them, for the
        // extension and for the precision.
        const std::string source = std::string(kKindDefines[kind]) +
                                   (mediumPrecision ? "#define BRIMBLE_MEDIUMP\n" : "") +
                                   (fetches ? "#define BRIMBLE_FETCH\n" : "") + kFragment;
        const GLuint fragment = compile(GL_FRAGMENT_SHADER, source);
        const GLuint program = fragment ? link(vertex, fragment) : 0;
        // The program keeps what it needs; the shader goes with it.
        if (fragment) glDeleteShader(fragment);
        ok = program != 0;
        // Stored even when it is 0: the loop then ends, and destroy() skips the zeros while
        // deleting the programs made so far.
        programs_[kind] = program;
    }
    glDeleteShader(vertex);
    if (!ok) {
        destroy();
        return false;
    }
    for (int kind = 0; kind < kKinds; ++kind) {
        const GLuint program = programs_[kind];
        glUseProgram(program);
        const GLint picture = glGetUniformLocation(program, "u_picture");
        // A uniform the kind does not use has location -1. Sampler values stay with the program,
        // so the units are set once here: 0 for the picture, 1 for the destination copy.
        if (picture >= 0) glUniform1i(picture, 0);
        const GLint destination = glGetUniformLocation(program, "u_destination");
        if (destination >= 0) glUniform1i(destination, 1);
        destinationOrigin_[kind] = glGetUniformLocation(program, "u_destinationOrigin");
        destinationScale_[kind] = glGetUniformLocation(program, "u_destinationScale");
    }
    texelSize_ = glGetUniformLocation(programs_[PictureInView], "u_texelSize");
    fetch_ = framebufferFetch;
    return true;
}

void GlProgram::forget() {
    for (GLuint& program : programs_) program = 0;
    texelSize_ = -1;
    fetch_ = false;
}

void GlProgram::destroy() {
    for (GLuint& program : programs_)
        if (program != 0) glDeleteProgram(program);
    forget();
}

}  // namespace engine
