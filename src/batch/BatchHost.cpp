/*
 * Lets other threads hand work to the thread that built the host, and answers dialogs with printed
 * text. RunOnInterfaceThread and Post put calls in one queue under Lock; RunOne takes them out in
 * order and runs them with Lock released, so a call may queue more. Since RunOnInterfaceThread
 * blocks until its call is done, the interface thread has to keep pumping through ProcessMessages
 * or RunUntil.
 */
#include "batch/BatchHost.h"

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "scripting/ScriptDialogState.h"

namespace orvix {

TBatchHost::TBatchHost(std::ostream& O) : Out(O), InterfaceThread(std::this_thread::get_id()) {}

TBatchHost::~TBatchHost() {
  // Only posted calls belong to the queue; one with Fn set lives on its waiting caller's stack and
  // must not be deleted.
  for (TCall* C : Queue)
    if (!C->Fn) delete C;
}

void TBatchHost::Print(const std::string& Text) {
  std::string S;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\r') {
      // The CR of a CR LF pair is dropped and its LF kept, so the pair gives one line end, not
      // two.
      if (I + 1 < Text.size() && Text[I + 1] == '\n') continue;
      S += '\n';
    } else {
      S += Text[I];
    }
  }
  Out << S << std::endl;
}

bool TBatchHost::RunOne() {
  TCall* C;
  {
    std::lock_guard<std::mutex> L(Lock);
    if (Queue.empty()) return false;
    C = Queue.front();
    Queue.pop_front();
  }
  if (!C->Fn) {
    std::unique_ptr<TCall> Owned(C);
    try {
      Owned->Posted();
    } catch (const std::exception& E) {
      Print(std::string("[Batch] ") + E.what());
    }
    return true;
  }
  std::exception_ptr Failure;
  try {
    (*C->Fn)();
  } catch (...) {
    // Kept for the waiting thread, which rethrows it, instead of unwinding the interface thread's
    // pump.
    Failure = std::current_exception();
  }
  // C is on the waiter's stack and vanishes once the waiter sees Done, so it must not be touched
  // after this lock is released.
  std::lock_guard<std::mutex> L(Lock);
  C->Failure = Failure;
  C->Done = true;
  Changed.notify_all();
  return true;
}

void TBatchHost::ProcessMessages() {
  if (!OnInterfaceThread()) return;
  while (RunOne()) {
  }
}

void TBatchHost::RunOnInterfaceThread(const std::function<void()>& F) {
  // Queuing from the interface thread would wait forever for a call that only this thread runs.
  if (OnInterfaceThread()) {
    F();
    return;
  }
  TCall C;
  C.Fn = &F;
  std::unique_lock<std::mutex> L(Lock);
  Queue.push_back(&C);
  Changed.notify_all();
  Changed.wait(L, [&C] { return C.Done; });
  if (C.Failure) std::rethrow_exception(C.Failure);
}

void TBatchHost::Post(std::function<void()> F) {
  auto C = std::make_unique<TCall>();
  C->Posted = std::move(F);
  std::lock_guard<std::mutex> L(Lock);
  Queue.push_back(C.release());
  Changed.notify_all();
}

void TBatchHost::RunUntil(const std::function<bool()>& Done) {
  for (;;) {
    ProcessMessages();
    if (Done()) return;
    std::unique_lock<std::mutex> L(Lock);
    // The 5 ms limit gets Done tested again even when no call arrives, as its condition may change
    // without a notification.
    Changed.wait_for(L, std::chrono::milliseconds(5), [this] { return !Queue.empty(); });
  }
}

TMsgResult TBatchHost::MessageBox(const std::string& Text, const std::string& Caption,
                                  TMsgButtons Buttons, TMsgIcon) {
  Print("[" + Caption + "] " + Text);
  return Buttons == TMsgButtons::OK ? TMsgResult::OK : TMsgResult::Yes;
}

bool TBatchHost::FileDialog(TFileDialogRequest& Request) {
  Print("[" + Request.Title + "] " + Request.FileName + " (no dialog in a batch run: cancelled)");
  return false;
}

void TBatchHost::ShowErrorPanel(const std::string& Title, const std::string& Message) {
  ErrorPanels.push_back(Title + ": " + Message);
  Print("[" + Title + " Error] " + Message);
}

void TBatchHost::ScriptDialogShown(script::TScriptDialogState& D) {
  for (const auto& Item : D.Items) {
    if (Item.Kind == script::DICLIKLABEL)
      Print("  [" + std::to_string(Item.Tag) + "] " + Item.Text);
    else
      Print(Item.Text);
  }
  if (D.ActiveCtr > 0) {
    // An Option outside 1 to ActiveCtr falls back to 1: with ActiveCtr = 2, Option = 3 chooses 1.
    const int N = Option >= 1 && Option <= D.ActiveCtr ? Option : 1;
    Print("-> option " + std::to_string(N));
    D.ClickHandler(N);
  } else {
    // A script that waits goes on; one that does not finds the resume used up.
    if (D.ShowPbContinue || D.ShowPbCancel) Print("-> Continue");
    D.PBContinueClick();
  }
}

void TBatchHost::FileWritten(const std::string& Path) {
  std::lock_guard<std::mutex> G(WrittenLock);
  if (std::find(Written.begin(), Written.end(), Path) == Written.end()) Written.push_back(Path);
}

std::vector<std::string> TBatchHost::FilesWritten() const {
  std::lock_guard<std::mutex> G(WrittenLock);
  return Written;
}

}  // namespace orvix
