// Sequences: timeline placement, nested callbacks, loops, kept-alive sequences, kills and lifetimes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tweens.hpp"

namespace rr {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setConsoleEnabled(false); }
  void frames(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) engine.tick(dt);
  }
  Transform* object(const std::string& name) { return GameObject::create(name)->transform(); }
  // Game time in whole hundredths, for recording when things happen.
  int now() { return static_cast<int>(std::lround(engine.time().time * 100)); }

  Engine engine;
};

TEST_F(SequenceTest, ItemsPlayWhereTheTimelinePutsThem) {
  Transform* a = object("a");
  Transform* b = object("b");
  std::vector<std::string> log;
  Sequence s = tween::sequence();
  // The x move fills 0 to 1 s and the joined y move starts with it. The interval runs to 1.5 s,
  // where the callback sits; the scale waits until 1.75 s and ends at 2.25 s. The inserted
  // callback has an absolute time and does not push anything back.
  s.append(tween::moveLocalX(a, 10, 1).setEase(Ease::Linear).onComplete([&] {
     log.push_back("x@" + std::to_string(now()));
   }))
      .join(tween::moveLocalY(a, 5, 0.5f).setEase(Ease::Linear))
      .appendInterval(0.5f)
      .appendCallback([&] { log.push_back("cb@" + std::to_string(now())); })
      .append(tween::scaleLocal(b, 3, 0.5f).setDelay(0.25f))  // a nested delay shifts it on the timeline
      .insertCallback(0.25f, [&] { log.push_back("early@" + std::to_string(now())); });
  s.onComplete([&] { log.push_back("done@" + std::to_string(now())); });
  EXPECT_FLOAT_EQ(s.duration(), 2.25f);

  frames(10);  // 0.5 s
  EXPECT_NEAR(a->localPosition().x, 5, 1e-4f);
  EXPECT_NEAR(a->localPosition().y, 5, 1e-4f);
  // 34 frames have passed, so this is still 0.05 s before the scale begins.
  frames(24);                                    // 1.7 s
  EXPECT_EQ(b->localScale(), Vector3(1, 1, 1));  // still waiting for its delay
  frames(11);
  EXPECT_EQ(b->localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(log, (std::vector<std::string>{"early@25", "x@100", "cb@150", "done@225"}));
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, ALoopingSequenceRestartsFromItsStartValues) {
  // The menu's attention loop: ten turns of a circle, then a button pulse, forever.
  Transform* circle = object("circle");
  Transform* button = object("button");
  int turnsDone = 0, sequenceCompletes = 0;
  std::vector<Tween> allTweens;
  // 3600 degrees is ten full turns. The mode keeps them as real turns, where a shortest-way
  // rotation would have nothing to do.
  Tween turn = tween::rotateLocal(circle, {0, 0, 3600}, 1, RotateMode::FastBeyond360)
                   .setEase(Ease::InOutCirc)
                   .onComplete([&] {
                     ++turnsDone;
                     // Ten turns end at the starting angle, so setting the angles to zero causes
                     // no visible jump.
                     circle->setLocalEulerAngles({0, 0, 0});
                   });
  Tween grow = tween::scaleLocal(button, 1.2f, 0.5f);
  Tween shrink = tween::scaleLocal(button, 1, 0.8f);
  Sequence loop = tween::sequence();
  // One loop lasts 2.3 s: the turn to 1 s, growing to 1.5 s, shrinking to 2.3 s. With endless
  // loops the sequence's own completion callback must not run, as the zero count below confirms.
  loop.append(turn).append(grow).append(shrink).setLoops(-1, LoopType::Restart).onComplete([&] {
    ++sequenceCompletes;
  });
  int loopStarts = 0;
  // Placed at time 0, it runs once at the start of each loop, so it also shows that a restart
  // replays the beginning.
  loop.insertCallback(0, [&] { ++loopStarts; });
  allTweens = {turn, grow, shrink, loop};

  frames(10);  // 0.5 s: half way round in-out, so exactly five turns
  EXPECT_NEAR(math::deltaAngle(0, circle->localEulerAngles().z), 0, 0.1f);
  frames(20);  // 1.5 s: grown
  EXPECT_NEAR(button->localScale().x, 1.2f, 1e-4f);
  EXPECT_EQ(turnsDone, 1);
  frames(16);  // 2.3 s: the loop ends and restarts
  EXPECT_NEAR(button->localScale().x, 1, 1e-4f);
  frames(25);  // 3.55 s: second loop, 0.25 s into the pulse, grown from 1 again
  // The second loop is at 3.55 - 2.3 = 1.25 s, half way through growing. With the default out-quad
  // curve that is 0.75 of the way, a scale of 1.15.
  EXPECT_NEAR(button->localScale().x, 1 + 0.2f * evaluateEase(kDefaultEase, 0.5f), 1e-4f);
  EXPECT_EQ(turnsDone, 2);
  EXPECT_EQ(loopStarts, 2);
  EXPECT_EQ(loop.completedLoops(), 1);
  EXPECT_EQ(sequenceCompletes, 0);

  // Clearing the list stops everything without completing anything.
  for (Tween& t : allTweens) t.kill();
  allTweens.clear();
  const Vector3 scaleAtStop = button->localScale();
  frames(40);
  EXPECT_EQ(button->localScale(), scaleAtStop);
  EXPECT_EQ(turnsDone, 2);
  EXPECT_FALSE(loop.isActive());
  EXPECT_EQ(tween::system().activeCount(), 0);
}

TEST_F(SequenceTest, AKeptAliveSequenceTakesMoreAfterItCompleted) {
  // A counter that animates each new amount after the previous one.
  float shown = 0;
  int completes = 0;
  Sequence counter = tween::sequence();
  // Without this the sequence would be gone once complete, and the later append would have nothing
  // to extend.
  counter.setAutoKill(false).onComplete([&] { ++completes; });
  auto countTo = [&](float from, float to) {
    counter.append(tween::value(from, to, 0.5f, [&](float v) { shown = v; }).setEase(Ease::Linear));
  };
  countTo(0, 20);
  // Twice the tween's length, so the sequence has completed and is idle but still active.
  frames(20);
  EXPECT_EQ(shown, 20);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(counter.isActive());
  EXPECT_FALSE(counter.isPlaying());

  // Appending to a completed sequence sets it playing again from its old end. After 0.25 s of the
  // new half second the value is midway between 20 and 45, which is 32.5.
  countTo(20, 45);
  EXPECT_TRUE(counter.isPlaying());
  frames(5);
  EXPECT_NEAR(shown, 32.5f, 1e-3f);
  frames(10);
  EXPECT_EQ(shown, 45);
  EXPECT_EQ(completes, 2);
  counter.kill();
  EXPECT_FALSE(counter.isActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsItsTweensWithoutCompletingThem) {
  Transform* a = object("a");
  std::vector<std::string> calls;
  Tween inner =
      tween::moveLocalX(a, 10, 1).onComplete([&] { calls.push_back("inner complete"); }).onKill([&] {
        calls.push_back("inner kill");
      });
  Sequence s = tween::sequence();
  s.append(inner).onComplete([&] { calls.push_back("complete"); }).onKill([&] { calls.push_back("kill"); });
  frames(5);
  s.kill();
  // The nested tween's kill callback comes before the sequence's own, and neither completion
  // callback runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"inner kill", "kill"}));
  EXPECT_FALSE(inner.isActive());
}

TEST_F(SequenceTest, CompletingASequenceMovesEveryTweenToItsEnd) {
  Transform* a = object("a");
  Transform* b = object("b");
  int completes = 0;
  Sequence s = tween::sequence();
  s.append(tween::moveLocalX(a, 10, 1)).append(tween::scaleLocal(b, 2, 1)).onComplete([&] { ++completes; });
  frames(2);
  // Passing true completes before killing. The scale tween had not started yet, but it too is
  // taken to its end value.
  s.kill(true);
  EXPECT_EQ(a->localPosition().x, 10);
  EXPECT_EQ(b->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetDiesIsSkipped) {
  Transform* a = object("a");
  Transform* b = object("b");
  bool done = false;
  Sequence s = tween::sequence();
  s.append(tween::moveLocalX(a, 10, 0.5f)).append(tween::moveLocalX(b, 10, 0.5f)).onComplete([&] {
    done = true;
  });
  frames(4);
  // The target goes away in the middle of its move. The sequence must neither stop nor touch the
  // dead object, and it still plays the second tween on time.
  destroyImmediate(a->gameObject());
  frames(20);
  EXPECT_TRUE(done);
  EXPECT_EQ(b->localPosition().x, 10);
}

TEST_F(SequenceTest, YoyoSequencesPlayBackwards) {
  Transform* a = object("a");
  Sequence s = tween::sequence();
  // The second of the two loops runs backwards, so at 1.5 s the object is half way home and at 2 s
  // it is back at 0.
  s.append(tween::moveLocalX(a, 10, 1).setEase(Ease::Linear)).setLoops(2, LoopType::Yoyo);
  frames(30);  // 1.5 s
  EXPECT_NEAR(a->localPosition().x, 5, 1e-3f);
  frames(10);
  EXPECT_NEAR(a->localPosition().x, 0, 1e-4f);
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, KillByTargetReachesNestedTweens) {
  Transform* a = object("a");
  Transform* b = object("b");
  bool done = false;
  Sequence s = tween::sequence();
  s.append(tween::moveLocalX(a, 10, 0.5f)).join(tween::moveLocalX(b, 10, 0.5f)).onComplete([&] {
    done = true;
  });
  frames(2);
  // Returns how many tweens were killed: only the nested one that moves a. The sequence and the
  // tween on b carry on to completion.
  EXPECT_EQ(tween::kill(a), 1);
  const float ax = a->localPosition().x;
  frames(20);
  EXPECT_EQ(a->localPosition().x, ax);
  EXPECT_EQ(b->localPosition().x, 10);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, TweensThatCannotBePlacedAreRefused) {
  // Collects the log messages, since a refused tween is reported there and not by an exception.
  log::Capture capture;
  Transform* a = object("a");
  Tween dead = tween::moveLocalX(a, 1, 1);
  dead.kill();
  Tween shared = tween::moveLocalY(a, 1, 1);
  Sequence first = tween::sequence();
  Sequence second = tween::sequence();
  // Only the shared tween is taken; the dead one and the sequence itself leave the timeline
  // unchanged, hence a duration of 1.
  first.append(dead).append(shared).append(first);
  // The shared tween already belongs to the first sequence and is refused. The endless one is
  // accepted but counted as a single loop of 1 s.
  second.append(shared).append(tween::scaleLocal(a, 2, 1).setLoops(-1));
  EXPECT_TRUE(capture.contains("tween sequence: cannot add a tween that was killed"));
  EXPECT_TRUE(capture.contains("tween sequence: the tween is already part of a sequence"));
  EXPECT_TRUE(capture.contains("tween sequence: a sequence cannot contain itself"));
  EXPECT_TRUE(
      capture.contains("tween sequence: a tween that loops forever plays one loop inside a sequence"));
  EXPECT_FLOAT_EQ(first.duration(), 1);
  EXPECT_FLOAT_EQ(second.duration(), 1);
}

TEST_F(SequenceTest, DelayedSequenceStartsItsTweensAfterTheDelay) {
  Transform* a = object("a");
  a->setLocalPosition({2, 0, 0});
  Sequence s = tween::sequence();
  s.append(tween::moveLocalX(a, 4, 0.5f).setEase(Ease::Linear)).setDelay(0.5f);
  // At 0.4 s the delay of 0.5 s is still running, so the tween has not yet read its start value.
  frames(8);
  a->setLocalPosition({0, 0, 0});  // moved before the sequence started: the tween starts from here
  frames(7);
  // 0.25 s into the tween it is half way from 0 to 4. Had the start been read when the tween was
  // made, with x at 2, the result would be 3.
  EXPECT_NEAR(a->localPosition().x, 2, 1e-3f);
}

}  // namespace
}  // namespace rr
