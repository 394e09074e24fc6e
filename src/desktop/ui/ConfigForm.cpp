/*
 * Builds the configuration window from three groups and keeps its controls in step with the
 * machine's folders and the settings. The path and browse buttons run the core's actions through
 * Reported, which turns an exception into a message box, and the controls concerned are then read
 * back from the data. The script text and check box write straight to Settings. ShowPaths refills
 * the list under the Syncing flag, which keeps signals raised by the refill from being taken for
 * the operator's selection.
 */
#include "desktop/ui/ConfigForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

#include "views/ConfigActions.h"
#include "base/FilePaths.h"
#include "base/Host.h"
#include "machine/Machine.h"
#include "operator/Settings.h"
#include "desktop/ui/FixedFont.h"
#include "desktop/ui/NamedControls.h"

namespace orvix::ui {

using namespace orvix::config;

namespace {

QPushButton* Button(const char* Name, const char* Caption, const char* Hint, QWidget* Parent) {
  auto* B = MakeCaptioned<QPushButton>(Parent, Name, QString::fromLatin1(Caption), QString::fromLatin1(Hint));
  // Auto-default buttons in a dialog react to Enter; switched off, so that Enter in the script
  // field presses none of these.
  B->setAutoDefault(false);
  B->setFixedSize(80, 22);
  return B;
}

QString Native(const std::string& S) { return QString::fromStdString(S); }

QGridLayout* GroupGrid(QGroupBox* G) {
  auto* Grid = new QGridLayout(G);
  Grid->setSpacing(2);
  return Grid;
}

// An action that may fail tells the operator.
template <class F>
void Reported(F Action) {
  // An exception must not leave a slot, since Qt does not support throwing through its event loop.
  try {
    Action();
  } catch (const std::exception& E) {
    Host().MessageBox(E.what(), "Orvix", TMsgButtons::OK, TMsgIcon::Error);
  }
}

}  // namespace

TConfigForm::TConfigForm(forms::TFormRegistry& F, TMachine& M, config::TConfigView& V, config::TSettings& S,
                         editor::TTextEditor& E)
    : TForm(F, forms::FICONFIG, QStringLiteral("RID 7094 Azedazud - Configuration")), View(V), Editor(E), Mach(M),
      Settings(S) {
  setMinimumSize(500, 200);
  auto* Main = new QVBoxLayout(this);
  Main->setContentsMargins(6, 2, 6, 2);
  Main->setSpacing(2);
  Main->addWidget(BuildSearchGroup(), 1);
  Main->addWidget(BuildOutputGroup());
  Main->addWidget(BuildScriptGroup());
  auto* Bottom = new QHBoxLayout;
  Bottom->addStretch();
  PBHide = Button("PBHide", "Hide", "", this);
  Bottom->addWidget(PBHide);
  Main->addLayout(Bottom);
  connect(PBHide, &QPushButton::clicked, this, [this] { forms::HideForm(Forms, forms::FICONFIG); });
  ShowSettings();
}

QWidget* TConfigForm::BuildSearchGroup() {
  auto* G = new QGroupBox(QStringLiteral(" Search Paths "), this);
  auto* Grid = GroupGrid(G);
  auto* Note = new QLabel(
      QStringLiteral("These paths are searched in the given order to search for Scripts, Card and Tape "
                     "files, before finally searching in the EXE folder."),
      G);
  Note->setWordWrap(true);
  Note->setMinimumHeight(2 * Note->fontMetrics().lineSpacing());  // two lines at the fixed width
  Grid->addWidget(Note, 0, 0, 1, 2);
  LBSearchPaths = new QListWidget(G);
  LBSearchPaths->setObjectName(QStringLiteral("LBSearchPaths"));
  LBSearchPaths->setFont(LucidaConsole(12));
  // The list spans rows 1 to 6 beside the buttons in rows 1 to 5; the stretch on row 6 takes the
  // spare height, so the buttons stay packed at the top.
  Grid->addWidget(LBSearchPaths, 1, 0, 6, 1);
  for (int I = 0; I < 5; ++I) {
    const TPathButton& P = PathButtons[I];
    PBPath[I] = Button("", P.Caption, P.Hint, G);
    // The tag goes into the name and the property; SetPathModButtons later reads the property to
    // find the button's entry in Enabled.
    PBPath[I]->setObjectName(QStringLiteral("PBPath") + QString::number(P.Tag));
    PBPath[I]->setProperty("tag", int(P.Tag));
    PBPath[I]->setFixedHeight(19);
    Grid->addWidget(PBPath[I], 1 + I, 1);
    connect(PBPath[I], &QPushButton::clicked, this, [this, Tag = P.Tag] {
      Reported([this, Tag] { PBPathClick(View, Mach.Folders, Tag); });
      // Runs after a failure too, so the list shows whatever the folders hold by then.
      ShowPaths();
    });
  }
  Grid->setVerticalSpacing(1);
  Grid->setRowStretch(6, 1);
  connect(LBSearchPaths, &QListWidget::currentRowChanged, this, [this](int Row) {
    // clear() and setCurrentRow() in ShowPaths can raise this signal as well, with row -1 once the
    // list is emptied; without the guard that would pass for a choice by the operator.
    if (Syncing) return;
    LBSearchPathsClick(View, Mach.Folders, Row);
    SetPathModButtons();
  });
  return G;
}

QWidget* TConfigForm::BuildOutputGroup() {
  auto* G = new QGroupBox(QStringLiteral(" Output Path "), this);
  auto* Grid = GroupGrid(G);
  Grid->addWidget(new QLabel(QStringLiteral("Output path for Print, Punch, Trace, Dump, etc"), G), 0, 0);
  LAOutputPath = new QLabel(G);
  LAOutputPath->setObjectName(QStringLiteral("LAOutputPath"));
  Grid->addWidget(LAOutputPath, 1, 0);
  Grid->addWidget(new QLabel(QStringLiteral("(If blank, output is saved to the EXE folder)"), G), 2, 0);
  PBOutputBrowse = Button("PBOutputBrowse", "&Browse", "Browse to select folder for emulator output files", G);
  Grid->addWidget(PBOutputBrowse, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
  Grid->setColumnStretch(0, 1);
  connect(PBOutputBrowse, &QPushButton::clicked, this, [this] {
    Reported([this] { PBOutputBrowseClick(Mach.Folders); });
    LAOutputPath->setText(Native(Mach.Folders.Output));
  });
  return G;
}

QWidget* TConfigForm::BuildScriptGroup() {
  auto* G = new QGroupBox(QStringLiteral(" Startup Script "), this);
  auto* Grid = GroupGrid(G);
  Grid->addWidget(new QLabel(QStringLiteral("Script to be run at startup:-"), G), 0, 0);
  EBStartScript = new QLineEdit(G);
  EBStartScript->setObjectName(QStringLiteral("EBStartScript"));
  EBStartScript->setToolTip(QStringLiteral("Script file to be run at start-up"));
  Grid->addWidget(EBStartScript, 0, 1);
  PBScriptBrowse = Button("PBScriptBrowse", "&Browse", "Browse for script to run at start-up", G);
  Grid->addWidget(PBScriptBrowse, 0, 2);
  CBEnaStartScript = new QCheckBox(QStringLiteral("Enable Starup Script:-"), G);
  CBEnaStartScript->setObjectName(QStringLiteral("CBEnaStartScript"));
  CBEnaStartScript->setToolTip(QStringLiteral("Enables specified Script to run at start-up"));
  CBEnaStartScript->setLayoutDirection(Qt::RightToLeft);
  Grid->addWidget(CBEnaStartScript, 1, 0);
  PBRunScript = Button("PBRunScript", "Run Script", "Run the startup script", G);
  Grid->addWidget(PBRunScript, 1, 2);
  Grid->setColumnStretch(1, 1);
  // textEdited is raised by typing only, so the setText calls elsewhere do not write back into
  // Settings.
  connect(EBStartScript, &QLineEdit::textEdited, this,
          [this](const QString& S) { Settings.StartScript = S.toStdString(); });
  connect(CBEnaStartScript, &QCheckBox::toggled, this, [this](bool On) { Settings.RunStartScript = On; });
  connect(PBScriptBrowse, &QPushButton::clicked, this, [this] {
    Reported([this] { PBScriptBrowseClick(Settings, Mach.Folders); });
    EBStartScript->setText(Native(Settings.StartScript));
  });
  connect(PBRunScript, &QPushButton::clicked, this,
          [this] { Reported([this] { PBRunScriptClick(Editor, Settings, Mach.Folders); }); });
  return G;
}

void TConfigForm::showEvent(QShowEvent* E) {
  TForm::showEvent(E);
  // The data can change while the window is hidden, so it is read again on each show.
  ShowSettings();
}

void TConfigForm::ShowSettings() {
  ShowPaths();
  LAOutputPath->setText(Native(Mach.Folders.Output));
  EBStartScript->setText(Native(Settings.StartScript));
  // toggled, unlike textEdited, is raised by program changes too; blocked, so that showing the
  // setting does not count as editing it.
  const QSignalBlocker Quiet(CBEnaStartScript);
  CBEnaStartScript->setChecked(Settings.RunStartScript);
}

void TConfigForm::ShowPaths() {
  Syncing = true;
  LBSearchPaths->clear();
  for (const std::string& P : Mach.Folders.Search) LBSearchPaths->addItem(Native(P));
  // The list's own signal is muted here, so the selection handler is called directly; the row to
  // select is read from View after it has run.
  LBSearchPathsClick(View, Mach.Folders, View.PathSel);
  LBSearchPaths->setCurrentRow(View.PathSel);
  Syncing = false;
  SetPathModButtons();
}

void TConfigForm::SetPathModButtons() {
  const TPathButtonStates S = config::SetPathModButtons(View, Mach.Folders);
  // Enabled is indexed by the tag stored on the button, not by the button's place in PBPath.
  for (QPushButton* B : PBPath) B->setEnabled(S.Enabled[B->property("tag").toInt()]);
}

}  // namespace orvix::ui
