// One tab's memo of the script editor: the file's text in a fixed-pitch
// font, coloured by the kind of file, with the ruler's column line drawn over
// it while the mouse is on the ruler.
#pragma once
#include <QPlainTextEdit>
#include <QPointer>
#include <cstdint>

#include "scripting/EditText.h"

namespace orvix::ui {

class TNamedTabMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  TNamedTabMemo(QWidget* TabSheet, uint32_t Colour);

  QWidget* TabSheet;  // the tab page that holds it
  // The column line at X (viewport pixels); -1 removes it.
  void SetRuleX(int X);
  int RuleX() const { return FRuleX; }
  // The first line shown (0 for the file's first), the top of it in
  // viewport pixels, and the height of a line.
  int FirstLine() const;
  int FirstLineTop() const;
  int LineHeight() const;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  int FRuleX = -1;
};

// The editor's text of a tab, held by its memo.
class TMemoText : public editor::TEditText {
 public:
  explicit TMemoText(TNamedTabMemo* M) : Memo(M) {}
  std::string Text() const override;
  void SetText(const std::string& T) override;
  bool Modified() const override;
  void SetModified(bool M) override;
  int LineCount() const override;

 private:
  QPointer<TNamedTabMemo> Memo;
};

// The editor's fixed-pitch font (Courier New size 10, or the system's
// fixed-pitch font where there is no Courier New).
QFont EditorFont();

}  // namespace orvix::ui
