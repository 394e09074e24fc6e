// The text of one tab of the script editor: the window's memo, or, without a
// window, plain text kept here. Lines are separated by '\n'.
#pragma once
#include <algorithm>
#include <string>

namespace orvix::editor {

class TEditText {
 public:
  virtual ~TEditText() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& T) = 0;
  // The memo's modified flag: set by every edit, cleared by the editor.
  virtual bool Modified() const = 0;
  virtual void SetModified(bool M) = 0;
  virtual int LineCount() const {
    const std::string T = Text();
    return static_cast<int>(std::count(T.begin(), T.end(), '\n')) + 1;
  }
};

class TPlainText : public TEditText {
 public:
  std::string Text() const override { return FText; }
  void SetText(const std::string& T) override {
    FText = T;
    FModified = true;
  }
  bool Modified() const override { return FModified; }
  void SetModified(bool M) override { FModified = M; }

 private:
  std::string FText;
  bool FModified = false;
};

}  // namespace orvix::editor
