/*
 * Compiles the two stages, links them and returns the program, or throws with the driver's log.
 * Each GL object is held by an owner from the moment it is created, so a throw at any stage
 * releases what was made before it.
 */
#include "engine/platform/gles/ShaderProgram.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// The two getters are passed in because GL has separate calls for shaders and programs; object
// must be of the kind they expect.
template <class GetLength, class GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero, which is trimmed below along with trailing
    // newlines.
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) getLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

// The shader object only lives until the program is linked.
struct Shader {
    GLuint name;
    // Deleting name 0 does nothing. A shader still attached to a program is only marked, and goes
    // when that program does.
    ~Shader() { glDeleteShader(name); }
};

GLuint Compile(const char* program, GLenum stage, const char* source) {
    Shader shader{glCreateShader(stage)};
    glShaderSource(shader.name, 1, &source, nullptr);
    glCompileShader(shader.name);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.name, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        throw std::runtime_error(
            std::string("shader program \"") + program + "\": the " +
            (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + InfoLog(shader.name, glGetShaderiv, glGetShaderInfoLog));
    }
    // Leaves 0 behind so the destructor here deletes nothing, and the caller becomes the owner. On
    // the throw above, the destructor still frees the shader.
    return std::exchange(shader.name, 0);
}

}  // namespace

GlProgram BuildProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    Shader vertex{Compile(name, GL_VERTEX_SHADER, vertexSource)};
    Shader fragment{Compile(name, GL_FRAGMENT_SHADER, fragmentSource)};
    GlProgram program(glCreateProgram());
    glAttachShader(program.Get(), vertex.name);
    glAttachShader(program.Get(), fragment.name);
    glLinkProgram(program.Get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        throw std::runtime_error(std::string("shader program \"") + name + "\" does not link: " +
                                 InfoLog(program.Get(), glGetProgramiv, glGetProgramInfoLog));
    }
    return program;
}

}  // namespace engine
