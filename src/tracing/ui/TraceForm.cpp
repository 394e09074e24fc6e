/*
 * Shows the trace log one page at a time in a Qt window, with controls for recording and display
 * filters, files and category colours. Paging and filtering are worked out on the TTraceView by
 * functions of orvix::trace; the form hands them the operator's actions, and ShowPage rebuilds the
 * list and the scroll bar from the view. A half-second timer picks up changes made elsewhere.
 * Syncing is set during a rebuild, so that signals raised by the rebuild itself are not taken for
 * the operator's.
 */
#include "operator/Settings.h"

#include "machine/Machine.h"
#include "tracing/ui/TraceForm.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <exception>

#include "base/Host.h"
#include "desktop/ui/DesktopHooks.h"
#include "desktop/ui/FixedFont.h"
#include "desktop/ui/KeyFilter.h"
#include "desktop/ui/PanelColor.h"
#include "views/TraceView.h"
#include "desktop/ui/NamedControls.h"

namespace orvix::ui {

using namespace orvix::trace;

namespace {

constexpr int LineRole = Qt::UserRole;  // the line's category

// Each line on its category's background in its category's text colour; a
// selected line looks the same.
class TTraceLineDelegate : public QStyledItemDelegate {
 public:
  TTraceLineDelegate(const config::TTraceColours& C, QObject* Parent) : QStyledItemDelegate(Parent), Colours(C) {}

  QSize sizeHint(const QStyleOptionViewItem& O, const QModelIndex&) const override {
    // The height is the same whatever the text, as setUniformItemSizes in the form's constructor
    // requires.
    return {O.rect.width(), TraceLineHeight};
  }

  void paint(QPainter* P, const QStyleOptionViewItem& O, const QModelIndex& I) const override {
    // The remainder keeps the index between 0 and 9 whatever number the item carries. The base
    // class's paint is not called, since it would draw the selection.
    const ColorRecd& C = Colours[static_cast<size_t>(I.data(LineRole).toInt() % TraceIDCount)];
    P->fillRect(O.rect, PanelColor(C.CLBrush));
    P->setPen(PanelColor(C.CLFont));
    P->setFont(O.font);
    P->drawText(O.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, I.data().toString());
  }

 private:
  // A reference, not a copy: a colour changed by the form shows at the next paint. The table must
  // therefore outlive the delegate.
  const config::TTraceColours& Colours;
};

QPushButton* Button(const char* Name, const char* Caption, const char* Hint, QWidget* Parent) {
  auto* B = MakeCaptioned<QPushButton>(Parent, Name, QString::fromLatin1(Caption), QString::fromLatin1(Hint));
  B->setFixedSize(64, 23);
  // In a dialog, Enter in a text box presses an auto-default button. Here Enter in EBKey has a
  // handler of its own.
  B->setAutoDefault(false);
  return B;
}

QLineEdit* CountBox(const char* Name, const char* Hint, QWidget* Parent) {
  auto* E = new QLineEdit(Parent);
  E->setObjectName(QString::fromLatin1(Name));
  E->setToolTip(QString::fromLatin1(Hint));
  E->setFixedWidth(70);
  // The validator also covers pasted text, which does not come as single key presses. Its pattern
  // matches no digits at all, so the box may be emptied.
  E->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), E));
  new TCharKeyFilter(E, [](int K) { return CountKeyAccepted(K) ? K : 0; });
  return E;
}

// The eight category boxes of a group, two columns of four.
void FilterBoxGrid(QCheckBox* (&Boxes)[8], const char* Prefix, QGridLayout* G, QWidget* Parent) {
  for (int I = 0; I < 8; ++I) {
    const TFilterBox& F = FilterBoxes[I];
    auto* B = new QCheckBox(QString::fromLatin1(F.Caption), Parent);
    B->setObjectName(QString::fromLatin1(Prefix) + QString::number(F.ID));
    // The category is kept on the box itself, and TagOf reads it back in the handlers. It is the
    // ID from FilterBoxes, not the index I.
    B->setProperty("tag", int(F.ID));
    B->setToolTip(QString::fromLatin1(F.Hint));
    // Each box spans two of four grid columns. Box 5 goes to row 5 % 4 = 1 and column 5 / 4 * 2 =
    // 2, the second row of the right half.
    G->addWidget(B, I % 4, I / 4 * 2, 1, 2);
    Boxes[I] = B;
  }
}

TTraceID TagOf(QObject* Box) { return TTraceID(Box->property("tag").toInt()); }

// The paging key of a key press, if it is one.
bool PageKeyOf(const QEvent* Event, TPageKey& K) {
  // The type is tested first because the cast below is valid only for a key event. K is left unset
  // when the answer is false.
  if (Event->type() != QEvent::KeyPress) return false;
  switch (static_cast<const QKeyEvent*>(Event)->key()) {
    case Qt::Key_Home: K = PKHome; return true;
    case Qt::Key_End: K = PKEnd; return true;
    case Qt::Key_PageUp: K = PKPageUp; return true;
    case Qt::Key_PageDown: K = PKPageDown; return true;
  }
  return false;
}

}  // namespace

TTraceForm::TTraceForm(forms::TFormRegistry& F, TMachine& M, trace::TTraceView& V, config::TTraceColours& C)
    : TForm(F, forms::FITRACE, QStringLiteral("RID 7094 Azedazud - Log/Trace display")), Mach(M), View(V),
      Colours(C) {
  setMinimumWidth(480);
  auto* Main = new QVBoxLayout(this);
  Main->setContentsMargins(0, 0, 0, 0);
  Main->setSpacing(0);
  Main->addWidget(BuildTopPanel());

  auto* Bottom = new QHBoxLayout;
  Bottom->setSpacing(0);
  LBTraceDisp = new QListWidget(this);
  LBTraceDisp->setObjectName(QStringLiteral("LBTraceDisp"));
  LBTraceDisp->setFont(LucidaConsole(TraceFontPixels));
  LBTraceDisp->setItemDelegate(new TTraceLineDelegate(Colours, LBTraceDisp));
  LBTraceDisp->setUniformItemSizes(true);
  // The list's own scroll bars stay off because it holds only the current page. SBPos moves
  // through the whole log instead.
  LBTraceDisp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBTraceDisp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBTraceDisp->setSpacing(0);
  // Resize and wheel events arrive at the viewport but key presses at the list, so eventFilter has
  // to be installed on both.
  LBTraceDisp->viewport()->installEventFilter(this);
  LBTraceDisp->installEventFilter(this);  // the paging keys
  SBPos = new QScrollBar(Qt::Vertical, this);
  SBPos->setObjectName(QStringLiteral("SBPos"));
  SBPos->setRange(1, 1);
  Bottom->addWidget(LBTraceDisp);
  Bottom->addWidget(SBPos);
  Main->addLayout(Bottom, 1);

  TMUpdate = new QTimer(this);
  TMUpdate->setInterval(500);

  // FormCreate: nothing unsaved, the skip and stop counts at their start.
  Mach.Log.Modified = false;
  Mach.Log.SkipCount = 0;
  Mach.Log.StopCount = DefaultStopCount;
  // The boxes are filled before WireControls connects them. Otherwise filling EBSkip would call
  // EBStopStopPress while EBStop is still empty.
  EBSkip->setText(QString::number(Mach.Log.SkipCount));
  EBStop->setText(QString::number(Mach.Log.StopCount));
  WireControls();
  DesktopHooks().Trace = this;
  TMUpdate->start();
  ShowPage();
}

// The controls, the timer and the delegate have Qt parents that delete them, so nothing is deleted
// here.
TTraceForm::~TTraceForm() {
  TMUpdate->stop();
  // Cleared only while it still points here, so that another form registered since then keeps its
  // place.
  if (DesktopHooks().Trace == this) DesktopHooks().Trace = nullptr;
  // Unsaved entries were offered for saving by Power Off, before any window went.
}

// Creates the panel's controls, those of both filter groups included, but connects none. It must
// run before WireControls, which uses the pointers set here.
QWidget* TTraceForm::BuildTopPanel() {
  auto* Panel = new QWidget(this);
  auto* Row = new QHBoxLayout(Panel);
  Row->setContentsMargins(4, 4, 4, 4);
  Row->setSpacing(6);

  auto* Buttons = new QVBoxLayout;
  Buttons->setSpacing(2);
  PBHide = Button("PBHide", "&Hide", "Close window", Panel);
  PBSave = Button("PBSave", "&Save", "Save unfiltered trace data ", Panel);
  PBClear = Button("PBClear", "C&lear", "Clear trace list", Panel);
  PBLoad = Button("PBLoad", "&Load", "Load another trace file", Panel);
  PBDisplay = Button("PBDisplay", "&Display", "Redisplay with new filter settings", Panel);
  for (QPushButton* B : {PBHide, PBSave, PBClear, PBLoad, PBDisplay}) Buttons->addWidget(B);
  Buttons->addStretch();
  Row->addLayout(Buttons);

  auto* Right = new QVBoxLayout;
  Right->setSpacing(2);
  auto* Top = new QHBoxLayout;
  Top->setSpacing(8);
  auto* Lines = new QLabel(QStringLiteral("Lines:"), Panel);
  LALineCount = new QLabel(Panel);
  LALineCount->setObjectName(QStringLiteral("LALineCount"));
  LALineCount->setToolTip(QStringLiteral("Total number of trace entries"));
  LALineCount->setMinimumWidth(56);
  Lines->setToolTip(LALineCount->toolTip());
  CBResetClear = new QCheckBox(QStringLiteral("Clear on Reset"), Panel);
  CBResetClear->setObjectName(QStringLiteral("CBResetClear"));
  CBAutoDisp = new QCheckBox(QStringLiteral("Auto Display"), Panel);
  CBAutoDisp->setObjectName(QStringLiteral("CBAutoDisp"));
  LAFOColor = new TClickLabel(QStringLiteral("TX Colour"), Panel);
  LAFOColor->setObjectName(QStringLiteral("LAFOColor"));
  LABrColor = new TClickLabel(QStringLiteral("BG Colour"), Panel);
  LABrColor->setObjectName(QStringLiteral("LABrColor"));
  Top->addWidget(Lines);
  Top->addWidget(LALineCount);
  Top->addWidget(CBResetClear);
  Top->addWidget(CBAutoDisp);
  Top->addStretch();
  Top->addWidget(LAFOColor);
  Top->addWidget(LABrColor);
  Right->addLayout(Top);

  auto* Groups = new QHBoxLayout;
  Groups->setSpacing(6);
  Groups->addWidget(BuildRecordGroup());
  Groups->addWidget(BuildDisplayGroup());
  Right->addLayout(Groups);
  Row->addLayout(Right, 1);
  return Panel;
}

QWidget* TTraceForm::BuildRecordGroup() {
  auto* G = new QGroupBox(QStringLiteral("Trace Record filters"), this);
  auto* Grid = new QGridLayout(G);
  Grid->setContentsMargins(6, 2, 6, 4);
  Grid->setVerticalSpacing(0);
  FilterBoxGrid(CBRecdFilter, "CBRecdFilter", Grid, G);
  EBSkip = CountBox("EBSkip", "Filter - Number of trace calls to skip before recording", G);
  EBStop = CountBox("EBStop", "Filter - Stop after this number of trace entries recorded ", G);
  auto* Counts = new QHBoxLayout;
  Counts->addWidget(new QLabel(QStringLiteral("Skip:"), G));
  Counts->addWidget(EBSkip);
  Counts->addWidget(new QLabel(QStringLiteral("Stop:"), G));
  Counts->addWidget(EBStop);
  Counts->addStretch();
  // The boxes take rows 0 to 3, so the counts go in row 4, across all four columns.
  Grid->addLayout(Counts, 4, 0, 1, 4);
  return G;
}

QWidget* TTraceForm::BuildDisplayGroup() {
  auto* G = new QGroupBox(QStringLiteral("Trace Display filters"), this);
  auto* Grid = new QGridLayout(G);
  Grid->setContentsMargins(6, 2, 6, 4);
  Grid->setVerticalSpacing(0);
  FilterBoxGrid(CBDispFilter, "CBDispFilter", Grid, G);
  EBKey = new QLineEdit(G);
  EBKey->setObjectName(QStringLiteral("EBKey"));
  EBKey->setToolTip(QStringLiteral("Filter - Only show entries containing this string (all if blank)"));
  auto* Key = new QHBoxLayout;
  Key->addWidget(new QLabel(QStringLiteral("Filter string:-"), G));
  Key->addWidget(EBKey, 1);
  Grid->addLayout(Key, 4, 0, 1, 4);
  return G;
}

// Each control is given its present state before its signal is connected, so showing the settings
// does not run the handlers that change them.
void TTraceForm::WireControls() {
  connect(PBHide, &QPushButton::clicked, this, [this] { forms::HideForm(Forms, forms::FITRACE); });
  connect(PBSave, &QPushButton::clicked, this, [this] { FileAction([this] { PBSaveClick(Mach.Folders, Mach.Log); }); });
  connect(PBClear, &QPushButton::clicked, this, [this] {
    FileAction([this] { PBClearClick(Mach.Folders, Mach.Log); });
    ShowPage();
  });
  connect(PBLoad, &QPushButton::clicked, this, [this] {
    FileAction([this] { PBLoadClick(Mach.Folders, Mach.Log); });
    ShowLineCount();
  });
  connect(PBDisplay, &QPushButton::clicked, this, &TTraceForm::PBDisplayClick);

  CBResetClear->setChecked(Mach.Log.ClearOnReset);
  connect(CBResetClear, &QCheckBox::toggled, this, [this](bool On) { Mach.Log.ClearOnReset = On; });
  CBAutoDisp->setChecked(View.AutoDisplay);
  connect(CBAutoDisp, &QCheckBox::toggled, this, [this](bool On) { View.AutoDisplay = On; });
  connect(LAFOColor, &TClickLabel::Clicked, this, [this] { SetTraceColors(true); });
  connect(LABrColor, &TClickLabel::Clicked, this, [this] { SetTraceColors(false); });
  SetLabelsEnabled();

  ShowRecordFlags();
  // B is captured by value, so each handler keeps to its own box after the loop has moved on.
  for (QCheckBox* B : CBRecdFilter)
    connect(B, &QCheckBox::toggled, this, [this, B](bool On) { CBRecdFilterClick(Mach.Log, TagOf(B), On); });
  for (QCheckBox* B : CBDispFilter) {
    B->setChecked(View.DispBoxes[TagOf(B)]);
    connect(B, &QCheckBox::toggled, this, [this, B](bool On) { CBDispFilterClick(View, Mach.Log, TagOf(B), On); });
  }
  // Either box passes on both texts, so one handler serves the pair.
  for (QLineEdit* E : {EBSkip, EBStop})
    connect(E, &QLineEdit::textChanged, this,
            [this] { EBStopStopPress(Mach.Log, EBSkip->text().toStdString(), EBStop->text().toStdString()); });
  // The text goes in and out as Latin-1, one byte to a character, as ShowPage does with the
  // entries. Typing only stores it; Enter does the same as the Display button.
  EBKey->setText(QString::fromLatin1(View.KeyText.data(), qsizetype(View.KeyText.size())));
  connect(EBKey, &QLineEdit::textChanged, this,
          [this](const QString& S) { View.KeyText = S.toLatin1().toStdString(); });
  connect(EBKey, &QLineEdit::returnPressed, this, &TTraceForm::PBDisplayClick);

  connect(SBPos, &QScrollBar::valueChanged, this, &TTraceForm::SBPosChange);
  connect(LBTraceDisp, &QListWidget::currentRowChanged, this, [this](int Row) {
    // Clearing the list in ShowPage can report row -1 and setCurrentRow reports a row again.
    // Neither is a click, so neither may reach LBTraceDispClick.
    if (Syncing) return;
    LBTraceDispClick(View, Row);
    SetLabelsEnabled();
  });
  connect(TMUpdate, &QTimer::timeout, this, &TTraceForm::TMUpdateTimer);
}

bool TTraceForm::eventFilter(QObject* Watched, QEvent* Event) {
  // The list holds one page: the paging keys move the page.
  if (TPageKey K; Watched == LBTraceDisp && PageKeyOf(Event, K)) {
    PageKey(View, K);
    ShowPage();
    SetLabelsEnabled();
    // True ends the key press here; otherwise the list would also move its current row.
    return true;
  }
  if (Watched == LBTraceDisp->viewport()) {
    if (Event->type() == QEvent::Resize) {
      // The new height comes from the event, and the view adapts its page to it. The event is then
      // passed on, so the viewport still gets its own resize.
      FormResize(View, static_cast<QResizeEvent*>(Event)->size().height());
      ShowPage();
    } else if (Event->type() == QEvent::Wheel) {
      // The scroll bar changes its value, which leads through SBPosChange to ShowPage. Returning
      // true keeps the list from scrolling as well.
      QCoreApplication::sendEvent(SBPos, Event);  // the wheel turns the pages
      return true;
    }
  }
  return TForm::eventFilter(Watched, Event);
}

void TTraceForm::TraceDisplay() { PBDisplayClick(); }

// Scrolls to the last line of the page in the list, which need not be the last entry of the log.
// An empty list has no such line.
void TTraceForm::ShowLastTrace() {
  if (!LBTraceDisp->isVisible() || LBTraceDisp->count() == 0) return;
  LBTraceDisp->scrollToItem(LBTraceDisp->item(LBTraceDisp->count() - 1), QAbstractItemView::PositionAtTop);
}

void TTraceForm::PBDisplayClick() {
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // arguments.
  trace::PBDisplayClick(View, Mach.Log);
  ShowPage();
}

void TTraceForm::SBPosChange(int Pos) {
  // ShowPage sets the bar's range and value, and both can raise valueChanged. Without this test
  // ShowPage would be entered again while it is still running.
  if (Syncing) return;
  trace::SBPosChange(View, Pos);
  ShowPage();
}

void TTraceForm::TMUpdateTimer() {
  ShowRecordFlags();
  ShowLineCount();
  // The flags and the count are refreshed at every tick, but the list is rebuilt only when the
  // view reports a change.
  if (trace::TMUpdateTimer(View, Mach.Log)) ShowPage();
}

// FB chooses between the text colour (true, from LAFOColor) and the background (false, from
// LABrColor) of the selected line's category.
void TTraceForm::SetTraceColors(bool FB) {
  TTraceID TI;
  if (!SelectedCategory(View, Mach.Log, TI)) return;
  QColorDialog D(PanelColor(TraceColour(Colours, TI, FB)), this);
  if (D.exec() != QDialog::Accepted) return;
  SetTraceColour(Colours, TI, FB, ToPanelColor(D.selectedColor()));
  // A repaint is enough, since the items hold only their category and the delegate looks up the
  // colour as it draws.
  LBTraceDisp->viewport()->update();
}

// Runs a file operation and shows its failure in a message box, because an exception must not
// escape from a slot into Qt's event loop. The caller carries on afterwards, so the page or count
// is refreshed after a failure too.
void TTraceForm::FileAction(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& E) {
    Host().MessageBox(E.what(), "Orvix", TMsgButtons::OK, TMsgIcon::Error);
  }
}

void TTraceForm::ShowPage() {
  // Set before the clear and reset after the last setValue, since the steps between can raise row
  // and scroll signals.
  Syncing = true;
  LBTraceDisp->setUpdatesEnabled(false);
  LBTraceDisp->clear();
  for (int32_t L = 0; L < PageCount(View); ++L) {
    const TTraceEntry* E = PageLine(View, Mach.Log, L);
    // The last page may be short: no entry for a line means that none follows.
    if (!E) break;
    auto* Item = new QListWidgetItem(QString::fromLatin1(E->Text.data(), qsizetype(E->Text.size())));
    Item->setData(LineRole, int(E->ID));
    LBTraceDisp->addItem(Item);
  }
  // SelLine counts from the top of the page. With -1, or 5 on a page of three lines, no row is
  // selected.
  if (View.SelLine >= 0 && View.SelLine < LBTraceDisp->count()) LBTraceDisp->setCurrentRow(View.SelLine);
  // The range goes first because setValue is held within it: with the initial range of 1 to 1,
  // position 7 would become 1.
  SBPos->setRange(1, View.SBMax);
  SBPos->setPageStep(View.DispPageSize);
  SBPos->setValue(View.SBPosition);
  LBTraceDisp->setUpdatesEnabled(true);
  ShowLineCount();
  Syncing = false;
}

void TTraceForm::ShowLineCount() {
  const QString N = QString::number(Mach.Log.TraceList.size());
  // The timer comes here twice a second, so the label is touched only when the number differs.
  if (LALineCount->text() != N) LALineCount->setText(N);
}

void TTraceForm::ShowRecordFlags() {
  for (QCheckBox* B : CBRecdFilter) {
    // Signals are held back for this one box while its tick is set, so showing a flag does not
    // call CBRecdFilterClick. They are let through again at the end of each pass.
    const QSignalBlocker Quiet(B);
    B->setChecked(Recorded(Mach, TagOf(B)));
  }
}

// Called after a row is picked or the page moved by key, as either may change whether a colour can
// be chosen.
void TTraceForm::SetLabelsEnabled() {
  LAFOColor->setEnabled(View.ColourLabelsEnabled);
  LABrColor->setEnabled(View.ColourLabelsEnabled);
}

}  // namespace orvix::ui
