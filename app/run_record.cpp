/*
 * Records a run as one JSON object per line and plays it back to see whether it ends the same way.
 * The recorder is used in the order open, attach, finish; the replay in the order load, attach,
 * run. Both hook into the same places of the engine: input, host messages, the start of each
 * frame, the log and the calendar clock. The recorder writes a header, the frames that have
 * something to tell and an end line. The replay feeds the frames back by number, then compares the
 * frame count, the save record and a digest of the game's log.
 */
#include "app/run_record.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/autoplay_run.hpp"
#include "app/build_info.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random_seed.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/host_messages.hpp"
#include "engine/platform/preference_store.hpp"
#include "engine/platform/save_directory.hpp"
#include "engine/render/render_system.hpp"
#include "engine/time/wall_clock.hpp"

namespace rr::app {
namespace {

constexpr const char* kFormatName = "railroller-record";
constexpr const char* kSaveKey = "_SaveKey";

// ---- what both sides share ----------------------------------------------------------------------

const char* const kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};

// Each event becomes a short array with its kind first, such as ["button", 0, true]; eventFrom
// reads the same layout, so the two must change together. A touch phase is written as a word,
// picked by its enum value, so kPhases must keep the order of TouchPhase.
Json eventJson(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::MouseMove:
      return Json::array({"move", e.x, e.y});
    case InputEvent::Kind::MouseButton:
      return Json::array({"button", e.code, e.down});
    case InputEvent::Kind::MouseAxes:
      return Json::array({"axes", e.x, e.y});
    case InputEvent::Kind::Key:
      return Json::array({"key", e.key, e.down});
    case InputEvent::Kind::Touch:
      return Json::array({"touch", e.code, kPhases[static_cast<int>(e.phase)], e.x, e.y});
    case InputEvent::Kind::ScreenSize:
      return Json::array({"screen", e.x, e.y});
  }
  // Reached only by a kind outside the enum; eventFrom refuses the empty array.
  return Json::array();
}

// Throws std::runtime_error for an element that is not one of the recorded kinds.
InputEvent eventFrom(const Json& j) {
  if (!j.is_array() || j.empty() || !j[0].is_string())
    throw std::runtime_error("an input event is not [kind, ...]");
  const std::string kind = j[0].get<std::string>();
  InputEvent e;
  // at() throws when the element is missing, so a truncated event is not read as zeros.
  auto number = [&](std::size_t i) { return j.at(i).get<float>(); };
  if (kind == "move" || kind == "axes" || kind == "screen") {
    e.kind = kind == "move"   ? InputEvent::Kind::MouseMove
             : kind == "axes" ? InputEvent::Kind::MouseAxes
                              : InputEvent::Kind::ScreenSize;
    e.x = number(1);
    e.y = number(2);
  } else if (kind == "button") {
    e.kind = InputEvent::Kind::MouseButton;
    e.code = j.at(1).get<int>();
    e.down = j.at(2).get<bool>();
  } else if (kind == "key") {
    e.kind = InputEvent::Kind::Key;
    e.key = j.at(1).get<std::string>();
    e.down = j.at(2).get<bool>();
  } else if (kind == "touch") {
    e.kind = InputEvent::Kind::Touch;
    e.code = j.at(1).get<int>();
    std::string phase = j.at(2).get<std::string>();
    // Turns the word back into its place in kPhases: "ended" gives 3, which is cast to the phase.
    // -1 remains for an unknown word.
    int found = -1;
    for (int i = 0; i < 5; ++i)
      if (phase == kPhases[i]) found = i;
    if (found < 0) throw std::runtime_error("unknown touch phase '" + phase + "'");
    e.phase = static_cast<TouchPhase>(found);
    e.x = number(3);
    e.y = number(4);
  } else {
    throw std::runtime_error("unknown input event '" + kind + "'");
  }
  return e;
}

// A missing key reads as "", so a run that saved nothing can still be compared with its replay.
std::string storedSaveRecord() {
  PreferenceStore& store = PreferenceStore::shared();
  return store.hasKey(kSaveKey) ? store.getString(kSaveKey) : std::string();
}

}  // namespace

namespace record_detail {

// The game's own log lines, from the boot and inside frames (the run loop's own lines around them
// differ between a run and its replay), without the lines that name the run's folders.
class LogDigest {
 public:
  // The listener stays registered for the object's lifetime and keeps a pointer to it, which is
  // why copying is deleted and the destructor removes it.
  explicit LogDigest(std::vector<std::string> skip) : skip_(std::move(skip)) {
    id_ = log::addListener([this](log::Level, std::string_view text) { add(text); });
  }
  ~LogDigest() { log::removeListener(id_); }
  LogDigest(const LogDigest&) = delete;
  LogDigest& operator=(const LogDigest&) = delete;
  // True from the start so that boot lines count; FrameMarks then switches it at the bounds of
  // each frame.
  bool counting = true;
  std::size_t lines = 0;
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  std::string hex() const { return format("{:016x}", hash); }

 private:
  void add(std::string_view text) {
    if (!counting) return;
    // An empty string would be found in every line and skip them all, so it is passed over.
    for (const std::string& s : skip_)
      if (!s.empty() && text.find(s) != std::string_view::npos) return;
    ++lines;
    // Each byte is mixed in by xor and multiply, so the order of bytes and lines matters. unsigned
    // char keeps bytes above 127 from being sign-extended.
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
    // The line break keeps lines apart: "ab" then "c" gives other input than "a" then "bc".
    hash = (hash ^ '\n') * 0x100000001b3ULL;
  }
  std::vector<std::string> skip_;
  int id_;
};

// Marks the frames for the digest: lines from the start of a frame to its end count.
class FrameMarks : public EngineSystem {
 public:
  // Until this is called both members are empty and the frame callbacks do nothing. The digest is
  // held by pointer and must live as long as frames run.
  void setUp(LogDigest& digest, std::function<void()> atFrameBegin) {
    digest_ = &digest;
    atFrameBegin_ = std::move(atFrameBegin);
  }
  int order() const override { return -1000000; }
  // Counting starts before the hook is called, so lines logged by the hook count too.
  void onFrameBegin() override {
    if (digest_) digest_->counting = true;
    if (atFrameBegin_) atFrameBegin_();
  }
  void onFrameEnd() override {
    if (digest_) digest_->counting = false;
  }

 private:
  LogDigest* digest_ = nullptr;
  std::function<void()> atFrameBegin_;
};

}  // namespace record_detail

namespace {
using record_detail::FrameMarks;
using record_detail::LogDigest;

// The replay takes every mode but "play" as autoplay. Levels given without autoplay do not count:
// such a run is "play".
std::string runMode(const AppOptions& o) {
  if (o.autoplay && !o.levels.empty()) return "levels";
  return o.autoplay ? "autoplay" : "play";
}

}  // namespace

// Hashes the relative name and the bytes of each regular file, so a renamed, added or changed file
// gives another fingerprint, while moving the whole folder does not. A folder that cannot be
// opened ends the walk at once and gives the hash's start value.
std::string dataFingerprint(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it =
           fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec));
  // The order of a directory walk is unspecified; without sorting, equal folders could give
  // different fingerprints.
  std::sort(files.begin(), files.end());
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  auto add = [&hash](const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
      hash = (hash ^ static_cast<unsigned char>(data[i])) * 0x100000001b3ULL;
  };
  std::vector<char> buffer(1 << 16);
  for (const fs::path& file : files) {
    std::string name = file.generic_string();
    // The size includes the closing zero byte, which parts the name from the contents: file "a"
    // holding "bc" differs from file "ab" holding "c".
    add(name.c_str(), name.size() + 1);
    std::ifstream in(folder / file, std::ios::binary);
    // The last read of a file usually comes up short and fails, but its bytes still count. A file
    // of 70000 bytes gives 65536, then 4464 through gcount(), then 0, which ends the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      add(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  return format("{:016x}", hash);
}

// ---- recording ----------------------------------------------------------------------------------

struct RunRecorder::State {
  std::ofstream out;
  std::filesystem::path file;
  AppOptions options;
  bool wallClock = false;  // a windowed run: calendar times as the frames met them
  std::int64_t stamp = 0;  // the calendar time the current frame reads
  // The previous frame's stamp; the frame line stores only the step from it.
  std::int64_t lastStamp = 0;
  Json frame;                         // the frame being gathered
  Json pendingInput = Json::array();  // the poll's events, for the frame about to begin
  // No frame time is negative, so the first frame always writes its "dt".
  double lastDelta = -1;
  std::unique_ptr<LogDigest> digest;
  Engine* engine = nullptr;

  // A frame that holds only its number "f" is left out; for the replay a missing frame means the
  // same frame time as before and no events. Text that is not valid UTF-8 gets replacement
  // characters, where the default would throw.
  void flush() {
    if (frame.is_object() && frame.size() > 1)
      out << frame.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    frame = Json();
  }
};

RunRecorder::RunRecorder() : state_(std::make_unique<State>()) {}

// The hooks in the engine go with it; the engine ends before this.
RunRecorder::~RunRecorder() { setWallClockSource({}); }

// Must come before attach, which writes to the stream and reads the options kept here. Returns ""
// or the problem. An existing file is overwritten.
std::string RunRecorder::open(const std::filesystem::path& file, const AppOptions& options) {
  State& s = *state_;
  s.out.open(file, std::ios::binary | std::ios::trunc);
  if (!s.out) return format("--record: '{}' cannot be written", file.string());
  s.file = file;
  s.options = options;
  s.wallClock = !options.headless;  // as the engine's clock: a windowed run follows the wall clock
  s.stamp = s.lastStamp = systemClockMilliseconds();
  // The clock source and the hooks keep this pointer; the state lives on the heap behind state_,
  // so its address stays the same.
  State* state = &s;
  // A windowed run's calendar times are the frames' own, so that a replay can give them back.
  if (s.wallClock) setWallClockSource([state] { return state->stamp; });
  return {};
}

// Writes the header with what the run starts from, then sets the hooks that gather the frames. The
// preferences and the seed are read here, so changes made later in the run are not taken for the
// start.
void RunRecorder::attach(Engine& engine) {
  State& s = *state_;
  s.engine = &engine;
  PreferenceStore& store = PreferenceStore::shared();
  Json prefs = Json::array();
  for (const std::string& key : store.keys()) {
    std::optional<PreferenceStore::Kind> kind = store.kindOf(key);
    // A key without a known kind is left out. The kind is stored beside the value so that the
    // replay can call the matching setter.
    if (!kind) continue;
    if (*kind == PreferenceStore::Kind::Int)
      prefs.push_back(Json::array({key, "int", store.getInt(key)}));
    else if (*kind == PreferenceStore::Kind::Float)
      prefs.push_back(Json::array({key, "float", store.getFloat(key)}));
    else
      prefs.push_back(Json::array({key, "text", store.getString(key)}));
  }
  const AppOptions& o = s.options;
  Json header = {
      {"format", kFormatName},
      {"version", kRecordFormatVersion},
      {"program", versionLine()},
      {"data", dataFingerprint(o.dataDir)},
      {"run", {{"mode", runMode(o)}, {"levels", o.levels}}},
      {"platform", o.platform},
      {"screen", {o.screenWidth, o.screenHeight}},
      // The language the run had, from --language or the environment's locale.
      {"language", o.language.empty() ? Device::languageName(Device::systemLanguage()) : o.language},
      {"safe_area", o.safeArea},
      {"dev", o.dev},
      {"clock", s.wallClock ? "wall" : "frames"},
      {"start", s.stamp},
      {"seed", randomMasterSeed()},
      {"prefs", prefs}};
  s.out << header.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';

  engine.input().setJournal([state = &s](const InputEvent& e) {
    // The poll comes before its frame begins: the events belong to the frame about to begin.
    state->pendingInput.push_back(eventJson(e));
  });
  engine.system<HostMessages>().setDeliveryHook([state = &s](std::vector<HostMessages::Delivered>& due) {
    // Touching frame["host"] would create the key, and the frame would then be written for
    // nothing.
    if (due.empty()) return;
    // A new key starts as null and push_back makes it an array; a second delivery in the same
    // frame adds to it.
    Json& list = state->frame["host"];
    for (const auto& d : due) list.push_back(Json::array({d.objectName, d.method, d.argument}));
  });
  // Lines with these paths are skipped because a replay has another save folder; their text could
  // not match.
  s.digest = std::make_unique<LogDigest>(
      std::vector<std::string>{saveDirectory().string(), o.dataDir.string(), s.file.string()});
  engine.system<FrameMarks>().setUp(*s.digest, [state = &s] {
    Engine& e = *state->engine;
    // Writes the frame before this one. A frame stays open until the next begins, so host messages
    // delivered during it still get in; finish writes the last.
    state->flush();
    state->frame = Json::object();
    state->frame["f"] = e.time().frameCount;
    double dt = e.time().unscaledDeltaTime;
    // Written only on change: a steady run has "dt" in its first frame and nowhere else.
    if (dt != state->lastDelta) state->frame["dt"] = dt;
    state->lastDelta = dt;
    if (state->wallClock) {
      state->stamp = systemClockMilliseconds();
      // With the last stamp at 1000 and this one at 1017 the frame gets "w": 17. The step is
      // negative when the system clock was set back, and no step is written as nothing.
      if (std::int64_t step = state->stamp - state->lastStamp; step != 0) state->frame["w"] = step;
      state->lastStamp = state->stamp;
    }
    // The events move into the frame and an empty array takes their place for the next poll.
    if (!state->pendingInput.empty()) state->frame["in"] = std::exchange(state->pendingInput, Json::array());
    // The loading screen waits for them: how long depends on the machine.
    if (RenderSystem::current().preparingShaders()) state->frame["sh"] = 1;
  });
}

// Does nothing when attach was never called, as there is then no digest and no header to close.
void RunRecorder::finish(Engine& engine) {
  State& s = *state_;
  if (!s.engine) return;
  // The last frame has no successor to write it, and its line must stand before the end line,
  // where the replay stops reading.
  s.flush();
  s.digest->counting = false;
  // The results the replay is measured against. load refuses a file without this line.
  Json end = {{"end",
               {{"frames", engine.time().frameCount},
                {"save", storedSaveRecord()},
                {"log_lines", s.digest->lines},
                {"log_digest", s.digest->hex()}}}};
  s.out << end.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  s.out.flush();
  log::info(format("recorded {} frames to {}", engine.time().frameCount, s.file.string()));
}

// ---- replay -------------------------------------------------------------------------------------

struct RunReplay::State {
  std::filesystem::path file;
  Json header;
  Json end;
  std::map<long long, Json> frames;  // by frame number
  // Empty until load has made the folder; the destructor removes only what load made.
  std::filesystem::path saveDir;
  AppOptions options;
  bool wallClock = false;
  std::int64_t stamp = 0;
  std::unique_ptr<LogDigest> digest;
  Engine* engine = nullptr;
  // One entry is enough for run to report a failed replay.
  std::vector<std::string> differences;
  double delta = 1.0 / 60.0;  // the recorded frame time, as it stands
  long long lastFrame = 0;

  // Null for a frame the recorder left out. The pointer goes into the map, which is not changed
  // after load.
  const Json* frameAt(long long f) const {
    auto it = frames.find(f);
    return it == frames.end() ? nullptr : &it->second;
  }
};

RunReplay::RunReplay() : state_(std::make_unique<State>()) {}

RunReplay::~RunReplay() {
  // The source holds a pointer to the state that is about to go.
  setWallClockSource({});
  std::error_code ec;
  if (!state_->saveDir.empty()) {
    // The save directory is reset before its folder is deleted. A failed deletion is ignored
    // through ec, as a destructor should not throw.
    setSaveDirectory({});
    std::filesystem::remove_all(state_->saveDir, ec);
  }
}

// Reads and checks the whole recording first and changes the options only after every check has
// passed. Returns "" or the problem.
std::string RunReplay::load(const std::filesystem::path& file, AppOptions& options) {
  State& s = *state_;
  s.file = file;
  std::ifstream in(file, std::ios::binary);
  if (!in) return format("--replay: '{}' cannot be read", file.string());
  std::string line;
  long long number = 0;
  try {
    // The first line must be the header. Blank lines are skipped but counted, so that the number
    // in an error message fits the file.
    while (std::getline(in, line)) {
      ++number;
      if (line.empty()) continue;
      Json j = Json::parse(line);
      if (number == 1) {
        s.header = std::move(j);
        continue;
      }
      if (j.contains("end")) {
        s.end = j["end"];
        break;
      }
      // A line without "f" throws and is reported with its number. The number is read before j is
      // moved into the map.
      long long f = j.at("f").get<long long>();
      s.frames[f] = std::move(j);
    }
  } catch (const std::exception& e) {
    return format("--replay: {} line {}: {}", file.string(), number, e.what());
  }
  const Json& h = s.header;
  // The type is checked first because value() throws on anything but an object.
  if (!h.is_object() || h.value("format", "") != kFormatName)
    return format("--replay: '{}' is not a railroller recording", file.string());
  if (h.value("version", 0) != kRecordFormatVersion)
    return format("--replay: '{}' is in recording format {}; this program reads format {}", file.string(),
                  h.value("version", 0), kRecordFormatVersion);
  if (h.value("program", "") != versionLine())
    return format("--replay: '{}' was recorded by {}; this is {}: a replay needs the same build",
                  file.string(), h.value("program", "?"), versionLine());
  // The recording holds only the fingerprint, not the data, so the folder comes from this run's
  // options.
  std::string data = dataFingerprint(options.dataDir);
  if (h.value("data", "") != data)
    return format(
        "--replay: the data folder '{}' is not the one '{}' was recorded with (fingerprint {}, recorded {})",
        options.dataDir.string(), file.string(), data, h.value("data", "?"));
  // Still null when the loop met no end line.
  if (!s.end.is_object())
    return format("--replay: '{}' has no end line: the recorded run did not finish", file.string());

  // The recorded run, headless, in a save folder of its own (the player's save stays out of it).
  std::string pattern = (std::filesystem::temp_directory_path() / "railroller-replay-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name
  // afterwards.
  if (!::mkdtemp(pattern.data())) return "--replay: no temporary save folder can be made";
  s.saveDir = pattern;
  const Json& run = h.at("run");
  options.headless = true;
  options.autoplay = run.value("mode", "play") != "play";
  options.levels = run.value("levels", "");
  options.platform = h.value("platform", "editor");
  options.screenWidth = h.at("screen").at(0).get<int>();
  options.screenHeight = h.at("screen").at(1).get<int>();
  options.language = h.value("language", "");
  options.safeArea = h.value("safe_area", "");
  options.dev = h.value("dev", false);
  options.saveDir = s.saveDir;
  options.frames = static_cast<int>(s.end.value("frames", 0LL));
  s.options = options;
  s.wallClock = h.value("clock", "frames") == "wall";
  // The game's calendar comes either from the recorded stamps or from the frame count, as it did
  // in the recorded run.
  options.clockFollowsFrames = !s.wallClock;
  s.stamp = h.value("start", 0LL);
  if (s.wallClock) setWallClockSource([state = &s] { return state->stamp; });
  return {};
}

// Puts the recorded start in place, preferences and seed, and sets hooks that answer from the
// frame lines. load must have succeeded, since the header and the frames come from it.
void RunReplay::attach(Engine& engine) {
  State& s = *state_;
  s.engine = &engine;
  PreferenceStore& store = PreferenceStore::shared();
  for (const Json& p : s.header.at("prefs")) {
    const std::string key = p.at(0).get<std::string>();
    const std::string kind = p.at(1).get<std::string>();
    if (kind == "int")
      store.setInt(key, p.at(2).get<int>());
    else if (kind == "float")
      store.setFloat(key, p.at(2).get<float>());
    else
      store.setString(key, p.at(2).get<std::string>());
  }
  setRandomMasterSeed(s.header.value("seed", 0ULL));

  engine.setInputPoller([state = &s] {
    // Called before the frame begins: the events of the frame about to begin.
    const Json* frame = state->frameAt(state->engine->time().frameCount + 1);
    if (!frame || !frame->contains("in")) return;
    for (const Json& e : frame->at("in")) state->engine->input().apply(eventFrom(e));
  });
  // Shaders were being prepared in the recorded frames that say so, whatever this run draws with.
  engine.system<RenderSystem>().setShaderPreparation({[] {},
                                                      [state = &s] {
                                                        // The recorder writes "sh" only while shaders are
                                                        // being prepared, so a missing key or a missing
                                                        // frame means ready.
                                                        const Json* frame =
                                                            state->frameAt(state->engine->time().frameCount);
                                                        return frame && frame->contains("sh");
                                                      }});
  engine.system<HostMessages>().setDeliveryHook([state = &s](std::vector<HostMessages::Delivered>& due) {
    // What the host said in the recorded run, not what this run's host says now.
    due.clear();
    const Json* frame = state->frameAt(state->engine->time().frameCount);
    if (!frame || !frame->contains("host")) return;
    for (const Json& m : frame->at("host"))
      due.push_back({m.at(0).get<std::string>(), m.at(1).get<std::string>(), m.at(2).get<std::string>()});
  });
  // The same kinds of path as in the recorder, but with this run's folders, so both digests leave
  // out the corresponding lines.
  s.digest = std::make_unique<LogDigest>(
      std::vector<std::string>{saveDirectory().string(), s.options.dataDir.string(), s.file.string()});
  engine.system<FrameMarks>().setUp(*s.digest, [state = &s] {
    Engine& e = *state->engine;
    long long f = e.time().frameCount;
    state->lastFrame = f;
    const Json* frame = state->frameAt(f);
    // A frame without "dt" keeps the last one: 0.02 at frame 5 and 0.03 at frame 9 make frames 6
    // to 8 run 0.02.
    if (frame && frame->contains("dt")) state->delta = frame->at("dt").get<double>();
    if (state->wallClock && frame && frame->contains("w")) state->stamp += frame->at("w").get<std::int64_t>();
    // Checks that the engine really ran the recorded time. The limit of five keeps a difference in
    // every frame from flooding the report.
    if (e.time().unscaledDeltaTime != state->delta && state->differences.size() < 5)
      state->differences.push_back(
          format("frame {} ran {} s; the recorded one {} s", f, e.time().unscaledDeltaTime, state->delta));
  });
}

// Returns 0 when the run matches, 1 when something differs and 2 when the recorded level range
// cannot be read and nothing is run.
int RunReplay::run(Engine& engine) {
  State& s = *state_;
  const long long frames = s.end.value("frames", 0LL);
  const std::string mode = s.header.at("run").value("mode", "play");
  if (mode == "levels") {
    std::optional<std::pair<int, int>> range = parseLevelRange(s.header.at("run").value("levels", ""));
    if (!range) {
      log::error(format("--replay: '{}' names no level range", s.file.string()));
      return 2;
    }
    runAutoplayLevels(engine, range->first, range->second);
  } else {
    // A windowed run's bot started once the menu showed, a headless one's at once.
    bool botWaits = mode == "autoplay" && s.wallClock;
    if (mode == "autoplay" && !botWaits) startAutoplay(engine);
    // Each frame takes the recorded time; the hook of the frame's start reads it.
    while (engine.time().frameCount < frames && !engine.quitRequested()) {
      // tick needs the time before the frame begins, but the hook updates delta only once it has
      // begun, so the next line is read ahead here.
      const Json* next = s.frameAt(engine.time().frameCount + 1);
      double dt = next && next->contains("dt") ? next->at("dt").get<double>() : s.delta;
      engine.tick(dt);
      // Asked after each frame until the bot has started, then no more.
      if (botWaits) botWaits = !startAutoplayInMenu(engine);
    }
  }
  // What is logged after the last frame is not the game's and must not reach the comparison.
  s.digest->counting = false;
  std::vector<std::string>& d = s.differences;
  // Also catches a replay that ended early because the game asked to quit.
  if (engine.time().frameCount != frames)
    d.push_back(format("the replay ran {} frames; the recording {}", engine.time().frameCount, frames));
  if (storedSaveRecord() != s.end.value("save", ""))
    d.push_back(format("the save record at the end is not the recorded one:\n  recorded {}\n  replayed {}",
                       s.end.value("save", ""), storedSaveRecord()));
  // The digest depends on text and order; the line count is given as well so that the message
  // shows whether lines are missing or only differ.
  if (s.digest->lines != s.end.value("log_lines", 0ULL) || s.digest->hex() != s.end.value("log_digest", ""))
    d.push_back(format("the game logged {} lines (digest {}); the recorded run {} (digest {})",
                       s.digest->lines, s.digest->hex(), s.end.value("log_lines", 0ULL),
                       s.end.value("log_digest", "")));
  if (d.empty()) {
    std::cout << format(
        "replay: {} frames as recorded; the save record and the game's {} log lines are the same\n", frames,
        s.digest->lines);
    return 0;
  }
  for (const std::string& line : d) std::cout << "replay differs: " << line << '\n';
  return 1;
}

}  // namespace rr::app
