// The ball icons (HUD slots, pause and win screens) are pictures of the 3D skins: the colours that
// cover a fair part of a skin's sphere cover a fair part of its icon, and the icon shows no colour
// of its own. A plain grey icon for the white-and-red ball is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/sprite.hpp"
#include "engine/assets/template.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "shell/config/config_rows.hpp"
#include "shell/config/game_config_data_base.hpp"
#include "tests/gameplay/play_fixture.hpp"

namespace rr::test {
namespace {

// Colour classes: 12 hues of 30 degrees for coloured pixels, then light neutral (white, grey) and dark.
constexpr int kHues = 12, kNeutral = 12, kDark = 13;
using Shares = std::array<double, 14>;

int colourClass(float r, float g, float b) {
  float hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi < 0.05f) return kDark;
  if ((hi - lo) / hi < 0.22f) return kNeutral;
  float d = hi - lo, h;
  if (hi == r)
    h = std::fmod((g - b) / d + 6, 6.0f);
  else if (hi == g)
    h = (b - r) / d + 2;
  else
    h = (r - g) / d + 4;
  return std::min(kHues - 1, static_cast<int>(h * 60 / 30));
}

Shares normalised(Shares s) {
  double sum = 0;
  for (double v : s) sum += v;
  for (double& v : s) v = sum > 0 ? v / sum : 0;
  return s;
}

// A skin texture as it covers the sphere: equirectangular, so each row weighs as its circle of latitude.
Shares skinShares(const Texture* texture, Color tint) {
  Shares s{};
  if (!texture) {
    s[colourClass(tint.r, tint.g, tint.b)] = 1;
    return s;
  }
  for (int y = 0; y < texture->height(); ++y) {
    double weight = std::sin(math::kPi * (y + 0.5) / texture->height());
    for (int x = 0; x < texture->width(); ++x) {
      Color c = texture->getPixel(x, y);
      s[colourClass(c.r * tint.r, c.g * tint.g, c.b * tint.b)] += weight;
    }
  }
  return normalised(s);
}

Shares imageShares(const Image& image) {
  Shares s{};
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const std::uint8_t* p = &image.rgba[i];
    s[colourClass(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f)] += p[3] / 255.0;
  }
  return normalised(s);
}

// A class's share, a hue counting with its neighbours (shading may tip a hue over a bin's edge).
double around(const Shares& s, int c) {
  if (c >= kHues) return s[c];
  return s[c] + s[(c + 1) % kHues] + s[(c + kHues - 1) % kHues];
}

// Every class over 20 % of one side has at least 8 % (with its neighbours) on the other.
::testing::AssertionResult sameColours(const Shares& skin, const Shares& icon) {
  for (int c = 0; c < 14; ++c) {
    if (skin[c] >= 0.2 && around(icon, c) < 0.08)
      return ::testing::AssertionFailure()
             << "class " << c << " covers " << skin[c] * 100 << " % of the skin but " << around(icon, c) * 100
             << " % of the icon";
    if (icon[c] >= 0.2 && around(skin, c) < 0.08)
      return ::testing::AssertionFailure()
             << "class " << c << " covers " << icon[c] * 100 << " % of the icon but " << around(skin, c) * 100
             << " % of the skin";
  }
  return ::testing::AssertionSuccess();
}

class BallIconTest : public PlayTest {
 protected:
  // What the skin template's renderer draws with: its first material's texture and colour.
  Shares skinOf(const std::string& name) {
    auto t = loadResource<Template>("Prefabs/Balls/" + name);
    EXPECT_TRUE(t) << name;
    if (!t) return {};
    GameObject* skin = instantiate(*t);
    auto* renderer = skin->getComponent<MeshRenderer>();
    EXPECT_TRUE(renderer && !renderer->sharedMaterials().empty()) << name;
    Shares s{};
    if (renderer && !renderer->sharedMaterials().empty()) {
      const Material& m = *renderer->sharedMaterials().front();
      s = skinShares(m.texture.get(), m.color);
    }
    destroyImmediate(skin);
    return s;
  }
};

TEST_F(BallIconTest, EveryIconShowsItsSkinsColours) {
  for (const auto& row : GameConfigDataBase::GetConfigDatas<balls>()) {
    auto icon = loadResource<Sprite>("UGUI/UI_Images/Icon_Ball/" + row->name);
    ASSERT_TRUE(icon && icon->texture()) << row->name;
    EXPECT_TRUE(sameColours(skinOf(row->name), imageShares(icon->texture()->image()))) << row->name;
  }
}

TEST_F(BallIconTest, AGreyOrRedIconOrAnotherSkinsDoesNotPassForTheWhiteAndRedBall) {
  Image grey;
  grey.width = grey.height = 8;
  grey.rgba.assign(8 * 8 * 4, 0);
  for (std::size_t i = 0; i < grey.rgba.size(); i += 4) {
    grey.rgba[i] = grey.rgba[i + 1] = grey.rgba[i + 2] = 150;
    grey.rgba[i + 3] = 255;
  }
  const std::string first = GameConfigDataBase::GetConfigDatas<balls>().front()->name;
  EXPECT_FALSE(sameColours(skinOf(first), imageShares(grey))) << first;
  // A red ball's picture does not pass for it either: its white half is missing.
  for (std::size_t i = 0; i < grey.rgba.size(); i += 4) grey.rgba[i + 1] = grey.rgba[i + 2] = 30;
  EXPECT_FALSE(sameColours(skinOf(first), imageShares(grey))) << first;
  // Nor does another skin's icon.
  for (const auto& row : GameConfigDataBase::GetConfigDatas<balls>()) {
    auto icon = loadResource<Sprite>("UGUI/UI_Images/Icon_Ball/" + row->name);
    ASSERT_TRUE(icon && icon->texture()) << row->name;
    EXPECT_EQ(sameColours(skinOf(first), imageShares(icon->texture()->image())), row->name == first)
        << row->name;
  }
}

}  // namespace
}  // namespace rr::test
