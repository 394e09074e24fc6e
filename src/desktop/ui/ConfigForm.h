// The configuration window: the search folders with their five buttons, the
// output folder (both its machine's) and the start-up script. What the buttons do is the core's
// (interface/ConfigActions.h); this window shows the settings and wires its
// controls to those actions.
#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "desktop/ui/FormBase.h"

namespace orvix {
struct TMachine;
}

namespace orvix::config {
struct TConfigView;
struct TSettings;
}

namespace orvix::editor {
class TTextEditor;
}

namespace orvix::ui {

class TConfigForm : public TForm {
  Q_OBJECT

 public:
  // The configuration window of machine M's folders and the settings S, its
  // selection kept in V; its Run Script runs the start-up script in editor E.
  TConfigForm(forms::TFormRegistry& F, TMachine& M, config::TConfigView& V, config::TSettings& S,
              editor::TTextEditor& E);

  config::TConfigView& View;  // the window's state
  editor::TTextEditor& Editor;

  // Every control from the settings (they are read after the windows exist).
  void ShowSettings();

  QListWidget* LBSearchPaths;
  QPushButton* PBPath[5];  // Add, Change, Remove, Move Up, Move Down (tags 1 to 5)
  QLabel* LAOutputPath;
  QPushButton* PBOutputBrowse;
  QLineEdit* EBStartScript;
  QCheckBox* CBEnaStartScript;
  QPushButton* PBRunScript;
  QPushButton* PBScriptBrowse;
  QPushButton* PBHide;

 protected:
  void showEvent(QShowEvent* E) override;

 private:
  QWidget* BuildSearchGroup();
  QWidget* BuildOutputGroup();
  QWidget* BuildScriptGroup();
  void ShowPaths();
  void SetPathModButtons();

  TMachine& Mach;        // the machine whose folders the window shows and edits
  config::TSettings& Settings;  // the start-up script it shows and edits
  bool Syncing = false;  // the list is being filled from the settings
};

}  // namespace orvix::ui
