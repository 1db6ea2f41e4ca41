// Debug windows on Dear ImGui, fed from the engine's input and drawn by the renderer.
#include "engine/render/debug_gui.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <map>

#include "engine/assets/resources.hpp"
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/render/font_files.hpp"
#include "engine/render/utf8.hpp"

namespace rr {
namespace gui {
// Runs registered callbacks once per frame inside a private Dear ImGui context and keeps the
// resulting draw lists and font atlas for the renderer. The methods that use that context switch
// to it and then put the caller's back, so several contexts can coexist. While a frame is being
// built, a global pointer names the active instance; through it the free widget functions report
// the characters they show. Characters not seen before trigger a font rebuild at the start of the
// next frame, before ImGui begins it. A callback that throws has its open windows closed, so the
// others still run.
void resetScrollStack();
}
namespace {

// The size the font is rasterised at; labelAt() scales relative to it.
constexpr float kFontPixels = 16;
constexpr const char* kScreenWindow = "##screen";
// Set only during buildFrame(); outside it, require() does nothing.
DebugGui* gActive = nullptr;

void ignoreRecoveryNote(void*, const char*, ...) {}

void require(std::string_view text) {
  if (gActive) gActive->requireGlyphs(text);
}

}  // namespace

DebugGui::DebugGui(Engine& engine) : engine_(engine) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop ImGui from writing its settings and log files to disk.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  std::filesystem::path font = resolveFontFile(engine.resources(), kDefaultFontName);
  try {
    if (!font.empty()) fontData_ = readFileText(font);
  } catch (const std::exception& e) {
    log::warn(format("debug windows: cannot read font {}: {}", font.string(), e.what()));
  }
  if (fontData_.empty()) log::warn("debug windows: no CJK font found; using the built-in Latin font");
  // Without an earlier context this one stays current.
  ImGui::SetCurrentContext(previous ? previous : context_);
}

DebugGui::~DebugGui() {
  if (gActive == this) gActive = nullptr;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::DestroyContext(context_);
  // If the destroyed context was the current one, there is nothing valid to restore.
  if (previous != context_) ImGui::SetCurrentContext(previous);
}

int DebugGui::add(Component* owner, std::function<void()> draw) {
  int id = nextId_++;
  // The flag records that an owner was given, because a reference to a destroyed component reads
  // as null, just like no owner at all.
  entries_.push_back({id, Ref<Component>(owner), owner != nullptr, std::move(draw)});
  return id;
}

void DebugGui::remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void DebugGui::requireGlyphs(std::string_view utf8) {
  for (char32_t c : decodeUtf8(utf8)) {
    if (c < 0x80 || c > 0xFFFF) continue;  // ASCII is always there; the atlas holds the basic plane
    // Only a character not yet in the set asks for a rebuild, so repeating the same text every
    // frame costs no new atlas.
    if (glyphs_.insert(c).second) glyphsChanged_ = true;
  }
}

void DebugGui::rebuildFont() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  if (!fontData_.empty()) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
    for (char32_t c : glyphs_) builder.AddChar(static_cast<ImWchar>(c));
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    ranges_.assign(ranges.begin(), ranges.end());
    ImFontConfig config;
    // The bytes belong to fontData_, so the atlas must not free them. They stay loaded because
    // every rebuild reads them again.
    config.FontDataOwnedByAtlas = false;
    config.FontNo = 0;  // the first face of a collection
    // No oversampling, which keeps the atlas small when many CJK characters are in use.
    config.OversampleH = 1;
    config.OversampleV = 1;
    io.Fonts->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), kFontPixels, &config,
                                   ranges_.data());
  } else {
    io.Fonts->AddFontDefault();
  }
  io.Fonts->Build();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
  glyphsChanged_ = false;
  // Tells the renderer that its copy of the atlas is out of date.
  ++atlasRevision_;
}

void DebugGui::buildFrame(int width, int height) {
  // Drops entries whose owner is gone; those with a merely disabled owner stay and are skipped
  // below.
  std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner.get(); });
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  DebugGui* outer = gActive;
  gActive = this;
  // Must precede NewFrame(), which needs a built atlas and locks it. The flag starts out true, so
  // the first frame builds one.
  if (glyphsChanged_) rebuildFont();

  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height)));
  // ImGui requires a positive time step. Unscaled time keeps the windows responsive while game
  // time stands still.
  io.DeltaTime = std::max(1e-4f, static_cast<float>(engine_.time().unscaledDeltaTime));
  const InputState& in = engine_.input();
  Vector2 mouse = in.mousePosition();
  // Input counts y from the bottom, ImGui from the top: at height 720, a mouse y of 700 becomes
  // 20.
  io.MousePos = ImVec2(mouse.x, static_cast<float>(height) - mouse.y);
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = in.mouseButton(b);

  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  // An invisible window over the whole screen hosts widgets that callbacks make outside a window
  // of their own. It never comes to the front, so real windows stay above it.
  ImGui::Begin(kScreenWindow, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                   ImGuiWindowFlags_NoFocusOnAppearing);
  std::vector<Entry> running = entries_;  // callbacks may add or remove entries
  for (const Entry& e : running) {
    // Checked right before each call, since an earlier callback may have destroyed or disabled
    // this owner.
    Component* owner = e.owner.get();
    if (e.owned && (!owner || !owner->isActiveAndEnabled())) continue;
    // Remembers how many windows were open, so that a failure unwinds only what this callback
    // opened.
    int depth = context_->CurrentWindowStack.Size;
    try {
      e.draw();
    } catch (const std::exception& ex) {
      log::error(format("debug window of {} failed: {}",
                        owner && owner->gameObject() ? owner->gameObject()->path() : "?", ex.what()));
      // Close what the callback left open, so that the frame still ends cleanly.
      gui::resetScrollStack();
      while (context_->CurrentWindowStack.Size > depth) {
        // Unwinds what is still pushed inside the innermost window first; ImGui expects those
        // stacks to be balanced when the window ends.
        ImGui::ErrorCheckEndWindowRecover(ignoreRecoveryNote, nullptr);
        // ImGui insists that child windows are closed with EndChild() and others with End().
        if (context_->CurrentWindow->Flags & ImGuiWindowFlags_ChildWindow)
          ImGui::EndChild();
        else
          ImGui::End();
      }
    }
  }
  ImGui::End();
  ImGui::Render();
  frameBuilt_ = true;
  gActive = outer;
  ImGui::SetCurrentContext(previous ? previous : context_);
}

ImDrawData* DebugGui::drawData() const {
  if (!frameBuilt_) return nullptr;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImDrawData* data = ImGui::GetDrawData();
  ImGui::SetCurrentContext(previous);
  return data;
}

DebugGui::Atlas DebugGui::atlas() const {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  Atlas a;
  unsigned char* pixels = nullptr;
  // Asking an unbuilt atlas for its pixels would make ImGui build one on the spot, so before the
  // first frame the result has no pixels and zero size.
  if (ImGui::GetIO().Fonts->IsBuilt()) {
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &a.width, &a.height);
    a.alpha = pixels;
  }
  a.revision = atlasRevision_;
  ImGui::SetCurrentContext(previous);
  return a;
}

bool DebugGui::wantsPointer() const {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGuiWindow* hovered = context_->HoveredWindow;
  // The host window covers the screen and would otherwise claim the pointer everywhere.
  bool over = hovered && std::string_view(hovered->Name) != kScreenWindow;
  ImGui::SetCurrentContext(previous);
  return over;
}

namespace gui {

void space(float pixels) { ImGui::Dummy(ImVec2(0, pixels)); }

bool button(std::string_view text) {
  require(text);
  // ImGui needs a terminated string, which a view does not promise. The text is also the button's
  // identity, so equal texts in one window clash.
  return ImGui::Button(std::string(text).c_str());
}

void label(std::string_view text, float width) {
  require(text);
  // The wrap position is measured within the window, hence the cursor offset; zero width means no
  // wrapping.
  if (width > 0) ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  if (width > 0) ImGui::PopTextWrapPos();
}

void labelAt(const Rect& rect, std::string_view text, float fontSize, const Color& color) {
  require(text);
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
  // The position is the window's identity, so labels at different corners stay separate.
  std::string name = format("##labelAt{}_{}", rect.x, rect.y);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
  // A font size of 24 gives a scale of 24 / 16 = 1.5.
  ImGui::SetWindowFontScale(fontSize / kFontPixels);
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
  ImGui::End();
  ImGui::PopStyleVar();
}

bool beginWindow(int id, std::string_view title, Rect& rect) {
  require(title);
  // Applied only when the window appears; forcing it every frame would undo the user's dragging.
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Appearing);
  // ImGui hides what follows ## but identifies the window by the whole string, so equal titles
  // with different ids are separate windows.
  std::string name = format("{}##window{}", title, id);
  bool open =
      ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
  ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  rect = Rect(pos.x, pos.y, size.x, size.y);
  return open;
}

void endWindow() { ImGui::End(); }

namespace {
// Where each open scroll view stores its position, innermost last. The vectors must live until
// their endScrollView().
std::vector<Vector2*> gScrollStack;
}

// Used after a callback throws, when these pointers may refer to variables that no longer exist.
void resetScrollStack() { gScrollStack.clear(); }

void beginScrollView(Vector2& scroll, float width, float height) {
  // The vector's address identifies the area, so it must stay in the same place between frames.
  ImGui::BeginChild(ImGui::GetID(&scroll), ImVec2(width, height), false,
                    ImGuiWindowFlags_HorizontalScrollbar);
  // ImGui tracks the scrolling itself afterwards; the stored position matters only when the area
  // shows up again.
  if (ImGui::IsWindowAppearing()) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  }
  gScrollStack.push_back(&scroll);
}

void endScrollView() {
  if (!gScrollStack.empty()) {
    *gScrollStack.back() = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    gScrollStack.pop_back();
  }
  ImGui::EndChild();
}

Rect lastItemRect() {
  ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

}  // namespace gui
}  // namespace rr
