// A linked OpenGL shader program with cached uniform locations.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/math/math.hpp"

namespace rr {

class GlProgram {
 public:
  // Compiles and links; throws std::runtime_error with the driver's log, naming `name`.
  GlProgram(const char* vertexSource, const char* fragmentSource, std::string name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(id_); }
  bool samplersBound = false;  // texture units handed to sampler uniforms once
  GLint location(const char* uniform);
  void set(const char* u, int v) { glUniform1i(location(u), v); }
  void set(const char* u, float v) { glUniform1f(location(u), v); }
  void set(const char* u, const Vector2& v) { glUniform2f(location(u), v.x, v.y); }
  void set(const char* u, const Vector3& v) { glUniform3f(location(u), v.x, v.y, v.z); }
  void set(const char* u, const Vector4& v) { glUniform4f(location(u), v.x, v.y, v.z, v.w); }
  void set(const char* u, const Color& c) { glUniform4f(location(u), c.r, c.g, c.b, c.a); }
  void set(const char* u, const Matrix4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, &m[0][0]); }
  void set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(location(u), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint id_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace rr
