#pragma once
// SIGINT and SIGTERM end the host cleanly, also while a script never returns.
// The signals are taken by a thread of their own (never in a signal handler):
// it asks the frame loop to end, and when the loop has not ended a moment
// later because a script is stuck, it stops the running scripts. The quit then
// goes on as always; only the scripts' own quit hooks are skipped, since their
// engine is the one that was stuck. The preferences are still saved.
namespace app {

class SignalWatcher {
 public:
  // Call first in main: the signals are blocked in this thread and in every
  // thread started afterwards.
  static void Start();
  // The frame loop has ended; later signals need no script stopped.
  static void LoopEnded();
};

}  // namespace app
