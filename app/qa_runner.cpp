// The script runner and its engine-level commands.
#include "app/qa_runner.hpp"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/platform/host_messages.hpp"

namespace rr::qa {
namespace {

int parseCount(const std::string& text, const char* what) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || v < 0)
    throw ScriptError(format("{} must be a whole number of 0 or more (got '{}')", what, text));
  return v;
}

double parseNumber(const std::string& text, const char* what) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size())
    throw ScriptError(format("{} must be a number (got '{}')", what, text));
  return v;
}

void needWords(const Line& line, std::size_t min, std::size_t max, const char* usage) {
  if (line.words.size() < min || line.words.size() > max) throw ScriptError(format("usage: {}", usage));
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine) : engine_(engine), capture_(std::make_unique<log::Capture>()) {
  addCommand("frames", {[](const Line& l) {
                          needWords(l, 1, 1, "frames N");
                          parseCount(l.words[0], "N");
                        },
                        [](const Line& l, ScriptRunner& r) {
                          r.runFrames(std::stoi(l.words[0]));
                          return std::string();
                        }});
  addCommand("wait", {[](const Line& l) {
                        needWords(l, 1, 1, "wait SECONDS");
                        if (parseNumber(l.words[0], "SECONDS") < 0) throw ScriptError("SECONDS must not be negative");
                      },
                      [](const Line& l, ScriptRunner& r) {
                        r.runFor(std::stod(l.words[0]));
                        return std::string();
                      }});
  // The primary button is held while the mouse axes move by DX, DY spread over FRAMES frames.
  addCommand("swipe", {[](const Line& l) {
                         needWords(l, 3, 3, "swipe DX DY FRAMES");
                         parseNumber(l.words[0], "DX");
                         parseNumber(l.words[1], "DY");
                         if (parseCount(l.words[2], "FRAMES") < 1) throw ScriptError("FRAMES must be at least 1");
                       },
                       [](const Line& l, ScriptRunner& r) {
                         float dx = std::stof(l.words[0]), dy = std::stof(l.words[1]);
                         int frames = std::stoi(l.words[2]);
                         InputState& in = r.engine().input();
                         for (int i = 0; i < frames; ++i) {
                           r.engine().setInputPoller([&in, dx, dy, frames, i] {
                             if (i == 0) in.injectMouseButton(0, true);
                             in.injectMouseAxes(dx / static_cast<float>(frames), dy / static_cast<float>(frames));
                           });
                           r.runFrames(1);
                         }
                         r.engine().setInputPoller([&in] { in.injectMouseButton(0, false); });
                         r.runFrames(1);
                         r.engine().setInputPoller(nullptr);
                         return std::string();
                       }});
  addCommand("key", {[](const Line& l) { needWords(l, 1, 1, "key NAME"); },
                     [](const Line& l, ScriptRunner& r) {
                       InputState& in = r.engine().input();
                       std::string key = l.words[0];
                       r.engine().setInputPoller([&in, key] { in.injectKey(key, true); });
                       r.runFrames(1);
                       r.engine().setInputPoller([&in, key] { in.injectKey(key, false); });
                       r.runFrames(1);
                       r.engine().setInputPoller(nullptr);
                       return std::string();
                     }});
  // A host message, delivered during the next frame.
  addCommand("host", {[](const Line& l) {
                        if (l.words.size() < 2) throw ScriptError("usage: host OBJECT METHOD TEXT");
                      },
                      [](const Line& l, ScriptRunner&) {
                        std::string text = l.rest;
                        for (int i = 0; i < 2; ++i) {
                          std::size_t at = text.find_first_of(" \t");
                          text = at == std::string::npos ? std::string() : text.substr(text.find_first_not_of(" \t", at));
                        }
                        HostMessages::current().send(l.words[0], l.words[1], text);
                        return std::string();
                      }});
  addCommand("set", {[this](const Line& l) {
                       if (l.words.size() < 1) throw ScriptError("usage: set PREFIX.FIELD VALUE");
                       std::size_t dot = l.words[0].find('.');
                       if (dot == std::string::npos || !setters_.count(l.words[0].substr(0, dot)))
                         throw ScriptError(format("cannot set '{}'", l.words[0]));
                     },
                     [this](const Line& l, ScriptRunner&) {
                       std::size_t dot = l.words[0].find('.');
                       std::string value = l.rest.substr(l.rest.find(l.words[0]) + l.words[0].size());
                       std::size_t first = value.find_first_not_of(" \t");
                       value = first == std::string::npos ? std::string() : value.substr(first);
                       return setters_.at(l.words[0].substr(0, dot))(l.words[0].substr(dot + 1), value);
                     }});
  addCommand("expect", {[this](const Line& l) {
                          Expectation e = parseExpectation(l);
                          std::string field;
                          if (!findQuery(e.query, field)) throw ScriptError(format("unknown query '{}'", e.query));
                        },
                        [this](const Line& l, ScriptRunner&) -> std::string {
                          Expectation e = parseExpectation(l);
                          std::optional<std::string> actual = query(e.query);
                          if (!actual) return format("{}: no such field", e.query);
                          if (compare(*actual, e.op, e.value)) return {};
                          return format("expect {} {} {} failed: actual {}", e.query, opText(e.op), e.value,
                                        e.query == "log" ? "(the log does not match)" : "'" + *actual + "'");
                        },
                        true});
  addQuery("timescale", [](const std::string&) { return std::optional<std::string>(format("{}", Time::timeScale())); });
  addQuery("log", [this](const std::string&) {
    std::string all;
    for (const log::Line& line : capture_->lines()) all += line.text + "\n";
    return std::optional<std::string>(all);
  });
}

ScriptRunner::~ScriptRunner() { engine_.setInputPoller(nullptr); }

void ScriptRunner::addCommand(const std::string& name, CommandSpec spec) { commands_[name] = std::move(spec); }
void ScriptRunner::addQuery(const std::string& prefixOrName, Query query) { queries_[prefixOrName] = std::move(query); }
void ScriptRunner::addSetter(const std::string& prefix, Setter setter) { setters_[prefix] = std::move(setter); }

const ScriptRunner::Query* ScriptRunner::findQuery(const std::string& name, std::string& field) const {
  std::size_t dot = name.find('.');
  std::string key = dot == std::string::npos ? name : name.substr(0, dot);
  field = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  auto it = queries_.find(key);
  if (it == queries_.end()) return nullptr;
  if (dot != std::string::npos && field.empty()) return nullptr;
  return &it->second;
}

std::optional<std::string> ScriptRunner::query(const std::string& name) const {
  std::string field;
  const Query* q = findQuery(name, field);
  if (!q) return std::nullopt;
  return (*q)(field);
}

void ScriptRunner::check(const Script& script) const {
  for (const Line& line : script.lines) {
    auto it = commands_.find(line.command);
    try {
      if (it == commands_.end()) throw ScriptError(format("unknown command '{}'", line.command));
      if (it->second.check) it->second.check(line);
    } catch (const ScriptError& e) {
      throw ScriptError(format("{}:{}: {}", script.fileName, line.number, e.what()));
    }
  }
}

void ScriptRunner::runFrames(int count) {
  for (int i = 0; i < count; ++i) engine_.tick(kFrame);
}

void ScriptRunner::runFor(double seconds) {
  double end = engine_.time().unscaledTime + seconds;
  while (engine_.time().unscaledTime + 1e-9 < end) engine_.tick(kFrame);
}

int ScriptRunner::run(const Script& script, std::ostream& out) {
  try {
    check(script);
  } catch (const ScriptError& e) {
    out << e.what() << "\n";
    return 2;
  }
  int passed = 0, failed = 0;
  for (const Line& line : script.lines) {
    const CommandSpec& spec = commands_.at(line.command);
    std::string failure;
    try {
      failure = spec.run(line, *this);
    } catch (const std::exception& e) {
      failure = format("{} failed: {}", line.command, e.what());
    }
    if (!failure.empty()) {
      ++failed;
      out << script.fileName << ":" << line.number << ": " << failure << "\n";
    } else if (spec.counts) {
      ++passed;
    }
  }
  out << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

int runScriptFile(ScriptRunner& runner, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cout << file << ": cannot open the script\n";
    return 2;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return runner.run(splitScript(text, file), std::cout);
}

}  // namespace rr::qa
