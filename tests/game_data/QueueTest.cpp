/*
 * Pins down how Queue numbers its elements: head is the position last taken and rear the position
 * last added, so live elements sit at head + 1 up to rear. Taking from an empty queue gives no
 * value and logs an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/Queue.h"
#include "engine/base/Log.h"

namespace {

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { engine::resetLogSink(); }
  std::vector<std::string> lines;
};

TEST_F(QueueTest, FirstInFirstOutAndRestartAtOneWhenEmptied) {
  Queue<char> q(3);
  EXPECT_EQ(q.head(), -1);
  EXPECT_EQ(q.rear(), -1);
  q.enQueue('a');
  q.enQueue('b');
  q.enQueue('c');
  EXPECT_EQ(q.deQueue(), 'a');
  EXPECT_EQ(q.deQueue(), 'b');
  EXPECT_EQ(q.deQueue(), 'c');
  EXPECT_TRUE(q.isEmpty());

  EXPECT_EQ(q.deQueue(), std::nullopt);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Error: The Queue is empty.");
  EXPECT_EQ(q.head(), 3);  // unchanged by the failed deQueue

  // Adding to an emptied queue restarts the numbering: head drops from 3 to 0 and 'd' lands at 1.
  q.enQueue('d');
  EXPECT_EQ(q.head(), 0);
  EXPECT_EQ(q.rear(), 1);
  ASSERT_NE(q.at(1), nullptr);
  EXPECT_EQ(*q.at(1), 'd');
}

TEST_F(QueueTest, RotationMovesBothEndsAndKeepsTheTakenElementReadable) {
  Queue<int> q(3);
  for (int v : {10, 20, 30}) q.enQueue(v);
  const int first = *q.deQueue();
  // The value 10 leaves position 1 and returns at 4, so both ends move up by one.
  q.enQueue(first);
  EXPECT_EQ(q.head(), 1);
  EXPECT_EQ(q.rear(), 4);
  std::vector<int> live;
  for (int p = q.head() + 1; p <= q.rear(); ++p) live.push_back(*q.at(p));
  EXPECT_EQ(live, (std::vector<int>{20, 30, 10}));
  ASSERT_NE(q.at(q.head()), nullptr);
  EXPECT_EQ(*q.at(q.head()), 10);

  // A long aim rotates the dots every frame; positions keep growing, storage does not.
  for (int i = 0; i < 10000; ++i) q.enQueue(*q.deQueue());
  EXPECT_EQ(q.size(), 3);
  EXPECT_EQ(q.rear() - q.head(), 3);
  // Only the element taken last stays readable; one position further back gives null.
  EXPECT_EQ(q.at(q.head() - 1), nullptr);

  q.clear();
  EXPECT_TRUE(q.isEmpty());
  EXPECT_EQ(q.head(), -1);
  EXPECT_EQ(q.rear(), -1);
  EXPECT_EQ(q.capacity(), 3);
}

}  // namespace
