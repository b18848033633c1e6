/*
 * Checks that the search by name tests the start node first and finishes one child's subtree
 * before its next sibling, so the deeper "Title" wins here. A null root or a missing name gives
 * null.
 */
#include <gtest/gtest.h>

#include "Lib/UILoader.h"
#include "engine/core/Node.h"

namespace {

std::shared_ptr<engine::Node> named(const std::string& name) {
  auto n = engine::Node::create();
  n->setName(name);
  return n;
}

TEST(UILoaderTest, DepthFirstFindsTheDeeperNodeOfTheFirstChildFirst) {
  auto root = named("root");
  auto first = named("Panel");
  auto deep = named("Title");
  auto second = named("Title");
  first->addChild(deep);
  root->addChild(first);
  root->addChild(second);

  EXPECT_EQ(UILoader::seekNodeByName(root, "Title"), deep);
  EXPECT_EQ(UILoader::seekNodeByName(root, "root"), root);
  EXPECT_EQ(UILoader::seekNodeByName(root, "Missing"), nullptr);
  EXPECT_EQ(UILoader::seekNodeByName(nullptr, "Title"), nullptr);
}

}  // namespace
