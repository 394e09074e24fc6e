// What the platform gives the core: the interface thread's event pump and
// delivery of calls to it, sleeping, message boxes, file dialogs, the error
// panel, the busy cursor and ending the program. The desktop program and the
// batch runner each install their own host.
#pragma once
#include <functional>
#include <string>

namespace orvix::script {
class TScriptDialogState;
}

namespace orvix {

enum class TMsgButtons { OK, YesNo, YesCancel, YesNoCancel };
enum class TMsgIcon { None, Information, Warning, Error };
enum class TMsgResult { OK, Yes, No, Cancel };

struct TFileDialogRequest {
  std::string Title;
  std::string Folder;    // starting folder; empty for the last one used
  std::string FileName;  // the name filled in
  std::string Filters;   // entries separated by ";;", each "Text (pattern pattern)"
  int FilterIndex = 1;   // 1-based entry selected at first; the host writes back the last one
  bool Save = false;     // save dialog: the file need not exist
  bool ChooseFolder = false;
  std::string DefaultExt;  // added to a name typed without one, e.g. ".BIN"
};

// Where the shared open/save dialog ended: the folder it starts in when its
// kind of file names none, and the filter it ended with.
struct TDialogMemory {
  std::string Folder;
  int FilterIndex = 0;
};

class THost {
 public:
  virtual ~THost() = default;
  // Lets the interface thread process its pending events.
  virtual void ProcessMessages() {}
  // Sleeps MS milliseconds; called from any thread.
  virtual void SleepMs(int MS);
  // Runs F on the interface thread and waits for it; a direct call when the
  // caller already is the interface thread.
  virtual void RunOnInterfaceThread(const std::function<void()>& F) { F(); }
  virtual TMsgResult MessageBox(const std::string& Text, const std::string& Caption,
                                TMsgButtons Buttons, TMsgIcon Icon);
  // Returns false when the operator cancels; on confirmation Request.FileName
  // holds the chosen file or folder.
  virtual bool FileDialog(TFileDialogRequest& Request);
  // The modal error panel headed Title + " Error" (orvix::ShowErrorPanel
  // ends the current script first).
  virtual void ShowErrorPanel(const std::string& Title, const std::string& Message);
  virtual void SetBusyCursor(bool /*Busy*/) {}
  // The script dialog D has been shown and waits for the operator. A host
  // with windows leaves that to the dialog window; a host without answers it.
  virtual void ScriptDialogShown(script::TScriptDialogState& /*D*/) {}
  // A file has been written whole at Path (from any thread).
  virtual void FileWritten(const std::string& /*Path*/) {}
  // The screen's size in pixels, for placing windows.
  virtual void GetScreenSize(int& Width, int& Height) {
    Width = 1920;
    Height = 1080;
  }

  // The shared open/save dialog's memory, kept for as long as the host.
  TDialogMemory LastDialog;
};

// The host in force (never null).
THost& Host();
// Installs a host (null restores the plain host); returns the previous one.
THost* SetHost(THost* H);

// Shows the busy cursor for as long as it lives.
struct TBusyCursor {
  TBusyCursor() { Host().SetBusyCursor(true); }
  ~TBusyCursor() { Host().SetBusyCursor(false); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace orvix
