// Shader programs.
#include "engine/render/gl_program.hpp"

#include <stdexcept>

#include "engine/log/format.hpp"

namespace rr {
namespace {

// Builds a GL program from vertex and fragment source and looks up its uniforms by name, keeping
// the answers. Either compile step or the link step throws with the driver's log after deleting
// the object that failed. The setters write to whichever program is current, so use() has to come
// before them.
GLuint compile(GLenum type, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    glDeleteShader(shader);
    throw std::runtime_error(format("shader '{}' ({}) does not compile: {}", name,
                                    type == GL_VERTEX_SHADER ? "vertex" : "fragment", info));
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, std::string name)
    : name_(std::move(name)) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name_);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
  } catch (...) {
    // A constructor that throws never reaches the destructor, so the finished vertex shader is
    // deleted here.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Still attached, the shaders are only marked for deletion and disappear together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(id_, sizeof info, nullptr, info);
    glDeleteProgram(id_);
    throw std::runtime_error(format("shader '{}' does not link: {}", name_, info));
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GLint GlProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, uniform);
  // An unknown name gives -1, which is cached too; GL ignores writes to location -1.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace rr
