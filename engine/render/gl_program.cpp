// Shader programs.
#include "engine/render/gl_program.hpp"

#include <stdexcept>

#include "engine/log/format.hpp"

namespace rr {
namespace {

// Builds shader programs from source and sets their uniforms. A program either links both stages
// itself or holds one separable stage; a separable fragment stage can be joined with a shared
// vertex stage in a pipeline. Build errors throw with the driver's log, after the GL objects made
// so far are deleted. Uniform setters go through slot(), which caches where each name lives. A
// program without a pipeline must be made current with use() before its uniforms are set.
// Everything here needs a current GL context.
GLuint compile(GLenum type, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer driver log is cut off to fit; GL terminates the text within the given size.
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    glDeleteShader(shader);
    throw std::runtime_error(format("shader '{}' ({}) does not compile: {}", name,
                                    type == GL_VERTEX_SHADER ? "vertex" : "fragment", info));
  }
  return shader;
}

}  // namespace

// A constructor that throws does not run the destructor, so each failure path frees its own GL
// objects.
GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, std::string name)
    : name_(std::move(name)) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name_);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // The shaders are still attached, so this only marks them; they go when the program is deleted.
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

GlProgram::GlProgram(GLenum stage, const char* source, std::string name) : name_(std::move(name)) {
  id_ = glCreateShaderProgramv(stage, 1, &source);
  GLint ok = 0;
  // An id of 0 means no program was created; ok then stays 0 and the error path runs with an empty
  // log.
  if (id_) glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    if (id_) glGetProgramInfoLog(id_, sizeof info, nullptr, info);
    glDeleteProgram(id_);
    throw std::runtime_error(format("shader '{}' ({}, separable) does not build: {}", name_,
                                    stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info));
  }
}

// Delegates building the fragment stage, then joins it with the vertex program. The pipeline and
// vertex_ refer to that program without owning it.
GlProgram::GlProgram(const GlProgram& vertex, const char* fragmentSource, std::string name)
    : GlProgram(GL_FRAGMENT_SHADER, fragmentSource, std::move(name)) {
  vertex_ = &vertex;
  glGenProgramPipelines(1, &pipeline_);
  glUseProgramStages(pipeline_, GL_VERTEX_SHADER_BIT, vertex.id_);
  glUseProgramStages(pipeline_, GL_FRAGMENT_SHADER_BIT, id_);
}

// The shared vertex program is not deleted here, as other pipelines may use it.
GlProgram::~GlProgram() {
  if (pipeline_) glDeleteProgramPipelines(1, &pipeline_);
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::separableStages() {
  return epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_separate_shader_objects");
}

void GlProgram::use() const {
  if (!pipeline_) {
    // A pipeline left bound needs no unbinding, because a current program takes precedence over
    // it.
    glUseProgram(id_);
    return;
  }
  // A current program would take precedence over the pipeline.
  glUseProgram(0);
  glBindProgramPipeline(pipeline_);
}

// Looks the name up once and caches the answer, including location -1 for an unknown name. GL
// ignores values set at -1, so setting a uniform the shader lacks has no effect.
GlProgram::Slot GlProgram::slot(const char* uniform) {
  auto it = slots_.find(uniform);
  if (it != slots_.end()) return it->second;
  Slot s{id_, glGetUniformLocation(id_, uniform)};
  // Names missing from the fragment stage are sought in the vertex stage. A value set there is
  // stored in the shared program, so the other pipelines using it see it too.
  if (s.location < 0 && vertex_) s = {vertex_->id_, glGetUniformLocation(vertex_->id_, uniform)};
  slots_.emplace(uniform, s);
  return s;
}

// Pipelines set their stages' uniforms by program; a linked program is the current one when set.
void GlProgram::set(const char* u, int v) {
  Slot s = slot(u);
  pipeline_ ? glProgramUniform1i(s.program, s.location, v) : glUniform1i(s.location, v);
}
void GlProgram::set(const char* u, float v) {
  Slot s = slot(u);
  pipeline_ ? glProgramUniform1f(s.program, s.location, v) : glUniform1f(s.location, v);
}
void GlProgram::set(const char* u, const Vector2& v) {
  Slot s = slot(u);
  pipeline_ ? glProgramUniform2f(s.program, s.location, v.x, v.y) : glUniform2f(s.location, v.x, v.y);
}
void GlProgram::set(const char* u, const Vector3& v) {
  Slot s = slot(u);
  pipeline_ ? glProgramUniform3f(s.program, s.location, v.x, v.y, v.z)
            : glUniform3f(s.location, v.x, v.y, v.z);
}
void GlProgram::set(const char* u, const Vector4& v) {
  Slot s = slot(u);
  pipeline_ ? glProgramUniform4f(s.program, s.location, v.x, v.y, v.z, v.w)
            : glUniform4f(s.location, v.x, v.y, v.z, v.w);
}
void GlProgram::set(const char* u, const Matrix4& m) {
  Slot s = slot(u);
  // GL_FALSE means no transposing: glm stores columns first, as GL expects, and &m[0][0] points at
  // 16 consecutive floats.
  pipeline_ ? glProgramUniformMatrix4fv(s.program, s.location, 1, GL_FALSE, &m[0][0])
            : glUniformMatrix4fv(s.location, 1, GL_FALSE, &m[0][0]);
}
void GlProgram::set(const char* u, const glm::mat3& m) {
  Slot s = slot(u);
  pipeline_ ? glProgramUniformMatrix3fv(s.program, s.location, 1, GL_FALSE, &m[0][0])
            : glUniformMatrix3fv(s.location, 1, GL_FALSE, &m[0][0]);
}

}  // namespace rr
