// The script dialog: the messages and choices of a waiting script, drawn
// from the core's dialog state one item at a time as the script sends them,
// with Continue and Cancel.
#pragma once
#include <QLabel>
#include <functional>
#include <vector>

#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"
#include "scripting/ScriptDialogState.h"

class QPushButton;

namespace orvix::ui {

// An item label; a clickable one calls its action when clicked.
class TDialogItemLabel : public QLabel {
 public:
  TDialogItemLabel(const QString& Text, QWidget* Parent, std::function<void()> OnClick);

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  std::function<void()> Click;
};

class TScriptForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The window of the script dialog D, registered in F.
  TScriptForm(forms::TFormRegistry& F, script::TScriptDialogState& D);
  ~TScriptForm() override;

  void ScriptDialogChanged() override;

  QWidget* PADisp;
  QPushButton* PBContinue;
  QPushButton* PBCancel;
  // The labels of the items shown, in item order (blank lines have none).
  const std::vector<TDialogItemLabel*>& ItemLabels() const { return Labels; }

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  script::TScriptDialogState& Dialog;
  void ClearLabels();
  void AddLabels();
  void WidenForLabels();
  void PlaceButtons();

  std::vector<TDialogItemLabel*> Labels;
  size_t ItemsShown = 0;  // the dialog items drawn so far
};

}  // namespace orvix::ui
