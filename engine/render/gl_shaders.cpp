// GLSL sources. World space is the engine's left-handed space; the view matrix turns it into GL's eye space.
#include "engine/render/gl_shaders.hpp"

#include <string>

namespace rr::shaders {

namespace {
// Separable stages match their varyings by location; the same text builds a linked program without.
std::string meshPreamble(bool separable) {
  return separable ? "#version 330 core\n#extension GL_ARB_separate_shader_objects : require\n"
                     "#define VARYING(n) layout(location = n)\n"
                   : "#version 330 core\n#define VARYING(n)\n";
}
}  // namespace

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform mat4 uShadowMatrix;
VARYING(0) out vec3 vWorld;
VARYING(1) out vec3 vNormal;
VARYING(2) out vec2 vUv;
VARYING(3) out vec4 vColor;
VARYING(4) out vec4 vShadow;
out gl_PerVertex {
  vec4 gl_Position;
};
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

// The software rasteriser runs both sides of every branch, so the mesh program is built per variant
// with only the work that variant needs: MESH_LIT, MESH_TEXTURED, MESH_SPECULAR, MESH_CUTOUT (0 or 1)
// and MESH_SHADOW_TAPS (0, 1 or 4; each tap filters 2x2 texels). A cut-out discards, which also stops
// the early depth test, so only cut-out materials pay for it.
const char* const kMeshFragment = R"(
VARYING(0) in vec3 vWorld;
VARYING(1) in vec3 vNormal;
VARYING(2) in vec2 vUv;
VARYING(3) in vec4 vColor;
VARYING(4) in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform vec3 uCameraPosition;
uniform float uAlphaCutoff;
uniform int uPremultiply;
out vec4 fragColor;
float lightVisibility() {
#if MESH_SHADOW_TAPS == 0
  return 1.0;
#else
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if MESH_SHADOW_TAPS == 1
  float sum = texture(uShadowMap, p);
#else
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * texel, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * texel, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * texel, p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * texel, p.z));
  sum *= 0.25;
#endif
  return 0.35 + 0.65 * sum;
#endif
}
void main() {
#if MESH_TEXTURED
  vec4 base = uColor * vColor * texture(uTexture, vUv);
#else
  vec4 base = uColor * vColor;
#endif
#if MESH_CUTOUT
  if (base.a < uAlphaCutoff) discard;
#endif
  float weight = uPremultiply == 1 ? base.a : 1.0;
#if !MESH_LIT
  fragColor = vec4(base.rgb * weight + uEmission, base.a);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toLight = normalize(-uLightDirection);
  float diffuse = max(dot(n, toLight), 0.0);
  float visible = diffuse > 0.0 ? lightVisibility() : 1.0;
  vec3 lit = base.rgb * weight * (uAmbient + uLightColor * diffuse * visible);
#if MESH_SPECULAR
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 halfway = normalize(toLight + toEye);
  float specular = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, uSmoothness)) * uSmoothness * 0.6;
  lit += uLightColor * specular * visible;
#endif
  fragColor = vec4(lit + uEmission, base.a);
#endif
}
)";

std::string meshVertex(bool separable) { return meshPreamble(separable) + kMeshVertex; }

std::string meshFragment(const MeshVariant& v, bool separable) {
  return meshPreamble(separable) + "#define MESH_LIT " + std::to_string(v.lit ? 1 : 0) +
         "\n#define MESH_TEXTURED " + std::to_string(v.textured ? 1 : 0) + "\n#define MESH_SPECULAR " +
         std::to_string(v.specular ? 1 : 0) + "\n#define MESH_CUTOUT " + std::to_string(v.cutout ? 1 : 0) +
         "\n#define MESH_SHADOW_TAPS " + std::to_string(v.shadowTaps) + "\n" + kMeshFragment;
}

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uLightMatrix;
uniform mat4 uModel;
uniform vec4 uUvTransform;
out vec2 vUv;
out float vAlpha;
void main() {
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vAlpha = aColor.a;
  gl_Position = uLightMatrix * uModel * vec4(aPosition, 1.0);
}
)";

// Empty because the pass needs only depth, which the rasteriser writes without a colour output.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Cut-out parts cast no shadow. A program of its own: a discard stops the early depth test, which
// solid casters keep.
const char* const kDepthCutoutFragment = R"(#version 330 core
in vec2 vUv;
in float vAlpha;
uniform float uAlphaCutoff;
uniform float uAlpha;
uniform sampler2D uTexture;
void main() {
  if (uAlpha * vAlpha * texture(uTexture, vUv).a < uAlphaCutoff) discard;
}
)";

// The view ray of each corner is found once per vertex: near and far points are affine in the
// screen position for perspective and orthographic cameras alike, so their difference interpolates
// exactly and the pixels only normalise it.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uExponent;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
#if SKY_TEXTURED
  vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
  fragColor = vec4(texture(uTexture, uv).rgb * uTint.rgb, 1.0);
#else
  // Only one of the two blends is above zero: one power serves both.
  float blend = pow(abs(d.y), uExponent);
  vec3 toward = d.y >= 0.0 ? uTop.rgb : uBottom.rgb;
  fragColor = vec4(mix(uHorizon.rgb, toward, blend), 1.0);
#endif
}
)";

std::string skyFragment(bool textured) {
  return std::string("#version 330 core\n#define SKY_TEXTURED ") + (textured ? "1" : "0") + "\n" +
         kSkyFragment;
}

// There is no model matrix, so vertices must arrive in world space.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = vColor * uTint * texture(uTexture, vUv); }
)";

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform vec2 uScreen;
uniform int uTopDown;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
  vec2 p = aPosition / uScreen * 2.0 - 1.0;
  if (uTopDown != 0) p.y = -p.y;
  vUv = aUv;
  vColor = aColor;
  vSlot = int(aSlot + 0.5);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Sampler arrays may only be indexed by constants in GLSL 3.30, hence a chain of branches; each
// branch costs the software rasteriser a lookup, so there is one program per slot count.
std::string uiFragment(int slots) {
  std::string src = "#version 330 core\nin vec2 vUv;\nin vec4 vColor;\nflat in int vSlot;\n";
  if (slots == 0) return src + "out vec4 fragColor;\nvoid main() { fragColor = vColor; }\n";
  src += "uniform sampler2D uTextures[" + std::to_string(slots) + "];\nout vec4 fragColor;\nvoid main() {\n";
  src += "  vec4 t;\n";
  for (int i = 0; i < slots; ++i) {
    std::string lookup = "t = textureLod(uTextures[" + std::to_string(i) + "], vUv, 0.0);\n";
    if (slots == 1)
      src += "  " + lookup;
    else if (i == 0)
      src += "  if (vSlot == 0) " + lookup;
    else if (i + 1 < slots)
      src += "  else if (vSlot == " + std::to_string(i) + ") " + lookup;
    else
      src += "  else " + lookup;
  }
  src += "  fragColor = vColor * t;\n}\n";
  return src;
}

}  // namespace rr::shaders
