#pragma once

#include <functional>
#include <string>
#include <vector>

// The start-up loading as a coroutine that does one step per resume. Each step ends by
// handing the frame back; the next resume first counts the finished step (`onStepDone`
// with the number of steps done so far), then runs the next one. After the last step has
// been counted the tail runs in the same resume, and the coroutine is over.
//
// An exception inside a step, an expansion or the tail ends the coroutine with a failure; resuming
// a coroutine that is over fails too, as a dead coroutine would.
class LoadingCoroutine final {
 public:
  struct Step {
    std::string name;  // for the failure report
    std::function<void()> run;
    // A step known only once the loading runs: when the coroutine reaches it, it is
    // replaced by the steps this gives (it is no step of its own), and the first of them
    // runs. `run` is ignored then.
    std::function<std::vector<Step>()> expand;
  };
  enum class Status { Suspended, Finished, Failed };
  struct Result {
    Status status = Status::Suspended;
    std::string error;  // the failure's text, naming the step
  };

  LoadingCoroutine(std::vector<Step> steps, std::function<void()> tail,
                   std::function<void(int stepsDone)> onStepDone);

  Result resume();

  bool isOver() const { return over_; }
  int stepsDone() const { return done_; }
  int stepCount() const { return static_cast<int>(steps_.size()); }
  // The step that runs at the next resume, or "tail".
  std::string nextStepName() const;

 private:
  std::vector<Step> steps_;
  std::function<void()> tail_;
  std::function<void(int)> onStepDone_;
  size_t next_ = 0;
  int done_ = 0;
  bool started_ = false;
  bool over_ = false;
};

// The percentage the loading screen shows after `stepsDone` steps of `total`: rounded up
// and held at 100 (the loading takes one step more than its total).
int loadingPercent(int stepsDone, int total);
