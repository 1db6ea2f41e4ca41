// The OpenGL renderer.
#include "engine/render/gl_renderer.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/debug_gui.hpp"
#include "engine/render/gl_shaders.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/ui_shader_source.hpp"
#include "engine/ui/ui_material.hpp"

namespace rr {
namespace {

// Draws a world's cameras, particles, sky and UI with OpenGL, keeping GPU copies of meshes and
// pictures. render() drives a frame: one queued warm-up draw, then the enabled cameras by depth,
// an optional stretch of the scene to window size, the overlay UI and the debug GUI.
// renderCamera() gathers draw items, fills the shadow map, then draws opaque items, sky, blended
// items and particles. Cached copies are checked against the source's version or revision and a
// weak owner. GL state is shared by all passes, so most of them restore what they change, and the
// context must be current on the calling thread.
constexpr int kMeshStride = 12;  // floats: position 3, normal 3, uv 2, colour 4
constexpr int kUiStride = 9;     // floats: position 2, uv 2, colour 4, texture slot 1
// Position 3, uv 2, colour 4. The sum happens to equal kUiStride, but the layouts differ, so
// buffers of the two kinds cannot be exchanged.
constexpr int kParticleStride = 9;
// A page is 2048 x 2048 RGBA8 pixels, 16 MiB of texture memory, so the four pages allowed below
// can take 64 MiB.
constexpr int kUiPageSize = 2048;
constexpr int kUiAtlasMaxSide = 256;  // larger pictures keep their own texture
constexpr int kUiAtlasPages = 4;
constexpr int kUiPad = 2;  // edge pixels repeated around each picture, so filtering never reads a neighbour
// In a 1600 x 900 window (1,440,000 pixels) the limit is 90,000 pixels, so a 300 x 300 picture is
// just large enough to be drawn alone.
constexpr float kUiAloneShare = 1.0f / 16;  // of the screen: a UI command this large is drawn alone
// render() raises frames_ before it tries a warm-up. If prepareShaders() is called with frames_ at
// 10, the frames numbered 11 and 12 run none, and frame 13 runs the first one before it draws.
constexpr long long kWarmUpDelay = 3;       // frames

// One mip level down: each texel the mean of the 2x2 above it (the last row or column repeated where a
// side is odd), sides halved and rounded down as GL sizes them.
std::vector<std::uint8_t> halved(const std::vector<std::uint8_t>& rgba, int w, int h, int& nw, int& nh) {
  // A side stops at 1 while the other goes on shrinking: 8x2 becomes 4x1, then 2x1, then 1x1.
  nw = std::max(1, w / 2);
  nh = std::max(1, h / 2);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * nh * 4);
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x) {
      // The clamp matters for a side of one pixel, where both samples fall on index 0. With w = 5,
      // nw is 2 and the columns read are 0 to 3.
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) { return rgba[(static_cast<std::size_t>(py) * w + px) * 4 + c]; };
        int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
        // Adding 2 before the division rounds to nearest: texels 10, 10, 10 and 13 sum to 43, and
        // 45 / 4 gives 11, where plain division would give 10. Alpha is averaged like the colours,
        // which are not weighted by it.
        out[(static_cast<std::size_t>(y) * nw + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  return out;
}

// The mip levels are made here rather than by glGenerateMipmap: the software rasteriser draws those
// with programs it compiles on first use (tens of milliseconds on a texture's first frame).
GLuint makeTexture(int w, int h, const std::uint8_t* rgbaTopFirst, bool mipmaps) {
  // The caller owns the returned name and must delete it. The new texture stays bound to whichever
  // unit is active, replacing what was bound there.
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows go up bottom first, so that v = 0 is the bottom of the picture.
  std::vector<std::uint8_t> level(static_cast<std::size_t>(w) * h * 4);
  std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(rgbaTopFirst + static_cast<std::size_t>(h - 1 - y) * row, row, level.data() + y * row);
  // Unpack alignment is state of the whole context, so the uploads that pass pixels set it
  // themselves instead of relying on what an earlier upload left.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  int levels = 1;
  // `levels` is both the next level to upload and the number uploaded so far. For 8x2 the loop
  // uploads levels 1 (4x1), 2 (2x1) and 3 (1x1) and ends with levels = 4.
  for (int lw = w, lh = h; mipmaps && (lw > 1 || lh > 1); ++levels) {
    int nw = 0, nh = 0;
    level = halved(level, lw, lh, nw, nh);
    lw = nw;
    lh = nh;
    glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
  // The last uploaded level is declared as the maximum, 3 in the 8x2 case and 0 without mipmaps,
  // so GL treats the texture as complete and does not expect further levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  // Clamping is just the starting value: drawItems() and drawSky() later change the wrapping on
  // the texture object itself, while the UI overrides it with a sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// A picture (rows top first) laid bottom row first into `outW` x `outH` pixels at (`x`, `y`), the texels
// around it copies of its nearest edge pixel, so that filtering at its border never reads other pixels.
std::vector<std::uint8_t> framed(const Texture* texture, int outW, int outH, int x, int y) {
  // Starting from 255 in every channel means that a missing or empty picture comes out as opaque
  // white, which plain-coloured UI multiplies by its vertex colour.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * outH * 4, 255);
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return out;  // white
  const int w = texture->width(), h = texture->height();
  const std::uint8_t* src = texture->image().rgba.data();
  // With a 30 pixel wide picture at x = 2 in a 34 pixel row, `inside` is 30: pixels 0 and 1 repeat
  // the left edge, 2 to 31 hold the picture, 32 and 33 repeat the right edge. The offset x must
  // not exceed outW.
  const int inside = std::clamp(outW - x, 0, w);  // pixels of a row that land in the output
  for (int oy = 0; oy < outH; ++oy) {
    // Flips the rows and repeats the edges in one expression. With h = 30 and y = 2, output rows 0
    // to 2 all read source row 29, the picture's bottom; row 31 reads source row 0, and rows 32
    // and 33 are clamped to it as well.
    const std::uint8_t* from = src + static_cast<std::size_t>(std::clamp(h - 1 - (oy - y), 0, h - 1)) * w * 4;
    std::uint8_t* to = out.data() + static_cast<std::size_t>(oy) * outW * 4;
    for (int ox = 0; ox < std::min(x, outW); ++ox) std::copy_n(from, 4, to + ox * 4);
    std::copy_n(from, static_cast<std::size_t>(inside) * 4, to + static_cast<std::size_t>(x) * 4);
    for (int ox = x + inside; ox < outW; ++ox) std::copy_n(from + (w - 1) * 4, 4, to + ox * 4);
  }
  return out;
}

// 300 gives 512, 256 stays 256, and anything up to 1 gives 1. uiOwnTexture() rounds sizes up with
// this so that UI pictures of odd sizes do not bring non-power-of-two textures into the UI's
// draws.
int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// A vertex array over its own vertex and index buffers, with float attributes of the given sizes.
void makeStreamVao(GLuint& vao, GLuint& vbo, GLuint& ebo, std::initializer_list<int> sizes) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The index buffer binding is stored in the vertex array, the GL_ARRAY_BUFFER binding is not.
  // That is why later uploads bind the vertex buffer by hand but reach the index buffer through
  // the vertex array alone. All three stay bound on return, and callers that fill the buffers at
  // once depend on it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  int stride = 0;
  for (int size : sizes) stride += size;
  GLuint index = 0;
  int offset = 0;
  for (int size : sizes) {
    glEnableVertexAttribArray(index);
    // Attributes take locations 0, 1, 2 and so on in list order, which the vertex shader's inputs
    // must match. Sizes {2, 2, 4, 1} give a stride of 36 bytes and offsets of 0, 8, 16 and 32.
    glVertexAttribPointer(index++, size, GL_FLOAT, GL_FALSE, stride * 4,
                          reinterpret_cast<void*>(offset * 4ull));
    offset += size;
  }
}

// Holds the six clip planes of a view-projection matrix. glm stores columns, so the matrix is
// transposed to make t[i] its row i; adding an axis row to the w row, or subtracting it, gives a
// plane that is non-negative inside. The planes are not normalised, so only the sign of a plane's
// result has meaning, not its size. The depth planes assume GL's clip range of -w to w.
struct Frustum {
  std::array<Vector4, 6> planes;
  explicit Frustum(const Matrix4& m) {
    Matrix4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  }
  bool intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
      // Picks the box corner farthest along the plane's normal: for signs (+, -, +) that is max.x,
      // min.y, max.z. If even that corner is behind the plane, the whole box is. The test can keep
      // a box that lies outside near a frustum corner, but it does not drop a visible one.
      Vector3 positive{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                       p.z >= 0 ? b.max.z : b.min.z};
      if (p.x * positive.x + p.y * positive.y + p.z * positive.z + p.w < 0) return false;
    }
    return true;
  }
};

// One instance made on first use. Its address stays the same, which matters because the draw loops
// compare materials by address to decide whether uniforms must be sent again.
const Material& defaultMaterial() {
  static const Material m(ShaderKind::Lit, "Default-Material");
  return m;
}

// A null component counts as inactive, so callers can pass pointers from the world's lists without
// checking them first.
bool activeAndEnabled(const Component* c) { return c && c->isActiveAndEnabled(); }

// What of a texture the software rasteriser compiles into a program: whether each side is a power
// of two and whether it has mip levels below the first (sides of one pixel have none).
std::uint32_t textureKind(int w, int h) {
  // A power of two has a single bit set, so n & (n - 1) is zero for it. A 300x256 picture gives
  // kind 1, 256x300 gives 2, 256x64 gives 0 and 1x1 gives 4.
  auto npot = [](int n) { return n > 0 && (n & (n - 1)) != 0; };
  return (npot(w) ? 1u : 0u) | (npot(h) ? 2u : 0u) | (w <= 1 && h <= 1 ? 4u : 0u);
}
std::uint32_t textureKind(const Texture* t) {
  // A missing or empty picture counts as 1x1, because textureFor() draws it with the one-pixel
  // white texture.
  return t && t->width() > 0 && t->height() > 0 ? textureKind(t->width(), t->height()) : textureKind(1, 1);
}
constexpr std::uint32_t kMipmappedKind = 0;  // the warm-up texture's, and most pictures'

// Draw-state words for GlRenderer::noteState: blending (0 none, 1 alpha, 2 added, 3 premultiplied), the
// texture's wrapping and kind.
std::uint32_t meshStates(std::uint32_t blend, bool repeat, std::uint32_t kind) {
  // Bits 0 and 1 hold the blending, bit 2 the repeat flag, and the kind starts at bit 3. An
  // alpha-blended, repeating 300x256 picture gives 1 + 4 + 8 = 13.
  return blend | (repeat ? 4u : 0u) | kind << 3;
}
// Additive wins when a material has both flags set. applyBlend() tests them in the same order, and
// the two must agree or the noted state would differ from the real one.
std::uint32_t blendOf(const Material& m) { return m.additive ? 2u : m.premultipliedAlpha ? 3u : 1u; }

}  // namespace

// Builds the fixed programs, the fallback textures and the stream buffers; mesh programs are left
// to meshProgram(), which builds them on demand. The order matters at the end: the closing UI draw
// needs uiPrograms_, white_, uiSampler_ and uiVao_ to exist already.
GlRenderer::GlRenderer(Options options) : options_(options) {
  // Each program of its own would make the software rasteriser build the same vertex stage again on
  // its first draw (about a third of a mesh program's first-draw cost).
  if (options_.sharedVertexStage && GlProgram::separableStages())
    meshVertex_ =
        std::make_unique<GlProgram>(GL_VERTEX_SHADER, shaders::meshVertex(true).c_str(), "mesh vertex");
  depthProgram_ = std::make_unique<GlProgram>(shaders::kDepthVertex, shaders::kDepthFragment, "shadow depth");
  depthCutoutProgram_ = std::make_unique<GlProgram>(shaders::kDepthVertex, shaders::kDepthCutoutFragment,
                                                    "cut-out shadow depth");
  skyProgram_ = std::make_unique<GlProgram>(shaders::kSkyVertex, shaders::skyFragment(false).c_str(), "sky");
  skyTexturedProgram_ =
      std::make_unique<GlProgram>(shaders::kSkyVertex, shaders::skyFragment(true).c_str(), "textured sky");
  particleProgram_ =
      std::make_unique<GlProgram>(shaders::kParticleVertex, shaders::kParticleFragment, "particle");
  // uiPrograms_ runs parallel to kUiSlotVariants, and uiProgram() uses one index for both, so
  // programs must be added in the order of that list.
  for (int slots : shaders::kUiSlotVariants)
    uiPrograms_.push_back(std::make_unique<GlProgram>(shaders::kUiVertex, shaders::uiFragment(slots).c_str(),
                                                      "ui x" + std::to_string(slots)));

  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, whitePixel, false);
  // A soft round dot for particles without a texture.
  constexpr int kDot = 64;
  std::vector<std::uint8_t> dot(kDot * kDot * 4);
  for (int y = 0; y < kDot; ++y)
    for (int x = 0; x < kDot; ++x) {
      // Maps the pixel's centre to -1..1 on both axes, so the dot is symmetric about the middle of
      // the picture, which falls between pixels 31 and 32.
      float dx = (x + 0.5f) / kDot * 2 - 1, dy = (y + 0.5f) / kDot * 2 - 1;
      float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = &dot[static_cast<std::size_t>(y * kDot + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // A smoothstep of the distance falloff: halfway out, a = 0.5 gives 0.25 * 2 = 0.5 and an
      // alpha of 127. It flattens at both ends, so the dot shows neither a peak nor a visible rim,
      // and the quad's corners are fully transparent.
      p[3] = static_cast<std::uint8_t>(a * a * (3 - 2 * a) * 255);
    }
  particleDot_ = makeTexture(kDot, kDot, dot.data(), true);

  // The UI samples level 0 only: one sampler for every picture, whatever its own filters, keeps the
  // number of compiled program states down.
  glGenSamplers(1, &uiSampler_);
  glSamplerParameteri(uiSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(uiSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The sky is drawn without vertex buffers, but a core profile still refuses a draw with no
  // vertex array bound, so this one stays empty.
  glGenVertexArrays(1, &skyVao_);
  // The sizes add up to kParticleStride here and to kUiStride on the next line; the code that
  // fills these buffers writes its floats in the same order.
  makeStreamVao(dynamicVao_, dynamicVbo_, dynamicEbo_, {3, 2, 4});
  makeStreamVao(uiVao_, uiVbo_, uiEbo_, {2, 2, 4, 1});
  glBindVertexArray(0);

  quality_.shadowMapSize = options_.shadowMapSize;
  allocateShadowMap(options_.shadowMapSize);

  // The UI's program with one blended picture, which every first frame draws with (see uiRestrained_),
  // is compiled now, while the window shows its first colour, rather than on the first frame.
  std::vector<float> zeros(static_cast<std::size_t>(kUiStride) * 3, 0.0f);
  const std::uint32_t indices[] = {0, 1, 2};
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size() * 4), zeros.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
  // A viewport of zero size, and a triangle whose corners are all at the origin, keep this draw
  // from touching the window's picture.
  glViewport(0, 0, 0, 0);
  warmUi(1, true, uiVao_);
  // warmUi() leaves blending switched on after a blended draw, so it is turned off here.
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Creates the depth texture on first use and gives it new storage when the size changes. A size of
// zero or less leaves any existing map in place; renderCamera() checks quality_.shadowMapSize
// before it uses one.
void GlRenderer::allocateShadowMap(int size) {
  if (size <= 0) return;
  if (!shadowTexture_) {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // In compare mode a lookup returns the outcome of testing a reference depth against the stored
    // one, not the depth itself. Together with linear filtering this can soften the shadow's edge
    // within a single lookup.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  if (size == shadowTextureSize_) return;
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  shadowTextureSize_ = size;
  // Made once: the attachment refers to the texture object, so giving that texture new storage
  // later does not require attaching it again.
  if (!shadowFbo_) {
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth but no colour attachment, so colour output and reading are
    // switched off for it. Both settings belong to the framebuffer object and leave the window's
    // alone.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

// Brings the settings into the range the renderer supports. The scale is held between 0.25 and 1,
// and the tap count becomes 1 or 4 (0 gives 1, while 2 or 3 gives 4), the counts for which
// shadowed mesh programs are warmed up. A shadow map size of 0 turns shadows off but keeps the
// texture.
void GlRenderer::setQuality(const RenderQuality& quality) {
  quality_ = quality;
  quality_.renderScale = std::clamp(quality.renderScale, 0.25f, 1.0f);
  shadowTaps_ = quality.shadowTaps <= 1 ? 1 : 4;
  allocateShadowMap(quality.shadowMapSize);
}

// Returns early when the size already fits, and in that case binds nothing. After a rebuild
// sceneFbo_ is left bound. Callers therefore bind it themselves in either case.
void GlRenderer::sceneTarget(int width, int height) {
  if (sceneFbo_ && sceneWidth_ == width && sceneHeight_ == height) return;
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenTextures(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  // Unsized, with blue first: Mesa then stores it as it stores the X11 window's back buffer, and the
  // software rasteriser's programs compiled for the window (ahead, during the loading bar) serve this
  // target too; RGBA8 made the low-end mode's first frames at a lower scale compile them all again.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  sceneWidth_ = width;
  sceneHeight_ = height;
}

// Fills the queue of tiny draws that make the driver compile its programs ahead of need;
// runWarmUp() later executes one per frame. A queue that is already filled makes a second call do
// nothing. The position in the queue is the order of compiling, so what the next screens need
// soonest comes first.
void GlRenderer::prepareShaders() {
  if (!warmUps_.empty()) return;
  // The frames that ask for it (the loading screen's first) show before any compiling starts.
  warmUpFrom_ = frames_ + kWarmUpDelay;
  // Makes a vertex array holding a single triangle of zeros. The uploads go to the buffers that
  // makeStreamVao() left bound, and `stride` must equal the sum of `sizes` for the three vertices
  // to fill the buffer exactly.
  auto vao = [](GLuint& v, GLuint& b, GLuint& e, std::initializer_list<int> sizes, int stride) {
    makeStreamVao(v, b, e, sizes);
    std::vector<float> zeros(static_cast<std::size_t>(stride) * 3, 0.0f);
    const std::uint32_t indices[] = {0, 1, 2};
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(zeros.size() * 4), zeros.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  };
  vao(warmMeshVao_, warmMeshVbo_, warmMeshEbo_, {3, 3, 2, 4}, kMeshStride);
  vao(warmUiVao_, warmUiVbo_, warmUiEbo_, {2, 2, 4, 1}, kUiStride);
  vao(warmParticleVao_, warmParticleVbo_, warmParticleEbo_, {3, 2, 4}, kParticleStride);
  glBindVertexArray(0);
  const std::uint8_t grey[16] = {128, 128, 128, 255, 128, 128, 128, 255,
                                 128, 128, 128, 255, 128, 128, 128, 255};
  // Two by two is the smallest square picture with a mip level below the first. Its textureKind()
  // is therefore 0, the kMipmappedKind that the warm-up entries note.
  warmTexture_ = makeTexture(2, 2, grey, true);  // as material pictures are: mipmapped
  auto draw = [](GLuint vao) {
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  };
  // The UI first, as its batches bind things: plain colour, one picture (blended as the restrained
  // first frames draw, and opaque) and two. Every UI picture samples as the white texture does.
  auto ui = [this](int slots, bool blended) {
    // The entry runs frames after this method has returned, so its lambda holds the arguments by
    // value; a reference to a local would dangle by then.
    warmUps_.push_back({format("ui x{} {}", slots, blended ? "blended" : "opaque"),
                        [this, slots, blended] { warmUi(slots, blended, warmUiVao_); }});
  };
  // The counts are the textures in a batch. Zero stands for the large plain-coloured commands that
  // drawUi() draws without a texture lookup.
  ui(1, true);
  ui(2, true);
  ui(0, false);
  ui(1, false);
  ui(0, true);
  // Five entries are queued at this point, so runWarmUp() lifts the restriction below once
  // nextWarmUp_ reaches 5. A UI entry added after this line would not be waited for.
  uiWarmUps_ = warmUps_.size();
  // Until those entries have run, drawUi() keeps to one texture per batch with blending on, the
  // combination the constructor has already drawn with.
  uiRestrained_ = true;

  // The low-end mode's lower render scales draw the 3D pass into a texture of its own, compiled for
  // last (the low-end mode waits for the warm-ups to end). Large enough for a stretched copy.
  auto target = [this](bool inScene) {
    // Entries for the window need no binding: runWarmUp() binds the window's framebuffer again
    // after each entry.
    if (!inScene) return;
    // Keeps the target's present size when it is at least 4 on a side, so a target already in use
    // is not rebuilt for a warm-up. Four pixels are enough for the 2x2 area that the stretch entry
    // reads.
    sceneTarget(std::max(4, sceneWidth_), std::max(4, sceneHeight_));
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    // The state notes and labels follow targetFbo_, not the GL binding, so both are changed
    // together. runWarmUp() sets it back to 0.
    targetFbo_ = sceneFbo_;
  };
  auto mesh = [this, draw, target](shaders::MeshVariant v, bool blended, GLint wrap, bool inScene = false) {
    warmUps_.push_back(
        {format("mesh {} {}{} {}", v.key(), blended ? "blended" : "opaque",
                wrap == GL_REPEAT ? " repeating" : "", inScene ? "into the scene target" : "into the window"),
         [this, v, blended, wrap, draw, target, inScene] {
           target(inScene);
           GlProgram& p = *meshProgram(v).program;
           p.use();
           // The picture and the shadow map are given different units because GL rejects a draw in
           // which samplers of different types refer to the same unit.
           p.set("uTexture", 0);
           p.set("uShadowMap", 1);
           glActiveTexture(GL_TEXTURE1);
           glBindTexture(GL_TEXTURE_2D, shadowTexture_);
           glActiveTexture(GL_TEXTURE0);
           glBindTexture(GL_TEXTURE_2D, warmTexture_);
           // The wrapping is stored in the one shared warm-up texture, so each mesh entry sets it
           // anew; otherwise it would inherit the choice of the entry before.
           glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
           glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
           glEnable(GL_DEPTH_TEST);
           glDepthFunc(GL_LESS);
           // Depth writes are off for blended draws, as in renderCamera(), so that the warm-up
           // meets the same combination of state as the real draw.
           glDepthMask(blended ? GL_FALSE : GL_TRUE);
           if (blended) {
             glEnable(GL_BLEND);
             glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
           }
           // The word has to equal the one drawItems() forms for a matching draw, or the real draw
           // would count as a state not met before. The empty label suffices because runWarmUp()
           // already names the entry.
           noteState(&p, meshStates(blended ? 1 : 0, wrap == GL_REPEAT, v.textured ? kMipmappedKind : 0),
                     [] { return std::string(); });
           draw(warmMeshVao_);
         }});
  };
  // Meshes: the lit variants of full quality first (a course and its ball draw with them), each
  // textured one with clamped and with repeating pictures; then what a level's first frame also
  // draws; then the rarer variants, and the low-end mode's single shadow tap last.
  auto lit = [&](int taps, bool blended, bool inScene = false) {
    // An opaque round queues six entries: for each specular setting, textured with clamping,
    // textured with repeating, and untextured. A blended round leaves out repeating and queues
    // four.
    for (bool specular : {true, false})
      for (bool textured : {true, false}) {
        shaders::MeshVariant v;
        v.textured = textured;
        v.specular = specular;
        v.shadowTaps = taps;
        mesh(v, blended, GL_CLAMP_TO_EDGE, inScene);
        if (textured && !blended) mesh(v, blended, GL_REPEAT, inScene);
      }
  };
  auto unlit = [&](bool blended, bool inScene = false) {
    for (bool textured : {true, false}) {
      // The untextured opaque draw into the window is already queued as `plain`, ahead of the lit
      // variants. For the scene target it has not been queued, so it is kept there.
      if (!textured && !blended && !inScene) continue;  // the first of all
      shaders::MeshVariant v;
      // Specular is cleared along with lighting because variantFor() sets it for lit materials
      // only; any other combination would warm up a program that is not asked for.
      v.lit = v.specular = false;
      v.textured = textured;
      mesh(v, blended, GL_CLAMP_TO_EDGE, inScene);
      if (textured && !blended) mesh(v, blended, GL_REPEAT, inScene);
    }
  };
  auto particles = [this, draw, target](bool inScene) {
    for (bool additive : {false, true})
      warmUps_.push_back(
          {format("particles {} {}", additive ? "additive" : "alpha",
                  inScene ? "into the scene target" : "into the window"),
           [this, additive, draw, target, inScene] {
             target(inScene);
             particleProgram_->use();
             particleProgram_->set("uTexture", 0);
             glBindTexture(GL_TEXTURE_2D, particleDot_);
             glEnable(GL_DEPTH_TEST);
             glDepthMask(GL_FALSE);
             glEnable(GL_BLEND);
             if (additive)
               glBlendFunc(GL_SRC_ALPHA, GL_ONE);
             else
               glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
             noteState(particleProgram_.get(), meshStates(additive ? 2 : 1, false, kMipmappedKind),
                       [] { return std::string(); });
             draw(warmParticleVao_);
           }});
  };
  // Without a shadow map the full-quality variants are those with no taps. The checks on fullTaps
  // below then keep lit(0, ...) from being queued a second time and leave out the one-tap
  // variants.
  const int fullTaps = shadowTexture_ ? 4 : 0;
  // The first mesh draw also builds the shared vertex stage: with the cheapest fragment stage, so
  // that no frame pays for both it and a costly one.
  shaders::MeshVariant plain;
  plain.lit = plain.textured = plain.specular = false;
  mesh(plain, false, GL_CLAMP_TO_EDGE);
  lit(fullTaps, false);
  if (shadowFbo_)
    warmUps_.push_back({"shadow depth", [this, draw] {
                          // Binds the shadow framebuffer directly and does not touch targetFbo_,
                          // because the shadow map is not a colour target for the labels to name.
                          glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
                          glEnable(GL_DEPTH_TEST);
                          glEnable(GL_POLYGON_OFFSET_FILL);
                          depthProgram_->use();
                          noteState(
                              depthProgram_.get(), 0, [] { return std::string(); }, false);
                          draw(warmMeshVao_);
                          glDisable(GL_POLYGON_OFFSET_FILL);
                        }});
  auto sky = [this, target](bool inScene) {
    warmUps_.push_back(
        {inScene ? "sky into the scene target" : "sky into the window", [this, target, inScene] {
           target(inScene);
           skyProgram_->use();
           glEnable(GL_DEPTH_TEST);
           glDepthFunc(GL_LEQUAL);
           glDepthMask(GL_FALSE);
           glBindVertexArray(skyVao_);
           noteState(skyProgram_.get(), 0, [] { return std::string(); });
           glDrawArrays(GL_TRIANGLES, 0, 3);
         }});
  };
  sky(false);
  particles(false);
  if (fullTaps) lit(0, false);
  unlit(false);
  lit(fullTaps, true);
  if (fullTaps) lit(0, true);
  unlit(true);
  if (fullTaps) lit(1, false);
  particles(true);
  if (fullTaps) lit(1, true);
  if (fullTaps) lit(1, true, true);
  lit(0, true, true);
  unlit(true, true);
  // The lower render scales' opaque draws too: the target's format is not the window's, so they have
  // programs of their own, and so has the stretch of the picture over the window.
  if (fullTaps) lit(1, false, true);
  unlit(false, true);
  sky(true);
  warmUps_.push_back({"scene stretched over the window", [this, target] {
                        target(true);
                        // target(true) binds the scene framebuffer for both reading and drawing.
                        // Only the drawing side is then moved to the window, leaving the scene as
                        // the source of the copy.
                        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                        // Going from 2x2 to 3x3 makes this a real stretch rather than a plain
                        // copy. A blit ignores the viewport, so unlike the draws it does write a
                        // few pixels at the window's lower left corner.
                        glBlitFramebuffer(0, 0, 2, 2, 0, 0, 3, 3, GL_COLOR_BUFFER_BIT, GL_LINEAR);
                        noteState(
                            &sceneFbo_, 0, [] { return std::string(); }, false);
                      }});
  lit(0, false, true);
}

// Issues one UI draw with `slots` white pictures. The caller sets a zero viewport and binds the
// framebuffer, and must have switched blending off for the opaque case, since this method only
// ever switches it on.
void GlRenderer::warmUi(int slots, bool blended, GLuint vao) {
  GlProgram& p = uiProgram(static_cast<std::size_t>(slots));
  p.use();
  glDisable(GL_DEPTH_TEST);
  for (int u = 0; u < slots; ++u) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
    glBindTexture(GL_TEXTURE_2D, white_);
    glBindSampler(static_cast<GLuint>(u), uiSampler_);
  }
  // The rest of the renderer largely assumes that unit 0 is active when it binds a picture, so the
  // loop's last unit must not stay selected.
  glActiveTexture(GL_TEXTURE0);
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glBindVertexArray(vao);
  // The state words 1 and 0 are the ones drawUi() notes for blended and opaque batches.
  noteState(&p, blended ? 1 : 0, [] { return std::string(); });
  glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  // A bound sampler object overrides the texture's own filtering and wrapping. Left in place, it
  // would make later mesh draws on these units clamp and ignore their mip levels.
  for (int u = 0; u < slots; ++u) glBindSampler(static_cast<GLuint>(u), 0);
}

// Executes at most one queued entry per call, so the cost of compiling is spread over frames. It
// does nothing before frame warmUpFrom_ or once the queue is finished.
void GlRenderer::runWarmUp() {
  if (nextWarmUp_ >= warmUps_.size() || frames_ < warmUpFrom_) return;
  glViewport(0, 0, 0, 0);  // nothing is drawn; the states are compiled all the same
  // Culling and blending start switched off, so an entry only has to enable what it needs.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The position moves on before the draw, while `n` keeps the entry's index for the label, which
  // counts from 1.
  const std::size_t n = nextWarmUp_++;
  inWarmUp_ = true;
  slow_.run(warmUps_[n].draw,
            [&] { return format("warm-up {}/{}: {}", n + 1, warmUps_.size(), warmUps_[n].what); });
  if (nextWarmUp_ == uiWarmUps_) uiRestrained_ = false;
  inWarmUp_ = false;
  // Entries stop wherever their draw left the state: blended ones with depth writes off, the sky
  // with GL_LEQUAL, others with the shadow or scene framebuffer bound. Everything is put back
  // here, so an entry need not clean up fully.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targetFbo_ = 0;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glBindVertexArray(0);
  // The warm-up buffers and texture are shared by the entries, so they can go only after the last
  // one has run.
  if (nextWarmUp_ == warmUps_.size()) {
    releaseWarmUp();
    warmedUp_ = true;
  }
}

// Works through the queue in one go, for a caller that can afford to block. Cancelling takes
// effect between entries, not within one. warmedUp_ is set even then; the remaining entries stay
// queued and render() continues with one per frame.
void GlRenderer::prepareShadersNow(const std::atomic<bool>& cancel) {
  prepareShaders();
  // Removes the usual delay. Otherwise runWarmUp() would return at once, and with frames_ standing
  // still the loop below would not end.
  warmUpFrom_ = frames_;
  while (nextWarmUp_ < warmUps_.size() && !cancel) runWarmUp();
  warmedUp_ = true;
  glFinish();
}

// Setting the names to 0 makes a second call harmless, since GL ignores zero names when deleting.
// The destructor depends on this, as it calls here whether or not the warm-up was finished.
void GlRenderer::releaseWarmUp() {
  GLuint vaos[] = {warmMeshVao_, warmUiVao_, warmParticleVao_};
  glDeleteVertexArrays(3, vaos);
  GLuint buffers[] = {warmMeshVbo_, warmMeshEbo_, warmUiVbo_, warmUiEbo_, warmParticleVbo_, warmParticleEbo_};
  glDeleteBuffers(6, buffers);
  glDeleteTextures(1, &warmTexture_);
  warmMeshVao_ = warmUiVao_ = warmParticleVao_ = warmTexture_ = 0;
  warmMeshVbo_ = warmMeshEbo_ = warmUiVbo_ = warmUiEbo_ = warmParticleVbo_ = warmParticleEbo_ = 0;
}

// Needs the context still current. Objects that were never made have the name 0, which the delete
// calls ignore, so nothing is checked apart from the page list, whose data pointer is used
// directly.
GlRenderer::~GlRenderer() {
  for (auto& [serial, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto* own : {&uiOwn_, &uiExact_})
    for (auto& [key, t] : *own) glDeleteTextures(1, &t.id);
  if (!uiPages_.empty()) glDeleteTextures(static_cast<GLsizei>(uiPages_.size()), uiPages_.data());
  GLuint textures[] = {white_, particleDot_, guiFont_, shadowTexture_, sceneColor_};
  glDeleteTextures(5, textures);
  GLuint framebuffers[] = {shadowFbo_, sceneFbo_};
  glDeleteFramebuffers(2, framebuffers);
  glDeleteRenderbuffers(1, &sceneDepth_);
  GLuint vaos[] = {skyVao_, dynamicVao_, uiVao_};
  glDeleteVertexArrays(3, vaos);
  GLuint buffers[] = {dynamicVbo_, dynamicEbo_, uiVbo_, uiEbo_};
  glDeleteBuffers(4, buffers);
  glDeleteSamplers(1, &uiSampler_);
  releaseWarmUp();
}

// Returns the GPU copy of a mesh, uploading it when it is new, changed or its former owner is
// gone. DrawItem stores the address of the result while more meshes are being added, so meshes_
// must be a container that does not move its entries.
GlRenderer::GpuMesh& GlRenderer::meshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh->serial()];
  if (g.vao && g.version == mesh->version() && !g.owner.expired()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  g.owner = mesh;
  g.version = mesh->version();
  const Mesh& m = *mesh;
  scratch_.assign(m.vertices.size() * kMeshStride, 0);
  for (std::size_t i = 0; i < m.vertices.size(); ++i) {
    float* v = &scratch_[i * kMeshStride];
    // Vertices beyond the end of a shorter attribute array get defaults: a normal pointing up, uv
    // 0,0 and white. A mesh with positions alone can therefore still be drawn.
    Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3{0, 1, 0};
    Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{0, 0};
    Color c = i < m.colors.size() ? m.colors[i] : Color::white();
    float data[kMeshStride] = {
        m.vertices[i].x, m.vertices[i].y, m.vertices[i].z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    std::copy(std::begin(data), std::end(data), v);
  }
  std::vector<std::uint32_t> indices;
  g.ranges.clear();
  for (const auto& sub : m.subMeshes) {
    // The submeshes share one index buffer, and each range is its first index and its count.
    // Submeshes of 6 and 3 indices give (0, 6) and (6, 3), the second being drawn from byte 24.
    g.ranges.emplace_back(static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(sub.size()));
    // An index past the vertices is replaced by 0 rather than dropped. The triangle is wrong, but
    // the count stays whole, so the triangles after it keep their corners.
    for (std::uint32_t i : sub) indices.push_back(i < m.vertices.size() ? i : 0);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * 4), scratch_.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
               GL_STATIC_DRAW);
  // Position, normal, uv and colour at float offsets 0, 3, 6 and 8. The sizes add up to
  // kMeshStride and must follow the order in which `data` is filled above.
  const int sizes[] = {3, 3, 2, 4};
  int offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kMeshStride * 4,
                          reinterpret_cast<void*>(offset * 4));
    offset += sizes[a];
  }
  glBindVertexArray(0);
  return g;
}

// Returns a mipmapped GL texture for a material's picture, or white for a missing or empty one.
// The name is valid until the picture's revision changes, so callers fetch it anew for a draw and
// do not store it.
GLuint GlRenderer::textureFor(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
  GpuTexture& g = textures_[texture.get()];
  // The key is the picture's address, which the allocator may hand to a new picture after the old
  // one is freed. The expired owner reveals that case even if the revisions happen to be equal.
  if (g.id && g.revision == texture->revision() && !g.owner.expired()) return g.id;
  if (g.id) glDeleteTextures(1, &g.id);
  slow_.run(
      [&] { g.id = makeTexture(texture->width(), texture->height(), texture->image().rgba.data(), true); },
      [&] { return format("texture '{}' {}x{}", texture->name(), texture->width(), texture->height()); });
  g.owner = texture;
  g.revision = texture->revision();
  return g.id;
}

// Tells whether every pixel has full alpha, which lets drawUi() switch blending off. Reading all
// the pixels is slow, so the answer is cached per picture and revision.
bool GlRenderer::textureOpaque(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return true;  // drawn white
  Opacity& o = opacity_[texture.get()];
  if (o.owner.expired() || o.revision != texture->revision()) {
    const std::vector<std::uint8_t>& rgba = texture->image().rgba;
    o.opaque = !rgba.empty();
    // Alpha is every fourth byte, starting at 3, and the scan stops at the first value below 255.
    // A picture without pixel data counts as not opaque, so it stays blended.
    for (std::size_t i = 3; i < rgba.size() && o.opaque; i += 4) o.opaque = rgba[i] == 255;
    o.owner = texture;
    o.revision = texture->revision();
  }
  return o.opaque;
}

// Frees the GPU copies whose source object is gone. Atlas slots are not handled here: space on a
// page is not reclaimed singly but when drawUi() starts the pages over.
void GlRenderer::sweepCaches() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    it = meshes_.erase(it);
  }
  std::erase_if(opacity_, [](const auto& entry) { return entry.second.owner.expired(); });
  auto sweep = [](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (!it->second.owner.expired()) {
        ++it;
        continue;
      }
      glDeleteTextures(1, &it->second.id);
      it = cache.erase(it);
    }
  };
  sweep(textures_);
  sweep(uiOwn_);
  sweep(uiExact_);
}

const char* GlRenderer::targetName() const {
  return targetFbo_ ? "into the scene target" : "into the window";
}

void GlRenderer::render(RenderSystem& world, int width, int height) {
  drawCalls_ = 0;
  // Sweeping comes before anything is collected, because the draw items gathered later in the
  // frame point into meshes_.
  if (++frames_ % 240 == 0) sweepCaches();
  runWarmUp();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the depth and colour masks. They are opened up first, or a
  // state left by an earlier draw would limit what the cameras' clears reach.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  std::vector<Camera*> cameras;
  for (Camera* c : world.cameras())
    if (activeAndEnabled(c)) cameras.push_back(c);
  // The stable sort keeps cameras of equal depth in the world's own order, so which one draws on
  // top does not change from frame to frame.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // With no camera nothing else clears the window, and the overlay would be painted over whatever
  // the back buffer held.
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // At a lower render scale the 3D pass draws into a smaller picture that is stretched over the window.
  const bool scaled = quality_.renderScale < 0.999f && !cameras.empty() && !loadingOnly_;
  // The size of the 3D pass is separate from the window's. A 1280x720 window at scale 0.5 draws
  // its cameras at 640x360; the overlay and the debug GUI come after the stretch and keep the full
  // resolution.
  int sceneWidth = width, sceneHeight = height;
  if (scaled) {
    sceneWidth = std::max(1, static_cast<int>(std::lround(width * quality_.renderScale)));
    sceneHeight = std::max(1, static_cast<int>(std::lround(height * quality_.renderScale)));
    sceneTarget(sceneWidth, sceneHeight);
  }
  // Must be set before the cameras are drawn: renderShadowMap() binds its own framebuffer and
  // returns to targetFbo_ afterwards.
  targetFbo_ = scaled ? sceneFbo_ : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  for (Camera* c : cameras) renderCamera(world, *c, sceneWidth, sceneHeight);
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit has no program, so the address of sceneFbo_ stands in as the key; the warm-up entry
    // for the stretch uses the same one.
    noteState(
        &sceneFbo_, 0, [] { return std::string("scene stretched over the window"); }, false);
    slow_.run(
        [&] {
          glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                            GL_LINEAR);
        },
        [] { return std::string("scene stretched over the window"); });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    targetFbo_ = 0;
  }

  // Painted at window size, after the stretch, so UI text and pictures stay sharp at a lower
  // render scale. The list is emptied first because the painter appends to it.
  if (world.overlayPainter()) {
    overlay_.clear();
    world.overlayPainter()(overlay_, width, height);
    drawUi(overlay_, width, height);
  }
  drawDebugGui(world, width, height);
  glBindVertexArray(0);
}

void GlRenderer::renderCamera(RenderSystem& world, Camera& camera, int width, int height) {
  // The brightest enabled directional light.
  Light* sun = nullptr;
  // The strict comparison keeps the first of several equally bright lights.
  for (Light* l : world.lights())
    if (activeAndEnabled(l) && l->type == Light::Type::Directional && (!sun || l->intensity > sun->intensity))
      sun = l;
  // Without a sun the light colour is black, so the direction has no visible effect; pointing down
  // merely gives the shaders a valid unit vector.
  lightDirection_ = sun ? math::normalized(sun->direction()) : Vector3{0, -1, 0};
  lightColor_ =
      sun ? Color{sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity}
          : Color::black();
  ambient_ = world.ambientLight();

  glViewport(0, 0, width, height);
  const Material* sky = world.skybox().get();
  GLbitfield clear = 0;
  switch (camera.clearFlags) {
    // The skybox case clears the colour too: a world may have no sky material, in which case
    // drawSky() is not called and the background colour shows.
    case Camera::ClearFlags::Skybox:
    case Camera::ClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
      clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    case Camera::ClearFlags::Depth:
      clear = GL_DEPTH_BUFFER_BIT;
      break;
    case Camera::ClearFlags::Nothing:
      break;
  }
  if (clear) glClear(clear);

  Matrix4 viewProjection = camera.viewProjectionMatrix();
  Frustum frustum(viewProjection);
  Vector3 eye = camera.transform()->position();
  Vector3 forward = camera.transform()->forward();
  // The shadowed area is a region ahead of the eye, not around it. With a shadow distance of 40
  // its centre lies 16 ahead and its radius is 30, so it reaches from 14 behind the eye to 46 in
  // front.
  Vector3 shadowCentre = eye + forward * (options_.shadowDistance * 0.4f);
  float shadowRadius = options_.shadowDistance * 0.75f;

  std::vector<DrawItem> opaque, blended, casters;
  for (MeshRenderer* r : world.renderers()) {
    if (!activeAndEnabled(r)) continue;
    MeshFilter* filter = r->gameObject()->getComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->subMeshes.empty()) continue;
    Bounds b = r->worldBounds();
    bool visible = frustum.intersects(b);
    // Casting is decided apart from visibility, since an object outside the view can still throw
    // its shadow into it. The object is treated as a sphere of half its box diagonal, which may
    // include a caster slightly too far away but misses none in range.
    bool casts = sun && sun->shadows && r->castShadows && quality_.shadowMapSize > 0 &&
                 math::distance(b.center(), shadowCentre) < shadowRadius + math::magnitude(b.size()) * 0.5f;
    if (!visible && !casts) continue;
    GpuMesh& gpu = meshFor(filter->sharedMesh());
    const auto& materials = r->sharedMaterials();
    Matrix4 model = r->transform()->localToWorldMatrix();
    float distance = math::distance(b.center(), eye);
    for (std::size_t s = 0; s < gpu.ranges.size(); ++s) {
      // When there are fewer materials than submeshes, the last one serves the rest: with two
      // materials, submesh 2 uses materials[1]. An empty list or a null entry falls back to the
      // default material.
      const Material* m =
          materials.empty() ? &defaultMaterial() : materials[std::min(s, materials.size() - 1)].get();
      if (!m) m = &defaultMaterial();
      DrawItem item{&gpu, s, m, model, distance, r->receiveShadows};
      // Blended materials cast no shadow: the depth map cannot record partial cover. An item may
      // go into both lists, or into the casters alone when it is out of view.
      if (casts && !m->blended()) casters.push_back(item);
      if (!visible) continue;
      (m->blended() ? blended : opaque).push_back(item);
    }
  }

  // Cleared for each camera so that variantFor() asks for no shadow taps unless this camera's own
  // map has been drawn. Otherwise receivers would read a map made for another camera or an earlier
  // frame.
  shadowsValid_ = false;
  if (!casters.empty()) {
    renderShadowMap(casters, shadowCentre, lightDirection_);
    // renderShadowMap() restores the framebuffer but not the viewport, which still has the size of
    // the shadow map.
    glViewport(0, 0, width, height);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes are wound clockwise seen from the front.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Near to far: the depth test then spares the shading of whatever lies behind.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    // Items at equal distance, such as the submeshes of one object, are grouped by material
    // address, which saves program and uniform changes.
    return a.distance != b.distance ? a.distance < b.distance : a.material < b.material;
  });
  drawItems(opaque, camera, false);

  // Drawn after the opaque items so that the depth test can spare the pixels they already cover,
  // and before the blended ones, which need the sky behind them.
  if (camera.clearFlags == Camera::ClearFlags::Skybox && sky) drawSky(*sky, camera);

  std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
    // The render queue comes first, so a material can be forced in front of or behind others
    // whatever its distance. Within a queue the far items come first, because alpha blending
    // depends on drawing from back to front.
    return a.material->renderQueue != b.material->renderQueue
               ? a.material->renderQueue < b.material->renderQueue
               : a.distance > b.distance;
  });
  glEnable(GL_BLEND);
  // The depth test stays on, so blended items are hidden by opaque ones. With writes off they do
  // not hide one another, or the particles drawn after them.
  glDepthMask(GL_FALSE);
  drawItems(blended, camera, true);
  drawParticles(world, camera);
  // Depth writes must be on again before the next camera, since a depth clear does nothing while
  // they are masked.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws the casters' depth as seen from the light and leaves the matrix for looking it up in
// shadowMatrix_. It needs an allocated shadow map. On return targetFbo_ is bound again, but the
// viewport and culling are left for the caller to set.
void GlRenderer::renderShadowMap(const std::vector<DrawItem>& casters, const Vector3& centre,
                                 const Vector3& lightDir) {
  // The same factor as shadowRadius in renderCamera(). If the two differed, casters would be
  // gathered for an area other than the one drawn here.
  float r = options_.shadowDistance * 0.75f;
  // lookAt() cannot build its axes when the up vector is parallel to the view direction, so a
  // nearly vertical light uses the z axis instead.
  Vector3 up = std::abs(lightDir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  // Snap the centre to whole shadow-map texels so that shadow edges do not crawl as the camera moves.
  Matrix4 view = glm::lookAt(Vector3{0, 0, 0}, lightDir, up);
  // The width of one map texel in world units. A radius of 30 and a 2048 map give 60 / 2048, about
  // 0.0293, so a centre at x = 1.0 in light space moves to texel 34, or about 0.9961. z is left
  // alone, as it does not shift the grid.
  float texel = 2 * r / static_cast<float>(shadowTextureSize_);
  Vector4 c = view * Vector4(centre, 1);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  Vector3 snapped = Vector3(glm::inverse(view) * c);
  // The light's eye stands 2r in front of the centre and the far plane lies at 4r, so the centre
  // is about the middle of the depth range. Casters well towards the light are included.
  view = glm::lookAt(snapped - lightDir * (2 * r), snapped, up);
  Matrix4 proj = glm::ortho(-r, r, -r, r, 0.1f, 4 * r);
  Matrix4 lightMatrix = proj * view;
  // Takes clip coordinates from -1..1 to 0..1 (-1 becomes 0, 1 stays 1), so the result serves
  // directly as a texture coordinate and a reference depth.
  Matrix4 bias =
      glm::translate(Matrix4(1.0f), Vector3{0.5f, 0.5f, 0.5f}) * glm::scale(Matrix4(1.0f), Vector3{0.5f});
  shadowMatrix_ = bias * lightMatrix;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowTextureSize_, shadowTextureSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  // Both sides of a surface are drawn, so open or single-sided meshes cast shadows from either
  // side. The polygon offset then pushes the stored depth away from the light, which reduces
  // surfaces shadowing themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  // Solid casters first, then the cut-outs with the program that reads their alpha.
  glActiveTexture(GL_TEXTURE0);
  for (bool cutouts : {false, true}) {
    GlProgram& program = cutouts ? *depthCutoutProgram_ : *depthProgram_;
    bool used = false;
    const Material* current = nullptr;
    for (const DrawItem& item : casters) {
      const Material& m = *item.material;
      // Each material belongs to exactly one of the two rounds, so the program changes at most
      // once however the casters are mixed.
      if (m.alphaTest != cutouts) continue;
      // The program and its light matrix are set on the first matching item, so a round without
      // any costs no GL calls.
      if (!used) {
        used = true;
        program.use();
        program.set("uLightMatrix", lightMatrix);
        if (cutouts) program.set("uTexture", 0);
      }
      // The solid program takes nothing from the material. For cut-outs the uniforms and the
      // picture are sent again only when the material differs from the previous item's.
      if (cutouts && &m != current) {
        current = &m;
        program.set("uAlphaCutoff", m.alphaCutoff);
        program.set("uAlpha", m.color.a);
        program.set("uUvTransform", Vector4{m.tiling.x, m.tiling.y, m.offset.x, m.offset.y});
        glBindTexture(GL_TEXTURE_2D, textureFor(m.texture));
      }
      program.set("uModel", item.model);
      glBindVertexArray(item.mesh->vao);
      auto [first, count] = item.mesh->ranges[item.subMesh];
      const std::uint32_t kind = cutouts ? textureKind(m.texture.get()) : 0;
      noteState(
          &program, kind,
          [&] { return format("{} ('{}')", cutouts ? "cut-out shadow depth" : "shadow depth", m.name()); },
          false);
      // `first` counts indices, while GL expects a byte offset into the bound index buffer, hence
      // the factor of 4 for 32-bit indices.
      drawElements(static_cast<GLsizei>(count), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * 4ull),
                   [&] { return std::string(cutouts ? "cut-out shadow depth" : "shadow depth"); });
      ++drawCalls_;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  shadowsValid_ = true;
}

// Sets the blend factors for a material; blending itself must already be enabled. In the two
// non-additive modes alpha uses the factor GL_ONE, so cover accumulates: 0.5 drawn over 0.5 leaves
// 0.75, where squaring the source alpha would leave 0.5.
void GlRenderer::applyBlend(const Material& m) {
  if (m.additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else if (m.premultipliedAlpha)
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Returns the program for a variant and builds it on first use, timed through slow_. The entries
// are held by pointer, so the reference stays valid when further variants are added. The `pass`
// and `material` kept with each program tell drawItems() which uniforms are still current.
GlRenderer::MeshProgram& GlRenderer::meshProgram(const shaders::MeshVariant& variant) {
  std::unique_ptr<MeshProgram>& slot = meshPrograms_[variant.key()];
  if (!slot) {
    slot = std::make_unique<MeshProgram>();
    std::string name = "mesh " + std::to_string(variant.key());
    slow_.run(
        [&] {
          // With a shared vertex stage just the fragment stage is built here, from source made to
          // pair with it. Both calls to the shader source must pass the same flag, true for
          // separate stages and false for a full program.
          slot->program =
              meshVertex_ ? std::make_unique<GlProgram>(*meshVertex_,
                                                        shaders::meshFragment(variant, true).c_str(), name)
                          : std::make_unique<GlProgram>(shaders::meshVertex(false).c_str(),
                                                        shaders::meshFragment(variant, false).c_str(), name);
        },
        [&] { return "build of " + name; });
  }
  return *slot;
}

// Reduces a material to the features that need different shader code, so materials differing only
// in values share a program. Specular needs a lit shader and a smoothness above 0. The taps depend
// on shadowsValid_, so this must run after the camera's shadow pass has been settled.
shaders::MeshVariant GlRenderer::variantFor(const Material& m, bool receiveShadows) const {
  shaders::MeshVariant v;
  v.lit = m.shader() == ShaderKind::Lit;
  v.textured = m.texture && m.texture->width() > 0 && m.texture->height() > 0;
  v.specular = v.lit && m.smoothness > 0;
  v.cutout = m.alphaTest;
  v.shadowTaps = v.lit && receiveShadows && shadowsValid_ ? shadowTaps_ : 0;
  return v;
}

// Draws a sorted list in its given order, sending only what changed since the previous item. Depth
// and blending switches are expected from renderCamera(); culling and winding are managed here and
// restored at the end.
void GlRenderer::drawItems(const std::vector<DrawItem>& items, Camera& camera, bool blended) {
  if (items.empty()) return;
  // Uniforms stay in a program while others are in use, so a program needs the camera and light
  // values once per pass. For programs in the order A, B, A the second A finds its pass number
  // current and skips them.
  ++meshPass_;
  const Matrix4 viewProjection = camera.viewProjectionMatrix();
  const Vector3 eye = camera.transform()->position();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);
  MeshProgram* program = nullptr;
  const Material* current = nullptr;
  // Neither 0 nor 1, so the first item sets culling whatever state it finds.
  int cull = -1;
  for (const DrawItem& item : items) {
    const Material& m = *item.material;
    MeshProgram& wanted = meshProgram(variantFor(m, item.receiveShadows));
    GlProgram& p = *wanted.program;
    if (&wanted != program) {
      program = &wanted;
      // A change of program forces the material block to run even for the same material, because
      // its uniforms belong to the program.
      current = nullptr;
      p.use();
      if (wanted.pass != meshPass_) {
        wanted.pass = meshPass_;
        p.set("uViewProjection", viewProjection);
        p.set("uCameraPosition", eye);
        p.set("uLightDirection", lightDirection_);
        p.set("uLightColor", Vector3{lightColor_.r, lightColor_.g, lightColor_.b});
        p.set("uAmbient", Vector3{ambient_.r, ambient_.g, ambient_.b});
        p.set("uTexture", 0);
        p.set("uShadowMap", 1);
        p.set("uShadowMatrix", shadowMatrix_);
        // Forgotten at the start of each pass: a material may have been edited since the last one,
        // or be drawn blended now and opaque before, while its address remains the same.
        wanted.material = nullptr;
      }
    }
    if (&m != current) {
      current = &m;
      if (wanted.material != &m) {
        wanted.material = &m;
        p.set("uColor", m.color);
        p.set("uEmission", Vector3{m.emission.r, m.emission.g, m.emission.b});
        p.set("uSmoothness", m.smoothness);
        // Without an alpha test the cutoff is -1, which no alpha can fall below, so one uniform
        // serves both cases.
        p.set("uAlphaCutoff", m.alphaTest ? m.alphaCutoff : -1.0f);
        // Set under the condition that makes applyBlend() choose premultiplied factors, so that
        // the shader's output and the blending agree.
        p.set("uPremultiply", blended && m.premultipliedAlpha && !m.additive ? 1 : 0);
      }
      // A vertex-stage uniform: the stage may be shared with programs that drew other materials.
      p.set("uUvTransform", Vector4{m.tiling.x, m.tiling.y, m.offset.x, m.offset.y});
      if (m.texture) {
        glBindTexture(GL_TEXTURE_2D, textureFor(m.texture));
        // Tiled textures repeat; the texture object keeps the last choice.
        GLint wrap = (m.tiling != Vector2{1, 1} || m.offset != Vector2{0, 0}) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      }
      int wantCull = m.doubleSided ? 0 : 1;
      if (wantCull != cull) {
        cull = wantCull;
        if (cull)
          glEnable(GL_CULL_FACE);
        else
          glDisable(GL_CULL_FACE);
      }
      if (blended) applyBlend(m);
    }
    p.set("uModel", item.model);
    glm::mat3 linear(item.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. For
    // a scale of (2, 1, 1) positions stretch along x while normals are multiplied by (0.5, 1, 1).
    p.set("uNormalMatrix", glm::transpose(glm::inverse(linear)));
    // A mirrored object, for example one scaled by (-1, 1, 1), has a negative determinant and its
    // triangles turn the other way round. Swapping the front face keeps culling from removing its
    // visible side.
    glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(item.mesh->vao);
    auto [first, count] = item.mesh->ranges[item.subMesh];
    {
      const bool textured = m.texture && m.texture->width() > 0 && m.texture->height() > 0;
      // Must repeat the test that chose the wrapping above, or the noted state would not describe
      // the draw.
      const bool repeat = textured && (m.tiling != Vector2{1, 1} || m.offset != Vector2{0, 0});
      noteState(&p, meshStates(blended ? blendOf(m) : 0, repeat, textured ? textureKind(m.texture.get()) : 0),
                [&] {
                  return format("mesh {} {}{} '{}' {}", variantFor(m, item.receiveShadows).key(),
                                blended ? (m.additive             ? "added"
                                           : m.premultipliedAlpha ? "premultiplied"
                                                                  : "blended")
                                        : "opaque",
                                repeat ? " repeating" : "", m.name(), targetName());
                });
    }
    drawElements(static_cast<GLsizei>(count), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * 4ull), [&] {
      return format("mesh {} {} '{}' {}", variantFor(m, item.receiveShadows).key(),
                    blended ? "blended" : "opaque", m.name(), targetName());
    });
    ++drawCalls_;
  }
  // The last item may have been mirrored or double-sided, and the passes that follow expect the
  // usual winding and culling.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
}

// Fills the background with one triangle, after the opaque items. The inverse view-projection lets
// the shader turn a screen position back into a view direction.
void GlRenderer::drawSky(const Material& sky, Camera& camera) {
  GlProgram& p = sky.texture ? *skyTexturedProgram_ : *skyProgram_;
  p.use();
  p.set("uInverseViewProjection", glm::inverse(camera.viewProjectionMatrix()));
  p.set("uTop", sky.skyTop);
  p.set("uHorizon", sky.skyHorizon);
  p.set("uBottom", sky.skyBottom);
  p.set("uExponent", sky.skyExponent);
  p.set("uTint", sky.color);
  p.set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textureFor(sky.texture));
  // Repeating horizontally lets lookups cross the picture's left and right edges without a seam.
  // The vertical wrapping is not touched.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  // A cleared depth buffer holds 1, and a sky at the far plane has just that depth: GL_LESS would
  // reject it, GL_LEQUAL lets it through. The sky writes no depth of its own.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  noteState(&p, sky.texture ? textureKind(sky.texture.get()) : 0, [&] {
    return format("{} '{}' {}", sky.texture ? "textured sky" : "sky", sky.name(), targetName());
  });
  slow_.run([] { glDrawArrays(GL_TRIANGLES, 0, 3); },
            [&] { return format("{} {}", sky.texture ? "textured sky" : "sky", targetName()); });
  ++drawCalls_;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

// Draws each active particle system as one batch of quads that face the camera. Blending must
// already be enabled and depth writes off, as renderCamera() arranges; only the blend factors are
// chosen here.
void GlRenderer::drawParticles(RenderSystem& world, Camera& camera) {
  Vector3 right = camera.transform()->right(), up = camera.transform()->up();
  Vector3 eye = camera.transform()->position();
  Matrix4 viewProjection = camera.viewProjectionMatrix();
  bool programReady = false;
  std::vector<std::uint32_t> indices;
  for (ParticleSystem* ps : world.particleSystems()) {
    if (!activeAndEnabled(ps) || ps->particleCount() == 0) continue;
    // The program is set up at the first system that has particles, so a world without any pays
    // for none of it.
    if (!programReady) {
      particleProgram_->use();
      particleProgram_->set("uViewProjection", viewProjection);
      particleProgram_->set("uTexture", 0);
      glDisable(GL_CULL_FACE);
      programReady = true;
    }
    const Material* m = ps->material.get();
    bool additive = m ? m->additive : false;
    // Blended particles are drawn far to near.
    std::vector<const Particle*> order;
    const Matrix4& toWorld = ps->transform()->localToWorldMatrix();
    bool local = ps->simulationSpace == ParticleSystem::Space::Local;
    for (const Particle& p : ps->particles()) order.push_back(&p);
    // Particles simulated in local space follow their object and are transformed here; the others
    // are already in world coordinates.
    auto worldOf = [&](const Particle& p) {
      return local ? math::transformPoint(toWorld, p.position) : p.position;
    };
    // Added light gives the same sum in any order, so additive systems skip the sort. Sorting is
    // within one system; the systems themselves are drawn in the world's order.
    if (!additive)
      std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
        return math::sqrMagnitude(worldOf(*a) - eye) > math::sqrMagnitude(worldOf(*b) - eye);
      });
    scratch_.clear();
    indices.clear();
    for (const Particle* p : order) {
      float t = std::clamp(p->age / p->lifetime, 0.0f, 1.0f);
      // Half the side of the quad, scaled from 1 at birth towards endSizeFactor at the end of
      // life. Size 2 with an end factor of 0.5 is multiplied by 0.75 at half its life, so `half`
      // is 0.75.
      float half = 0.5f * p->size * math::lerpUnclamped(1.0f, ps->endSizeFactor, t);
      Color c = p->color;
      const Color& e = ps->endColorFactor;
      c = {c.r * math::lerpUnclamped(1, e.r, t), c.g * math::lerpUnclamped(1, e.g, t),
           c.b * math::lerpUnclamped(1, e.b, t), c.a * math::lerpUnclamped(1, e.a, t)};
      float rad = p->rotation * math::kDeg2Rad;
      // Turns the camera's right and up axes by the particle's angle, so the quad keeps facing the
      // camera and spins in its plane. At 90 degrees r points along up and u against right.
      Vector3 r = (right * std::cos(rad) + up * std::sin(rad)) * half;
      Vector3 u = (up * std::cos(rad) - right * std::sin(rad)) * half;
      Vector3 centre = worldOf(*p);
      // The number of vertices written so far. The third particle starts at vertex 8, and its two
      // triangles use 8, 9, 10 and 8, 10, 11.
      auto base = static_cast<std::uint32_t>(scratch_.size() / kParticleStride);
      const Vector3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
      const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      for (int k = 0; k < 4; ++k) {
        float v[kParticleStride] = {corners[k].x, corners[k].y, corners[k].z, uvs[k].x, uvs[k].y,
                                    c.r,          c.g,          c.b,          c.a};
        scratch_.insert(scratch_.end(), std::begin(v), std::end(v));
      }
      for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    particleProgram_->set("uTint", m ? m->color : Color::white());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m && m->texture ? textureFor(m->texture) : particleDot_);
    if (additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // The whole buffer is replaced for every system. GL keeps the old contents alive for draws
    // already issued, so the same buffer can be filled again at once.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * 4), scratch_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                 GL_STREAM_DRAW);
    noteState(
        particleProgram_.get(),
        meshStates(additive ? 2 : 1, false, m && m->texture ? textureKind(m->texture.get()) : kMipmappedKind),
        [&] {
          return format("particles {} '{}' {}", additive ? "added" : "blended", m ? m->name() : "",
                        targetName());
        });
    drawElements(static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr,
                 [&] { return format("particles {} {}", additive ? "additive" : "alpha", targetName()); });
    ++drawCalls_;
  }
  glEnable(GL_CULL_FACE);
}

// Gives a UI picture a texture of its own, with the scale that takes its coordinates into that
// texture. With `exact` the texture has the picture's size, so coordinates need no change, as
// material shaders require. Otherwise the sides are rounded up to powers of two. The two forms
// have separate caches, since one picture may be drawn both ways.
GlRenderer::UiTexture GlRenderer::uiOwnTexture(const std::shared_ptr<Texture>& texture, bool exact) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {white_, {1, 1, 0, 0}};
  const int w = texture->width(), h = texture->height();
  UiOwn& own = (exact ? uiExact_ : uiOwn_)[texture.get()];
  // Partial updates need a texture of exactly the picture's size. In a padded one the copied edge
  // pixels would have to be renewed too, so that case goes to the full upload below.
  if (own.id && !own.owner.expired() && own.revision != texture->revision() && own.width == w &&
      own.height == h) {
    // When the picture cannot tell which rows changed, the revision stays outdated and the full
    // upload below takes over. A count of zero means that no pixels differ, and just the revision
    // is brought up to date.
    if (auto rows = texture->rowsChangedSince(own.revision)) {
      // Only the rows the picture changed (a font atlas gaining glyphs); GL row 0 is the bottom row.
      if (rows->count > 0) {
        const std::uint8_t* src = texture->image().rgba.data();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * rows->count * 4);
        // Row numbers count from the bottom here, while the image is stored top first. In a
        // picture 512 high, row 0 is read from source row 511.
        for (int r = 0; r < rows->count; ++r)
          std::copy_n(src + static_cast<std::size_t>(h - 1 - (rows->first + r)) * w * 4,
                      static_cast<std::size_t>(w) * 4, pixels.data() + static_cast<std::size_t>(r) * w * 4);
        glBindTexture(GL_TEXTURE_2D, own.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows->first, w, rows->count, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
        uiOwnRowsUploaded_ += rows->count;
      }
      own.revision = texture->revision();
    }
  }
  if (!own.id || own.revision != texture->revision() || own.owner.expired()) {
    if (!own.id) glGenTextures(1, &own.id);
    // A 300x200 picture goes into a 512x256 texture and gets the uv scale 0.586 by 0.781. The
    // space left over repeats the edge pixels, so filtering at the border does not pick up a
    // foreign colour.
    own.width = exact ? w : powerOfTwoAtLeast(w);
    own.height = exact ? h : powerOfTwoAtLeast(h);
    own.owner = texture;
    own.revision = texture->revision();
    std::vector<std::uint8_t> pixels = framed(texture.get(), own.width, own.height, 0, 0);
    uiOwnRowsUploaded_ += own.height;
    glBindTexture(GL_TEXTURE_2D, own.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, own.width, own.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Only level 0 exists, and without this limit the texture would be incomplete for filters that
    // use mipmaps. Filtering and wrapping come from uiSampler_, so they are not set here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  return {own.id,
          {static_cast<float>(w) / static_cast<float>(own.width),
           static_cast<float>(h) / static_cast<float>(own.height), 0, 0}};
}

// Finds or makes a place for a small UI picture on a shared page, so that many pictures can be
// drawn in one batch. Pages are filled in rows from left to right, each as high as its tallest
// picture. Large or tiling pictures, and any that arrive when the pages are full, go to
// uiOwnTexture() instead.
GlRenderer::UiTexture GlRenderer::uiTexture(const std::shared_ptr<Texture>& texture, bool inAtlas) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) inAtlas = true;  // white, from the page
  int w = texture ? texture->width() : 1, h = texture ? texture->height() : 1;
  if (!inAtlas || w > kUiAtlasMaxSide || h > kUiAtlasMaxSide) return uiOwnTexture(texture, false);
  auto toUv = [](const UiSlot& s, int tw, int th) {
    // Skips the padding around the picture. A 64x32 picture in a slot at (100, 200) gets the scale
    // 64/2048 by 32/2048 and the offset 102/2048 by 202/2048.
    float k = static_cast<float>(kUiPageSize);
    return Vector4{tw / k, th / k, (s.x + kUiPad) / k, (s.y + kUiPad) / k};
  };
  auto found = uiSlots_.find(texture.get());
  // The white of plain colour has no owner to expire: its slot stays.
  bool fresh = found == uiSlots_.end() || (texture && found->second.owner.expired());
  // An unchanged picture costs only this lookup. White is stored under the null key with revision
  // 0, so after the first time it also ends here.
  if (!fresh && found->second.revision == (texture ? texture->revision() : 0))
    return {uiPages_[found->second.page], toUv(found->second, w, h)};
  UiSlot slot;
  if (!fresh) {
    slot = found->second;  // same picture, new pixels: same place
  } else {
    int pw = w + 2 * kUiPad, ph = h + 2 * kUiPad;
    // No room left in this row: the next one starts above the tallest picture placed so far.
    if (uiPages_.empty() || pageX_ + pw > kUiPageSize) {
      pageX_ = 0;
      pageY_ += pageShelf_;
      pageShelf_ = 0;
    }
    if (uiPages_.empty() || pageY_ + ph > kUiPageSize) {
      if (static_cast<int>(uiPages_.size()) >= kUiAtlasPages) {
        // The pages cannot be emptied now, because commands handled earlier in this frame already
        // hold coordinates into them. The picture gets its own texture in the meantime.
        uiAtlasFull_ = true;  // start the pages over next frame
        return uiOwnTexture(texture, false);
      }
      GLuint page = 0;
      glGenTextures(1, &page);
      glBindTexture(GL_TEXTURE_2D, page);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kUiPageSize, kUiPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      uiPages_.push_back(page);
      // Only the newest page is filled further, so one cursor is enough for all of them.
      pageX_ = pageY_ = pageShelf_ = 0;
    }
    slot.page = uiPages_.size() - 1;
    slot.x = pageX_;
    slot.y = pageY_;
    pageX_ += pw;
    pageShelf_ = std::max(pageShelf_, ph);
  }
  slot.owner = texture;
  slot.revision = texture ? texture->revision() : 0;
  int pw = w + 2 * kUiPad, ph = h + 2 * kUiPad;
  std::vector<std::uint8_t> pixels = framed(texture.get(), pw, ph, kUiPad, kUiPad);
  glBindTexture(GL_TEXTURE_2D, uiPages_[slot.page]);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Uploads the picture with its padding, so the repeated edge pixels always match the new
  // contents.
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  ++uiAtlasUploads_;
  uiSlots_[texture.get()] = slot;
  return {uiPages_[slot.page], toUv(slot, w, h)};
}

// Returns the program for a UI material's shader, or null if it cannot be loaded or built, in
// which case drawUi() treats the command as an ordinary one.
GlProgram* GlRenderer::uiEffectProgram(const std::string& shader) {
  auto found = uiEffectPrograms_.find(shader);
  if (found != uiEffectPrograms_.end()) return found->second.get();
  // The empty entry is stored before loading. A failure therefore leaves a null behind, which
  // later frames find at once, so the error is logged a single time and the load is not tried
  // again.
  std::unique_ptr<GlProgram>& slot = uiEffectPrograms_[shader];
  std::shared_ptr<UiShaderSource> source = loadResource<UiShaderSource>(shader);
  if (!source) {
    log::error(format("UI material: no shader '{}' in the data (a .glsl file): drawn without it", shader));
    return nullptr;
  }
  try {
    slot = std::make_unique<GlProgram>(shaders::kUiVertex, source->text.c_str(), shader);
  } catch (const std::exception& e) {
    log::error(format("UI material: the shader '{}' does not compile: {}", shader, e.what()));
  }
  return slot.get();
}

// Chooses the first program with at least `textures` slots, or the last one if none is large
// enough. This relies on kUiSlotVariants being in ascending order. It may change the program in
// use, so callers call use() on the result.
GlProgram& GlRenderer::uiProgram(std::size_t textures) {
  std::size_t i = 0;
  while (i + 1 < uiPrograms_.size() && static_cast<std::size_t>(shaders::kUiSlotVariants[i]) < textures) ++i;
  GlProgram& p = *uiPrograms_[i];
  if (!p.samplersBound) {
    // glUniform1iv() acts on the program in use. Sampler units stay with the program, so array
    // element u is tied to unit u once and not again.
    p.use();
    GLint units[shaders::kUiTextureSlots];
    for (int u = 0; u < shaders::kUiTextureSlots; ++u) units[u] = u;
    glUniform1iv(p.location("uTextures"), shaders::kUiSlotVariants[i], units);
    p.samplersBound = true;
  }
  return p;
}

// Draws a UI list in three steps: copy the vertices, assign commands to batches while rewriting
// their texture coordinates and slots, then upload everything once and draw the batches in order.
// Coordinates are rewritten in place per command, so commands must not share vertices.
void GlRenderer::drawUi(const UiDrawList& list, int width, int height) {
  if (list.commands().empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // Done before any coordinates are computed for this frame, so none can refer to a page that is
  // about to be reused. The first page's texture is kept and refilled; the others are deleted.
  if (uiAtlasFull_) {
    uiSlots_.clear();
    pageX_ = pageY_ = pageShelf_ = 0;
    if (uiPages_.size() > 1) glDeleteTextures(static_cast<GLsizei>(uiPages_.size() - 1), uiPages_.data() + 1);
    uiPages_.resize(std::min<std::size_t>(uiPages_.size(), 1));  // refill from the first page
    uiAtlasFull_ = false;
  }
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  scratch_.assign(verts.size() * kUiStride, 0);
  for (std::size_t i = 0; i < verts.size(); ++i) {
    const OverlayVertex& v = verts[i];
    float data[kUiStride] = {v.position.x, v.position.y, v.uv.x,    v.uv.y, v.color.r,
                             v.color.g,    v.color.b,    v.color.a, 0};
    std::copy(std::begin(data), std::end(data), &scratch_[i * kUiStride]);
  }
  // Batches: runs of commands with one clip and at most kUiTextureSlots textures. The software
  // rasteriser pays per pixel for every slot of a batch's program, so a command that covers much of
  // the screen gets a batch of its own: with no texture lookup when it is plain colour, and without
  // blending when nothing in it is translucent.
  struct Batch {
    // endCommand is exclusive. A batch is drawn as one index range, from its first command's start
    // to its last command's end, so the commands' indices must follow each other in the list.
    std::size_t firstCommand, endCommand;
    std::vector<GLuint> textures;
    bool alone = false, opaque = false;
    GlProgram* effect = nullptr;  // a material's own program
  };
  std::vector<Batch> batches;
  const auto& cmds = list.commands();
  const float aloneArea = static_cast<float>(width) * static_cast<float>(height) * kUiAloneShare;
  const std::size_t slots = uiRestrained_ ? 1 : static_cast<std::size_t>(shaders::kUiTextureSlots);
  for (std::size_t c = 0; c < cmds.size(); ++c) {
    const UiDrawCommand& cmd = cmds[c];
    // Pictures that tile (texture coordinates beyond 0..1) keep their own texture.
    bool inside = true, solid = true;
    // The small tolerance lets coordinates that miss 0 or 1 through rounding still count as
    // inside. `solid` looks at vertex colours alone; the picture's own alpha is checked later.
    for (std::uint32_t v = cmd.firstVertex; v < cmd.firstVertex + cmd.vertexCount; ++v) {
      inside = inside && verts[v].uv.x >= -1e-4f && verts[v].uv.x <= 1.0001f && verts[v].uv.y >= -1e-4f &&
               verts[v].uv.y <= 1.0001f;
      solid = solid && verts[v].color.a >= 1.0f;
    }
    float area = 0;
    for (std::uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
      Vector2 a = verts[idx[i]].position, b = verts[idx[i + 1]].position, d = verts[idx[i + 2]].position;
      // Half the cross product is a triangle's area, and the absolute value makes its winding
      // irrelevant. A 100x50 quad adds 2500 twice, 5000 in all. Overlapping triangles count each
      // time, as they also cost drawing time each time.
      area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    const bool plain = !cmd.texture || cmd.texture->width() <= 0 || cmd.texture->height() <= 0;
    GlProgram* effect = cmd.material ? uiEffectProgram(cmd.material->shader) : nullptr;
    // A material's program reads the picture's own texture coordinates (it knows where the sprite lies
    // in its texture), so its texture stays out of the atlas.
    UiTexture ui;
    slow_.run(
        [&] {
          // A large plain command takes white_ directly rather than a slot on a page, as it is
          // drawn alone and gains nothing from sharing.
          ui = effect                       ? uiOwnTexture(cmd.texture, true)
               : plain && area >= aloneArea ? UiTexture{white_, {1, 1, 0, 0}}
                                            : uiTexture(cmd.texture, inside);
        },
        [&] {
          return format("ui picture '{}' {}x{}", cmd.texture ? cmd.texture->name() : std::string("white"),
                        cmd.texture ? cmd.texture->width() : 1, cmd.texture ? cmd.texture->height() : 1);
        });
    GLuint tex = ui.id;
    std::size_t slot = 0;
    if (effect) {
      Batch b{c, c + 1, {tex}, true, false, effect};
      batches.push_back(std::move(b));
    } else if (area >= aloneArea) {
      // Blending may be dropped only if the vertex colours and the picture are both fully opaque.
      // The picture is scanned last, when the cheaper tests have passed.
      Batch b{c, c + 1, {}, true, !uiRestrained_ && solid && (plain || textureOpaque(cmd.texture))};
      // A large plain command keeps an empty texture list, which selects the program without a
      // lookup. During the restricted first frames it binds white instead, to stay with the
      // one-picture program.
      if (!plain || uiRestrained_) b.textures.push_back(tex);
      batches.push_back(std::move(b));
    } else {
      // Only the latest batch is considered. Joining an earlier one would save draws but move the
      // command behind UI painted in between.
      bool fits =
          !batches.empty() && !batches.back().alone && cmds[batches.back().firstCommand].clip == cmd.clip;
      if (fits) {
        auto& t = batches.back().textures;
        auto it = std::find(t.begin(), t.end(), tex);
        if (it != t.end()) {
          // A picture already in the batch reuses its slot. With textures {A, B} a command using B
          // gets slot 1, and one using C gets slot 2 if the limit allows; otherwise a new batch
          // starts and the slot is 0 again.
          slot = static_cast<std::size_t>(it - t.begin());
        } else if (t.size() < slots) {
          slot = t.size();
          t.push_back(tex);
        } else {
          fits = false;
        }
      }
      if (!fits) batches.push_back({c, c, {tex}});
      batches.back().endCommand = c + 1;
    }
    for (std::uint32_t v = cmd.firstVertex; v < cmd.firstVertex + cmd.vertexCount; ++v) {
      float* d = &scratch_[static_cast<std::size_t>(v) * kUiStride];
      // Moves the coordinates to the picture's place in its texture: scale first, then offset. The
      // slot travels with every vertex, so one draw can mix several pictures.
      d[2] = d[2] * ui.uvTransform.x + ui.uvTransform.z;
      d[3] = d[3] * ui.uvTransform.y + ui.uvTransform.w;
      d[8] = static_cast<float>(slot);
    }
  }
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * 4), scratch_.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STREAM_DRAW);
  for (const Batch& b : batches) {
    if (b.opaque)
      glDisable(GL_BLEND);
    else
      glEnable(GL_BLEND);
    GlProgram& program = b.effect ? *b.effect : uiProgram(b.textures.size());
    program.use();
    program.set("uScreen", Vector2{static_cast<float>(width), static_cast<float>(height)});
    // The debug GUI draws with one of these programs and sets this to 1. Uniforms persist in the
    // program, so the value is sent for each batch.
    program.set("uTopDown", 0);
    if (b.effect) {
      const UiMaterial& material = *cmds[b.firstCommand].material;
      program.set("uMainTex", 0);
      // The material's values are sent by name for every draw, so changes to a material show
      // without any tracking.
      for (const auto& [name, value] : material.floats) program.set(name.c_str(), value);
      for (const auto& [name, value] : material.colors) program.set(name.c_str(), value);
    }
    for (std::size_t s = 0; s < b.textures.size(); ++s) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(s));
      glBindTexture(GL_TEXTURE_2D, b.textures[s]);
      glBindSampler(static_cast<GLuint>(s), uiSampler_);
    }
    const auto& clip = cmds[b.firstCommand].clip;
    if (clip) {
      glEnable(GL_SCISSOR_TEST);
      // The clip rectangle already counts from the bottom, as GL's scissor does. Fractions are
      // rounded outwards: x 10.4 with width 20.2 becomes x 10 with width 21. GL rejects negative
      // sizes, hence the lower bound of 0.
      glScissor(static_cast<GLint>(std::floor(clip->x)), static_cast<GLint>(std::floor(clip->y)),
                static_cast<GLsizei>(std::ceil(std::max(0.0f, clip->width))),
                static_cast<GLsizei>(std::ceil(std::max(0.0f, clip->height))));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    std::uint32_t first = cmds[b.firstCommand].firstIndex;
    std::uint32_t end = cmds[b.endCommand - 1].firstIndex + cmds[b.endCommand - 1].indexCount;
    noteState(&program, b.opaque ? 0 : 1, [&] {
      return format("ui {} x{} {}", b.effect ? cmds[b.firstCommand].material->shader : std::string("batch"),
                    b.textures.size(), b.opaque ? "opaque" : "blended");
    });
    drawElements(static_cast<GLsizei>(end - first), GL_UNSIGNED_INT, reinterpret_cast<void*>(first * 4ull),
                 [&] {
                   return format("ui {} x{} {}", b.effect ? "effect" : "batch", b.textures.size(),
                                 b.opaque ? "opaque" : "blended");
                 });
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  // Frees all the units the UI may have used, so the next frame's meshes are sampled with their
  // textures' own settings again.
  for (GLuint u = 0; u < static_cast<GLuint>(shaders::kUiTextureSlots); ++u) glBindSampler(u, 0);
  glActiveTexture(GL_TEXTURE0);
}

// Draws the debug GUI's lists with the UI's one-picture program and buffers. It runs last in the
// frame, so it appears above everything else, and it does nothing when no GUI exists or its lists
// are empty.
void GlRenderer::drawDebugGui(RenderSystem& world, int width, int height) {
  DebugGui* gui = world.guiIfAny();
  ImDrawData* data = gui ? gui->drawData() : nullptr;
  if (!data || data->CmdListsCount == 0) return;
  DebugGui::Atlas atlas = gui->atlas();
  // The font picture is uploaded again only when its revision changes, which happens rarely
  // compared with drawing.
  if (atlas.alpha && atlas.revision != guiFontRevision_) {
    if (!guiFont_) glGenTextures(1, &guiFont_);
    glBindTexture(GL_TEXTURE_2D, guiFont_);
    // Needed here in particular: at one byte per pixel a row need not be a multiple of 4 bytes,
    // and GL's default alignment would then skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.alpha);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The atlas holds coverage only: read it as white with that alpha.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    guiFontRevision_ = atlas.revision;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  GlProgram& program = uiProgram(1);
  program.use();
  program.set("uScreen", Vector2{static_cast<float>(width), static_cast<float>(height)});
  // These vertices count y from the top, unlike the overlay's, and the flag tells the shared
  // shader so.
  program.set("uTopDown", 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, guiFont_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* cl = data->CmdLists[n];
    scratch_.resize(static_cast<std::size_t>(cl->VtxBuffer.Size) * kUiStride);
    for (int i = 0; i < cl->VtxBuffer.Size; ++i) {
      const ImDrawVert& v = cl->VtxBuffer[i];
      float* d = &scratch_[static_cast<std::size_t>(i) * kUiStride];
      d[0] = v.pos.x;
      d[1] = v.pos.y;
      d[2] = v.uv.x;
      d[3] = v.uv.y;
      // The colour is packed with red in the lowest byte and alpha in the highest. 0x80FF0000 is
      // pure blue with alpha 128 / 255, about 0.5.
      d[4] = (v.col & 0xff) / 255.0f;
      d[5] = ((v.col >> 8) & 0xff) / 255.0f;
      d[6] = ((v.col >> 16) & 0xff) / 255.0f;
      d[7] = ((v.col >> 24) & 0xff) / 255.0f;
      d[8] = 0;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * 4), scratch_.data(),
                 GL_STREAM_DRAW);
    // These indices have the size of ImDrawIdx, not the 32 bits drawUi() uploads into the same
    // buffer. The draw call below derives its type from that size.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cl->IdxBuffer.Size) * sizeof(ImDrawIdx),
                 cl->IdxBuffer.Data, GL_STREAM_DRAW);
    for (int c = 0; c < cl->CmdBuffer.Size; ++c) {
      const ImDrawCmd& cmd = cl->CmdBuffer[c];
      // Entries with a callback are skipped without calling it, and clip rectangles without area
      // are dropped before they reach GL.
      if (cmd.UserCallback) continue;
      ImVec4 r = cmd.ClipRect;
      if (r.z <= r.x || r.w <= r.y) continue;
      // The clip rectangle is given by its corners with y from the top, while GL wants the lower
      // left corner and a size. In a window 720 high, y from 100 to 150 becomes a start of 570 and
      // a height of 50.
      glScissor(static_cast<GLint>(r.x), static_cast<GLint>(height - r.w), static_cast<GLsizei>(r.z - r.x),
                static_cast<GLsizei>(r.w - r.y));
      // Indices count from the command's own first vertex, so VtxOffset is added by GL. This lets
      // a list with 16-bit indices hold more than 65,536 vertices.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
      ++drawCalls_;
    }
  }
  glDisable(GL_SCISSOR_TEST);
}

// Copies the window's framebuffer into an image with the top row first. It returns nothing for an
// empty size or a GL error. The result is only meaningful before the buffers are swapped, as the
// back buffer's contents are undefined afterwards.
std::optional<Image> GlRenderer::readPixels(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // glGetError() also reports an error still pending from an earlier call, and that too ends in an
  // empty result.
  if (glGetError() != GL_NO_ERROR) return std::nullopt;
  Image img;
  img.width = width;
  img.height = height;
  img.rgba.resize(bottomUp.size());
  std::size_t row = static_cast<std::size_t>(width) * 4;
  // GL delivers the bottom row first, so row 0 of the image is taken from the last row read.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                img.rgba.data() + y * row);
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the screen is opaque
  return img;
}

}  // namespace rr
