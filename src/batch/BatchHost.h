// The host of the batch runner: no windows. The thread that creates it is the
// interface thread; calls from other threads wait in a queue until it runs
// them (in its pump or in RunUntil). Dialogs print to the output stream and
// continue by themselves.
#pragma once
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Host.h"

namespace orvix {

class TBatchHost : public THost {
 public:
  explicit TBatchHost(std::ostream& Out);
  ~TBatchHost() override;

  void ProcessMessages() override;
  void RunOnInterfaceThread(const std::function<void()>& F) override;
  TMsgResult MessageBox(const std::string& Text, const std::string& Caption, TMsgButtons Buttons,
                        TMsgIcon Icon) override;
  bool FileDialog(TFileDialogRequest& Request) override;
  void ShowErrorPanel(const std::string& Title, const std::string& Message) override;
  void ScriptDialogShown(script::TScriptDialogState& D) override;
  void FileWritten(const std::string& Path) override;
  // The files written in this run, each once, in the order of their first writing.
  std::vector<std::string> FilesWritten() const;

  // Runs the calls of other threads until Done() holds.
  void RunUntil(const std::function<bool()>& Done);
  // Queues F for the interface thread without waiting for it.
  void Post(std::function<void()> F);
  bool OnInterfaceThread() const { return std::this_thread::get_id() == InterfaceThread; }

  std::vector<std::string> ErrorPanels;  // "title: message" of every error panel shown
  int Option = 1;       // the option a script dialog's operator chooses

 private:
  struct TCall {
    const std::function<void()>* Fn = nullptr;
    std::function<void()> Posted;  // a call nobody waits for (owned by the queue)
    bool Done = false;
    std::exception_ptr Failure;
  };
  // Runs one queued call; false when none was waiting.
  bool RunOne();
  // Text for the output: the system's CR line ends become the host's.
  void Print(const std::string& Text);

  std::ostream& Out;
  std::thread::id InterfaceThread;
  std::mutex Lock;
  std::condition_variable Changed;
  std::deque<TCall*> Queue;
  mutable std::mutex WrittenLock;
  std::vector<std::string> Written;
};

}  // namespace orvix
