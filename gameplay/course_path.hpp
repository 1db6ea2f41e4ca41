// The course line of a level piece, written by the level generator: points a ball rolls through,
// with the speed the line can be taken at, how far the ball may stray, and marks for the bot.
#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

class CoursePath : public rr::Component {
 public:
  // What a stretch of line asks of the driver.
  enum Mark { Roll = 0, Jump = 1, WaitForPlatform = 2 };

  static void describeFields(rr::FieldList<CoursePath>& fields);

  // World positions of the ball's centre along the line, from the ball's start to the goal.
  std::vector<rr::Vector3> points;
  std::vector<float> speeds;      // m/s the line can be taken at up to this point
  std::vector<float> halfWidths;  // how far the centre may stray sideways here
  std::vector<int> marks;

  int size() const { return static_cast<int>(points.size()); }
  float speedAt(int i) const { return i < static_cast<int>(speeds.size()) ? speeds[i] : 8.0f; }
  float halfWidthAt(int i) const { return i < static_cast<int>(halfWidths.size()) ? halfWidths[i] : 1.0f; }
  int markAt(int i) const { return i < static_cast<int>(marks.size()) ? marks[i] : Roll; }

  // The segment [i, i+1] nearest to `p` among segments from `from` to `from + window`, and the
  // fraction along it.
  struct Place {
    int segment = 0;
    float t = 0;
    float distance = 0;  // from p to the nearest point of the segment
  };
  Place nearest(const rr::Vector3& p, int from = 0, int window = 1 << 30) const;
  // The point `ahead` metres further along the line from a place.
  rr::Vector3 pointAhead(const Place& place, float ahead) const;
  // Length of the whole line.
  float length() const;

  void awake() override;  // checks that the arrays agree
};
