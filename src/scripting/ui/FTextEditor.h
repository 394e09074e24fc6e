// The script editor window: one tab per open file, the buttons and boxes of
// the core editor's operations, the column ruler and the line numbers.
#pragma once
#include <memory>

#include "base/Hooks.h"
#include "desktop/ui/FormBase.h"
#include "scripting/TextEditor.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace orvix::ui {

class TNamedTabMemo;

class TTextEditForm : public TForm, public THooks, public editor::TEditorView {
  Q_OBJECT

 public:
  // The window of editor E, registered in F.
  TTextEditForm(forms::TFormRegistry& F, editor::TTextEditor& E);
  ~TTextEditForm() override;

  // The memo of the active page, or null.
  TNamedTabMemo* CurrentMemo() const;

  // Core notifications.
  void ScriptRunState(bool Running) override;
  void LoadEditorConfig(TIniFile& Ini) override;
  void SaveEditorConfig(TIniFile& Ini) override;
  // Power Off: each modified file saved, or offered to be saved.
  void SaveModifiedFiles() override;

  // The editor's view.
  std::unique_ptr<editor::TEditText> AddPage(uint32_t Colour) override;
  void RemovePage(int Index) override;
  void SetActivePage(int Index) override;
  void SetPageCaption(int Index, const std::string& Caption) override;
  void EditorChanged() override;
  void LineNumsChanged() override;

  QWidget* PARuler;
  QLabel* Label3;
  QLabel* Label4;
  QWidget* Panel1;
  QPushButton* PBNew;
  QPushButton* PBOpen;
  QPushButton* PBClose;
  QPushButton* PBSaveAs;
  QPushButton* PBSave;
  QPushButton* PBRun;
  QCheckBox* CBAutoSave;
  QCheckBox* CBHideOnRun;
  QCheckBox* CBRuler;
  QCheckBox* CBLineNums;
  QPushButton* PBHide;
  QPushButton* PBHelp;
  QWidget* PALNums;
  QListWidget* LBLNums;
  QTabWidget* PGEditors;

 protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  editor::TTextEditor& Editor;
  void CreateControls();
  void CBRulerClick();
  void PlaceRuler();
  void RulerMouseMove(int X);
  void RulerMouseLeave();
  void FollowMemoScroll();
  void AlignLineNums();
};

}  // namespace orvix::ui
