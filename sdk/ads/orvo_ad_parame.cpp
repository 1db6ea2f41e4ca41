// OrvoAdParame's defaults, text form and JSON form.
#include "sdk/ads/orvo_ad_parame.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "sdk/core/orvo_text.hpp"

namespace OrvoAdComponent {

// Builds the request record and writes it as a log line or as JSON for the host. Every constructor
// ends up in this one, which records the screen size, and then sets just the fields it was given;
// the rest keep their declared defaults. Without an engine the screen size stays 0 by 0, so a
// record can still be made.
OrvoAdParame::OrvoAdParame() {
  if (rr::Engine::exists()) {
    winSizeWidth = rr::Screen::width();
    winSizeHeight = rr::Screen::height();
  }
}

OrvoAdParame::OrvoAdParame(int location_, bool isTimeRefresh_) : OrvoAdParame() {
  location = location_;
  isTimeRefresh = isTimeRefresh_;
}

OrvoAdParame::OrvoAdParame(rr::Transform* parent_, float left_, float top_, float right_, float bottom_)
    : OrvoAdParame() {
  parent = parent_;
  left = left_;
  top = top_;
  right = right_;
  bottom = bottom_;
}

OrvoAdParame::OrvoAdParame(rr::Transform* parent_, float left_, float top_, float right_, float bottom_,
                           float scale_)
    : OrvoAdParame(parent_, left_, top_, right_, bottom_) {
  scale = scale_;
}

std::string OrvoAdParame::ToString() const {
  // A record without a parent prints an empty name here, whereas toJsonText writes null.
  std::string parentText = parent ? parent->name() : std::string();
  return rr::format("adParame: #location={}  #parent={} #left={} #top={} #right={} #bottom={} #scale={}",
                    location, parentText, floatText(left), floatText(top), floatText(right),
                    floatText(bottom), floatText(scale));
}

// Unset margins and sizes are sent as -1 rather than left out, and the screen size is the one
// taken at construction.
std::string OrvoAdParame::toJsonText() const {
  rr::Json json = rr::Json::object();
  json["location"] = location;
  json["isTimeRefresh"] = isTimeRefresh;
  // The parent travels as its object's name: a host cannot reach scene objects.
  json["parent"] = parent ? rr::Json(parent->name()) : rr::Json();
  json["left"] = left;
  json["top"] = top;
  json["right"] = right;
  json["bottom"] = bottom;
  json["width"] = width;
  json["height"] = height;
  json["scale"] = scale;
  json["winSizeWidth"] = winSizeWidth;
  json["winSizeHeight"] = winSizeHeight;
  json["language"] = language;
  json["color"] = {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
  return json.dump();
}

}  // namespace OrvoAdComponent
