// The trace window: record and display filters, skip and stop counts, the
// log one page at a time under its scroll bar with each line in its
// category's colours, and Save, Clear and Load. The display model is the
// core's (views/TraceView.h); this window draws it and wires its controls.
#pragma once
#include <functional>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "base/Hooks.h"
#include "desktop/ui/ClickLabel.h"
#include "desktop/ui/FormBase.h"
#include "operator/Settings.h"

namespace orvix {
struct TMachine;
}

namespace orvix::trace {
struct TTraceView;
}

namespace orvix::ui {

class TTraceForm : public TForm, public THooks {
  Q_OBJECT

 public:
  // The trace window V over the trace log of machine M, its lines in the
  // colours C (the settings').
  TTraceForm(forms::TFormRegistry& F, TMachine& M, trace::TTraceView& V, config::TTraceColours& C);

  TMachine& Mach;  // the machine the window shows and acts on
  trace::TTraceView& View;  // the view it draws
  config::TTraceColours& Colours;  // each category's colours
  ~TTraceForm() override;

  // THooks: rebuild the display; scroll the list to its last line.
  void TraceDisplay() override;
  void ShowLastTrace() override;

  QPushButton* PBHide;
  QPushButton* PBSave;
  QPushButton* PBClear;
  QPushButton* PBLoad;
  QPushButton* PBDisplay;
  QLabel* LALineCount;
  QCheckBox* CBResetClear;
  QCheckBox* CBAutoDisp;
  TClickLabel* LAFOColor;
  TClickLabel* LABrColor;
  QCheckBox* CBRecdFilter[8];
  QCheckBox* CBDispFilter[8];
  QLineEdit* EBSkip;
  QLineEdit* EBStop;
  QLineEdit* EBKey;
  QListWidget* LBTraceDisp;
  QScrollBar* SBPos;
  QTimer* TMUpdate;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QWidget* BuildTopPanel();
  QWidget* BuildRecordGroup();
  QWidget* BuildDisplayGroup();
  void WireControls();

  void PBDisplayClick();
  void SBPosChange(int Pos);
  void TMUpdateTimer();
  void SetTraceColors(bool FB);
  // A file action; a file error goes to the operator.
  void FileAction(const std::function<void()>& Action);
  // The page of the core's display into the list and the scroll bar.
  void ShowPage();
  void ShowLineCount();
  // The record boxes as the log records (something else may have changed it).
  void ShowRecordFlags();
  void SetLabelsEnabled();

  bool Syncing = false;  // the list and scroll bar are being set from the core
};

}  // namespace orvix::ui
