// A linked OpenGL shader program with cached uniform locations, or a fragment stage drawn through a
// program pipeline with a vertex stage that several such programs share.
#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/math.hpp"

namespace rr {

class GlProgram {
 public:
  // Compiles and links; throws std::runtime_error with the driver's log, naming `name`.
  GlProgram(const char* vertexSource, const char* fragmentSource, std::string name);
  // A separable program of one stage (GL_VERTEX_SHADER or GL_FRAGMENT_SHADER); throws as above.
  GlProgram(GLenum stage, const char* source, std::string name);
  // A separable fragment stage drawn with `vertex` (a separable vertex stage that outlives this):
  // the software rasteriser then builds that vertex stage once for every program sharing it.
  GlProgram(const GlProgram& vertex, const char* fragmentSource, std::string name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Whether the driver takes separable stages (OpenGL 4.1 or ARB_separate_shader_objects).
  static bool separableStages();

  void use() const;
  bool samplersBound = false;  // texture units handed to sampler uniforms once
  GLint location(const char* uniform) { return slot(uniform).location; }
  void set(const char* u, int v);
  void set(const char* u, float v);
  void set(const char* u, const Vector2& v);
  void set(const char* u, const Vector3& v);
  void set(const char* u, const Vector4& v);
  void set(const char* u, const Color& c) { set(u, Vector4{c.r, c.g, c.b, c.a}); }
  void set(const char* u, const Matrix4& m);
  void set(const char* u, const glm::mat3& m);

 private:
  // Where a uniform lives: this program, or the shared vertex stage of a pipeline.
  struct Slot {
    GLuint program = 0;
    GLint location = -1;
  };
  Slot slot(const char* uniform);

  GLuint id_ = 0;
  GLuint pipeline_ = 0;
  const GlProgram* vertex_ = nullptr;
  std::string name_;
  std::unordered_map<std::string, Slot> slots_;
};

}  // namespace rr
