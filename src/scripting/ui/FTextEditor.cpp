/*
 * Puts the core text editor on screen with Qt: it builds the controls, turns clicks, edits and
 * page changes into calls on the core editor, and redraws from that editor's fields when told to.
 * Control goes down through the signal connections and comes back through the view calls, which
 * add, remove and caption pages or announce new state. View calls that change the tabs or boxes
 * block those widgets' signals, so a change made by the core is not reported back to it as the
 * operator's. One ruler is shared by all pages and moved to the active one. The line-number list
 * and the active memo keep each other's scroll position.
 */
#include "scripting/ui/FTextEditor.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/PanelColor.h"
#include "scripting/EditorRuler.h"
#include "scripting/ui/NamedTabMemo.h"
#include "scripting/ui/ReportFailure.h"
#include "desktop/ui/NamedControls.h"

namespace orvix::ui {


namespace {

constexpr int ButtonWidth = 50, ButtonHeight = 20;
constexpr int HideRight = 62;  // from the right edge to Hide's left

QPushButton* Button(QWidget* Parent, const char* Name, const char* Caption, const char* Hint, int X, int Y) {
  return MakeCaptioned<QPushButton>(Parent, Name, QString::fromUtf8(Caption), QString::fromUtf8(Hint),
                                    QRect(X, Y, ButtonWidth, ButtonHeight));
}

// The box takes its size from its caption, so the parent's font must be set before this call.
QCheckBox* CheckBox(QWidget* Parent, const char* Name, const char* Caption, const char* Hint, int X, int Y) {
  auto* B = MakeCaptioned<QCheckBox>(Parent, Name, QString::fromUtf8(Caption), QString::fromUtf8(Hint));
  B->move(X, Y);
  B->adjustSize();
  return B;
}

// A button's action: the core operation, its failure reported.
template <class F>
void OnClick(QPushButton* B, QObject* Context, F Action) {
  // The action is copied into the connection, since the caller's lambda is gone by the time of a
  // click. Context ends the connection when it is destroyed.
  QObject::connect(B, &QPushButton::clicked, Context, [Action] { ReportFailure(Action); });
}

}  // namespace

// The controls must exist before the editor gets its view, because EditorChanged and the other
// view calls use them without a check. The closing EditorChanged brings the new controls into line
// with what the editor already holds. The editor is kept by reference and used again in the
// destructor, so it must outlive the window.
TTextEditForm::TTextEditForm(forms::TFormRegistry& F, editor::TTextEditor& E)
    : TForm(F, forms::FITEXTEDIT, QString::fromLatin1(editor::FormHeading)), Editor(E) {
  // An ordinary window: only the control panel stays above the others.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setMinimumSize(300, 200);
  CreateControls();
  Editor.View = this;
  DesktopHooks().Editor = this;
  EditorChanged();
}

TTextEditForm::~TTextEditForm() {
  if (DesktopHooks().Editor == this) DesktopHooks().Editor = nullptr;
  // The view is cleared before Reset, so dropping the tabs cannot call back into a window that is
  // being destroyed. The comparison leaves the editor alone if another view has taken this one's
  // place.
  if (Editor.View == this) {
    Editor.View = nullptr;
    Editor.Reset();
  }
  // The tabs' memos go with the window's children, after this part of the
  // window: what they signal (a focused memo redraws) no longer reaches it.
  for (QObject* Child : findChildren<QObject*>()) Child->disconnect(this);
}

void TTextEditForm::CreateControls() {
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);

  // The ruler lives on the active tab page while it is shown.
  PARuler = new QWidget(this);
  PARuler->setObjectName(QStringLiteral("PARuler"));
  PARuler->setFixedHeight(29);
  PARuler->setAutoFillBackground(true);
  QPalette RP = PARuler->palette();
  RP.setColor(QPalette::Window, PanelColor(editor::RulerColour));
  PARuler->setPalette(RP);
  // Without tracking, Qt sends move events only while a mouse button is held, and the ruler has to
  // follow a plain hover.
  PARuler->setMouseTracking(true);
  PARuler->installEventFilter(this);
  Label3 = new QLabel(QString::fromStdString(editor::RulerScale()), PARuler);
  Label4 = new QLabel(QString::fromStdString(editor::RulerDigits()), PARuler);
  for (QLabel* L : {Label3, Label4}) {
    L->setFont(EditorFont());
    // The labels cover much of the ruler; letting the mouse through them makes the moves arrive at
    // PARuler, the one widget the event filter watches.
    L->setAttribute(Qt::WA_TransparentForMouseEvents);
    L->adjustSize();
  }
  PARuler->hide();

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(50);
  // The controls' places suit the classic 8-point dialog font.
  QFont Small = Panel1->font();
  Small.setPointSize(8);
  Panel1->setFont(Small);
  Layout->addWidget(Panel1);
  PBNew = Button(Panel1, "PBNew", "&New", "Create new edit (script) file", 8, 5);
  PBNew->setDefault(true);
  PBOpen = Button(Panel1, "PBOpen", "&Open", "Open an existing text file for editing", 68, 5);
  PBClose = Button(Panel1, "PBClose", "&Close", "Close editor tab", 128, 5);
  PBSaveAs = Button(Panel1, "PBSaveAs", "Save&As", "Save changes made to file", 8, 25);
  PBSave = Button(Panel1, "PBSave", "&Save", "Save changes made to file", 68, 25);
  PBRun = Button(Panel1, "PBRun", "&Run", "Run thist script file (if it's *.EC7)", 128, 25);
  CBAutoSave = CheckBox(Panel1, "CBAutoSave", "AutoSave", "Save modified files before Close or Run without prompting", 192, 3);
  CBHideOnRun = CheckBox(Panel1, "CBHideOnRun", "Hide on Run", "Hide this window while script is running", 192, 25);
  CBRuler = CheckBox(Panel1, "CBRuler", "Ruler", "Show Column Ruler", 280, 3);
  CBLineNums = CheckBox(Panel1, "CBLineNums", "Line Numbers", "Show line numbers", 280, 24);
  // The 608 for Hide and Help is only a starting place: resizeEvent moves both to keep their
  // distance from the right edge.
  PBHide = Button(Panel1, "PBHide", "&Hide", "Close editor window", 608, 5);
  PBHelp = Button(Panel1, "PBHelp", "&Help", "Display EC7 commands and syntax", 608, 25);
  PBHelp->setEnabled(false);
  PBHelp->hide();

  auto* Body = new QHBoxLayout;
  Body->setContentsMargins(0, 0, 0, 0);
  Body->setSpacing(0);
  Layout->addLayout(Body, 1);
  PALNums = new QWidget(this);
  PALNums->setObjectName(QStringLiteral("PALNums"));
  PALNums->setFixedWidth(40);
  auto* NumsLayout = new QVBoxLayout(PALNums);
  NumsLayout->setContentsMargins(0, 0, 0, 0);
  LBLNums = new QListWidget(PALNums);
  LBLNums->setObjectName(QStringLiteral("LBLNums"));
  LBLNums->setFont(EditorFont());
  LBLNums->setFrameShape(QFrame::NoFrame);
  LBLNums->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBLNums->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Scrolling by item makes the bar's value a row number. The memo's bar counts lines, so the two
  // values can be copied to each other directly.
  LBLNums->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  LBLNums->setSelectionMode(QAbstractItemView::NoSelection);
  LBLNums->setFocusPolicy(Qt::NoFocus);
  LBLNums->setUniformItemSizes(true);
  NumsLayout->addWidget(LBLNums);
  PALNums->hide();
  Body->addWidget(PALNums);
  PGEditors = new QTabWidget(this);
  PGEditors->setObjectName(QStringLiteral("PGEditors"));
  Body->addWidget(PGEditors, 1);

  OnClick(PBNew, this, [this] { Editor.PBNewClick(); });
  OnClick(PBOpen, this, [this] { Editor.PBOpenClick(); });
  OnClick(PBClose, this, [this] { Editor.PBCloseClick(); });
  OnClick(PBSaveAs, this, [this] { Editor.PBSaveAsClick(); });
  OnClick(PBSave, this, [this] { Editor.PBSaveClick(); });
  OnClick(PBRun, this, [this] { Editor.PBRunClick(); });
  OnClick(PBHide, this, [this] { Editor.PBHideClick(); });
  // Ctrl+S anywhere in the window is a click on Save (nothing while it is disabled).
  connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, PBSave, &QPushButton::click);
  connect(CBAutoSave, &QCheckBox::toggled, this, [this](bool On) { Editor.AutoSave = On; });
  connect(CBHideOnRun, &QCheckBox::toggled, this, [this](bool On) { Editor.HideOnRun = On; });
  connect(CBRuler, &QCheckBox::toggled, this, [this] { CBRulerClick(); });
  connect(CBLineNums, &QCheckBox::toggled, this, [this](bool On) { ReportFailure([this, On] { Editor.SetLineNumsOn(On); }); });
  // Only page changes from the tab widget itself arrive here; AddPage, RemovePage and
  // SetActivePage block the signal.
  connect(PGEditors, &QTabWidget::currentChanged, this,
          [this](int I) { ReportFailure([this, I] { Editor.SetActivePage(I); }); });
  // The operator scrolling the numbers scrolls the memo with them.
  connect(LBLNums->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int V) {
    // This does not go round in circles: the memo's change runs its Follow handler, which stops
    // when both bars hold the same value.
    if (TNamedTabMemo* M = CurrentMemo()) M->verticalScrollBar()->setValue(V);
  });
}

TNamedTabMemo* TTextEditForm::CurrentMemo() const {
  QWidget* Page = PGEditors->currentWidget();
  return Page ? Page->findChild<TNamedTabMemo*>() : nullptr;
}

std::unique_ptr<editor::TEditText> TTextEditForm::AddPage(uint32_t Colour) {
  auto* Page = new QWidget;
  auto* PageLayout = new QVBoxLayout(Page);
  PageLayout->setContentsMargins(0, 0, 0, 0);
  PageLayout->setSpacing(0);
  auto* Memo = new TNamedTabMemo(Page, Colour);
  PageLayout->addWidget(Memo);
  {
    // Adding the first tab or changing the index would emit currentChanged and enter the editor
    // while it is still waiting for the memo this call returns.
    const QSignalBlocker Quiet(PGEditors);
    PGEditors->setCurrentIndex(PGEditors->addTab(Page, QString()));
  }
  Page->setObjectName(QStringLiteral("TS%1").arg(PGEditors->currentIndex()));
  connect(Memo, &QPlainTextEdit::textChanged, this, [this] { ReportFailure([this] { Editor.SetButtons(); }); });
  connect(Memo, &QPlainTextEdit::blockCountChanged, this, [this] { ReportFailure([this] { Editor.GenLineNums(); }); });
  // The memo scrolls through its scroll bar, quietly when it follows the
  // cursor; either way it asks for its view to be redrawn.
  const auto Follow = [this, Memo] {
    // Memos on other pages must not move the list. Comparing the values also keeps frequent update
    // requests, such as those of a blinking cursor, from realigning the numbers each time.
    if (Memo == CurrentMemo() && LBLNums->verticalScrollBar()->value() != Memo->verticalScrollBar()->value())
      FollowMemoScroll();
  };
  connect(Memo->verticalScrollBar(), &QScrollBar::valueChanged, this, Follow);
  connect(Memo, &QPlainTextEdit::updateRequest, this, Follow);
  return std::make_unique<TMemoText>(Memo);
}

void TTextEditForm::RemovePage(int Index) {
  QWidget* Page = PGEditors->widget(Index);
  if (!Page) return;
  // The ruler is a child of the page it is shown on and would be deleted with it, so it goes back
  // to the window first. PlaceRuler later puts it on another page.
  if (PARuler->parentWidget() == Page) PARuler->setParent(this);
  {
    const QSignalBlocker Quiet(PGEditors);
    PGEditors->removeTab(Index);
  }
  // removeTab only takes the page out of the tab widget; the page, and the memo in it, must be
  // deleted here.
  delete Page;
}

void TTextEditForm::SetActivePage(int Index) {
  const QSignalBlocker Quiet(PGEditors);
  PGEditors->setCurrentIndex(Index);
}

void TTextEditForm::SetPageCaption(int Index, const std::string& Caption) {
  PGEditors->setTabText(Index, QString::fromStdString(Caption));
}

void TTextEditForm::EditorChanged() {
  setWindowTitle(QString::fromStdString(Editor.Heading));
  PBSave->setEnabled(Editor.SaveEnabled);
  PBRun->setEnabled(Editor.RunEnabled);
  PBSaveAs->setEnabled(Editor.SaveAsEnabled);
  PBClose->setEnabled(Editor.CloseEnabled);
  // The ruler box is missing from this list because its state lives only in the window; the core
  // has no field for it.
  for (auto [Box, On] : {std::pair{CBAutoSave, Editor.AutoSave}, std::pair{CBHideOnRun, Editor.HideOnRun},
                         std::pair{CBLineNums, Editor.LineNumsOn}}) {
    const QSignalBlocker Quiet(Box);
    Box->setChecked(On);
  }
  PlaceRuler();
}

void TTextEditForm::LineNumsChanged() {
  PALNums->setVisible(Editor.LineNumsOn);
  layout()->activate();  // the panel's place, for lining the numbers up
  const TNamedTabMemo* Memo = CurrentMemo();
  const int Height = Memo ? Memo->LineHeight() : LBLNums->fontMetrics().lineSpacing();
  // Clearing and refilling the list can move its scroll bar, and the handler on that bar would
  // scroll the memo along. The block lasts to the end of the method, so it covers FollowMemoScroll
  // too.
  const QSignalBlocker Quiet(LBLNums->verticalScrollBar());
  LBLNums->clear();
  // Each row gets the memo's line height rather than the list's own, otherwise the numbers would
  // drift away from their lines further down.
  for (const std::string& N : Editor.LineNums) {
    auto* It = new QListWidgetItem(QString::fromStdString(N), LBLNums);
    It->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    It->setSizeHint(QSize(0, Height));
  }
  // Blank rows below the last number let the list scroll as far as the memo.
  const int Spare = Memo ? Memo->viewport()->height() / Height + 2 : 0;
  // With a viewport 300 pixels high and lines of 15, Spare is 300 / 15 + 2 = 22 rows. Without a
  // memo it is 0.
  for (int I = 0; I < Spare; ++I) (new QListWidgetItem(LBLNums))->setSizeHint(QSize(0, Height));
  FollowMemoScroll();
}

void TTextEditForm::FollowMemoScroll() {
  if (!Editor.LineNumsOn) return;
  const TNamedTabMemo* M = CurrentMemo();
  if (!M) return;
  // Aligning comes first because it can change the list's height, and with it the range its scroll
  // bar accepts.
  AlignLineNums();
  LBLNums->verticalScrollBar()->setValue(M->verticalScrollBar()->value());
}

void TTextEditForm::AlignLineNums() {
  // The first number stands level with the memo's first line shown (below
  // the document's margin at the top of the file, at the edge once scrolled).
  const TNamedTabMemo* M = CurrentMemo();
  if (!M || !PALNums->isVisible()) return;
  const int Top = M->viewport()->mapTo(this, QPoint(0, 0)).y() - PALNums->mapTo(this, QPoint(0, 0)).y() +
                  M->FirstLineTop();
  // The space the list must leave below the viewport's end: a panel 400 high starting at 50, with
  // the viewport ending at 430, gives 400 - (430 - 50) = 20.
  const int Bottom = PALNums->height() - (M->viewport()->mapTo(this, QPoint(0, M->viewport()->height())).y() -
                                          PALNums->mapTo(this, QPoint(0, 0)).y());
  PALNums->layout()->setContentsMargins(0, std::max(0, Top), 0, std::max(0, Bottom));
  // Applies the margins at once instead of at the next event, so the caller scrolls a list that
  // already has its new size.
  PALNums->layout()->activate();
}

void TTextEditForm::CBRulerClick() {
  if (CBRuler->isChecked()) {
    PlaceRuler();
    ReportFailure([this] { Editor.PGPageChange(); });
  } else {
    PARuler->hide();
    // The value -1 is also what RulerMouseLeave sends, so no column position stays set once the
    // ruler is gone.
    if (TNamedTabMemo* M = CurrentMemo()) M->SetRuleX(-1);
  }
}

void TTextEditForm::PlaceRuler() {
  if (!CBRuler->isChecked()) return;
  QWidget* Page = PGEditors->currentWidget();
  // Changing the parent takes the ruler out of the old page's layout and hides it, which is why
  // show() follows below. The cast relies on AddPage giving each page a QVBoxLayout, and index 0
  // puts the ruler above the memo.
  if (Page && PARuler->parentWidget() != Page) {
    PARuler->setParent(Page);
    static_cast<QVBoxLayout*>(Page->layout())->insertWidget(0, PARuler);
  }
  if (const TNamedTabMemo* M = CurrentMemo()) {
    // The ruler's columns over the memo's columns.
    const int Left = M->frameWidth() + qRound(M->document()->documentMargin());
    // With a frame of 1 and a document margin of 4, both labels start at x = 5. Their tops, 1 and
    // 14, stack the scale over the digits within the ruler's 29 pixels.
    Label3->move(Left, 1);
    Label4->move(Left, 14);
  }
  PARuler->show();
}

// X counts from the ruler's left edge, but the memo needs it from its viewport's. Going through
// screen coordinates allows for the frame: if the viewport starts 1 pixel further right, 50
// becomes 49.
void TTextEditForm::RulerMouseMove(int X) {
  if (!CBRuler->isChecked()) return;
  if (TNamedTabMemo* M = CurrentMemo())
    M->SetRuleX(M->viewport()->mapFromGlobal(PARuler->mapToGlobal(QPoint(X, 0))).x());
}

void TTextEditForm::RulerMouseLeave() {
  if (TNamedTabMemo* M = CurrentMemo()) M->SetRuleX(-1);
}

bool TTextEditForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == PARuler) {
    if (Event->type() == QEvent::MouseMove)
      RulerMouseMove(static_cast<QMouseEvent*>(Event)->position().toPoint().x());
    else if (Event->type() == QEvent::Leave)
      RulerMouseLeave();
  }
  // The ruler's events are only observed here; passing them on leaves their normal handling in
  // place.
  return TForm::eventFilter(Watched, Event);
}

void TTextEditForm::showEvent(QShowEvent* Event) {
  TForm::showEvent(Event);
  ReportFailure([this] { Editor.PGPageChange(); });
}

void TTextEditForm::resizeEvent(QResizeEvent* Event) {
  TForm::resizeEvent(Event);
  PBHide->move(width() - HideRight, 5);
  PBHelp->move(width() - HideRight, 25);
  // The number of blank rows depends on the viewport's height, so a new size needs the list
  // rebuilt, not just realigned.
  if (Editor.LineNumsOn) LineNumsChanged();
}

void TTextEditForm::ScriptRunState(bool Running) { Editor.ScriptRunState(Running); }

void TTextEditForm::LoadEditorConfig(TIniFile& Ini) {
  ReportFailure([this, &Ini] { Editor.LoadConfig(Ini); });
}

// Unlike LoadEditorConfig, this and the two other plain forwards do not go through ReportFailure,
// so an exception from the editor reaches their caller.
void TTextEditForm::SaveEditorConfig(TIniFile& Ini) { Editor.SaveConfig(Ini); }

void TTextEditForm::SaveModifiedFiles() { Editor.SaveModifiedFiles(); }

}  // namespace orvix::ui
