// Entry point: the runner's options, then the first scene.
#include "engine/core/Scene.h"
#include "engine/runner/Application.h"

int main(int argc, char** argv) {
  return engine::runApplication(argc, argv, [] { return engine::Scene::create("EmptyScene"); });
}
