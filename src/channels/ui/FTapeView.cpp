/*
 * Runs the tape viewer window: a list of text lines drawn from the tape view through
 * TListingModel, with controls for mode, deblocking, finding and saving. Operator changes go to
 * the tapeview functions, and TapeViewChanged brings the resulting state back into the controls.
 * The Showing flag separates the two directions: while it is set, the handlers for mode, options,
 * scrolling and selection do not write to the view. ListingSerial tells when the lines have been
 * replaced, so the model is reset only then.
 */
#include "channels/ui/FTapeView.h"

#include "machine/Machine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "views/TapeViewState.h"
#include "channels/ui/ColumnRuler.h"
#include "channels/ui/UnitControls.h"
#include "operator/FormRegistry.h"
#include "desktop/ui/DesktopHooks.h"

namespace orvix::ui {

namespace {
// In BCD mode the row ends below the Find line, at 27 + 22 = 49 pixels; binary mode adds the two
// legend lines, the second ending at 62 + 12 = 74.
constexpr int BCDCtrlHeight = 50;
constexpr int BinCtrlHeight = 75;
constexpr int ListIndent = 4;  // the list's text starts this far in
}  // namespace

// ---------------------------------------------------------------- the list's lines

int TListingModel::rowCount(const QModelIndex& Parent) const {
  // A list has no child rows, so a valid parent gives 0, as does a view with nothing listed. The
  // count is ShownCount, which may differ from the number of lines held.
  return Parent.isValid() || !View.Listed ? 0 : int(View.Listing.ShownCount());
}

QVariant TListingModel::data(const QModelIndex& Index, int Role) const {
  // The row is checked against rowCount, so a line beyond the shown count, or any line while
  // nothing is listed, gives an empty value.
  if (Role != Qt::DisplayRole || !Index.isValid() || Index.row() >= rowCount()) return {};
  // Latin-1 turns each byte into exactly one character, which keeps the text in its columns.
  return QString::fromLatin1(View.Listing.Lines()[size_t(Index.row())]);
}

// The model holds no lines of its own, so an empty reset is enough to make the list read the view
// again. The reset drops the current line and the selection; ShowPosition sets them afterwards.
void TListingModel::Reload() {
  beginResetModel();
  endResetModel();
}

// ---------------------------------------------------------------- the window

TTapeViewForm::TTapeViewForm(forms::TFormRegistry& F, TMachine& M, tapeview::TTapeView& V)
    : TForm(F, forms::FITAPEVIEW, QStringLiteral("RID 7094 Azedazud - Tape Viewer")), Mach(M), View(V), Model(V) {
  PACtrl = new QWidget(this);
  PACtrl->setObjectName(QStringLiteral("PACtrl"));
  PBHide = MakeCaptioned<QPushButton>(PACtrl, "PBHide", tr("Hide"), tr("Close tape viewer"), {4, 3, 50, 22});
  RBBCD = MakeCaptioned<QRadioButton>(PACtrl, "RBBCD", tr("BCD"), tr("Interpret data as BCD"), {62, 4, 50, 20});
  RBBIN = MakeCaptioned<QRadioButton>(PACtrl, "RBBIN", tr("Binary"), tr("Interpret data as Binary"),
                                  {114, 4, 64, 20});
  RBBCD->setChecked(true);
  PBDisp = MakeCaptioned<QPushButton>(PACtrl, "PBDisp", tr("Redisplay"), QString(), {182, 3, 76, 22});
  EBWordCount = MakeCaptioned<QLineEdit>(PACtrl, "EBWordCount", QStringLiteral("211000"), tr("Size of tape data"),
                                     {262, 3, 60, 22});
  EBWordCount->hide();
  LACount = MakeCaptioned<QLabel>(PACtrl, "LACount", tr("Lines"), QString(), {326, 6, 40, 18});
  LACount->hide();
  CBLinNums = MakeCaptioned<QCheckBox>(PACtrl, "CBLinNums", tr("Line Nums"), tr("Show line numbers"),
                                   {264, 4, 86, 20});
  CBRuler = MakeCaptioned<QCheckBox>(PACtrl, "CBRuler", tr("Ruler"), tr("Show Column Ruler"), {354, 4, 60, 20});
  CBDeblock = MakeCaptioned<QCheckBox>(PACtrl, "CBDeblock", tr("Deblock to:"),
                                   tr("Deblock into records using specified size"), {418, 4, 92, 20});
  EBBlockFact = MakeControl<QLineEdit>(PACtrl, "EBBlockFact", tr("Record length to use for deblocking"),
                                   {512, 3, 50, 22});
  EBBlockFact->setEnabled(false);
  MakeCaptioned<QLabel>(PACtrl, "LAFind", tr("Find:"), QString(), {4, 28, 34, 20});
  EBFindText = MakeControl<QLineEdit>(PACtrl, "EBFindText", QString(), {40, 27, 200, 22});
  PBFind = MakeCaptioned<QPushButton>(PACtrl, "PBFind", tr("Find"), tr("Find specified text "), {244, 27, 50, 22});
  PBFind->setEnabled(false);
  PBNextMark = MakeCaptioned<QPushButton>(PACtrl, "PBNextMark", tr("Next Mark"), tr("Advance to next tape mark"),
                                      {298, 27, 80, 22});
  PBSave = MakeCaptioned<QPushButton>(PACtrl, "PBSave", tr("Save"), tr("Save displayed data to a PC file"),
                                  {382, 27, 50, 22});
  // The list, the ruler and the legend share this font, so that their columns line up.
  const QFont ListFont = FixedFont(QStringLiteral("Courier New"), 9);
  LABinLgd1 = MakeCaptioned<QLabel>(PACtrl, "LABinLgd1", QStringLiteral("Byte     Word   Hex          Octal        BCD"),
                                QString(), {ListIndent, 50, 660, 12});
  LABinLgd2 = MakeCaptioned<QLabel>(PACtrl, "LABinLgd2",
                                QStringLiteral("Offset   Offset Data         Data         Chars  (first 32000 only)"),
                                QString(), {ListIndent, 62, 660, 12});
  for (QLabel* L : {LABinLgd1, LABinLgd2}) L->setFont(ListFont);

  LBDump = new QListView(this);
  LBDump->setObjectName(QStringLiteral("LBDump"));
  LBDump->setFont(ListFont);
  // The list measures one line and uses that height for the others, which holds because they are
  // all single lines in one font.
  LBDump->setUniformItemSizes(true);
  // Scrolling by item makes the scroll bar's value a row number, so it can be exchanged directly
  // with the view's TopIndex.
  LBDump->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  LBDump->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LBDump->setSelectionMode(QAbstractItemView::SingleSelection);
  LBDump->setModel(&Model);
  // The ruler measures from the viewport, where the lines are drawn, not from the list's outer
  // frame.
  PARuler = new TColumnRuler(this, LBDump->viewport(), ListIndent);
  PARuler->SetRulerFont(ListFont);
  PARuler->hide();

  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  L->addWidget(PACtrl);
  L->addWidget(PARuler);
  L->addWidget(LBDump, 1);

  connect(PBHide, &QPushButton::clicked, this, [this] { forms::HideForm(Forms, forms::FITAPEVIEW); });
  connect(RBBCD, &QRadioButton::toggled, this, [this](bool On) {
    if (!Showing) RunAction(Mach.Control, [this, On] { tapeview::SetDispMode(View, Mach, On); });
  });
  connect(PBDisp, &QPushButton::clicked, this, [this] { RunAction(Mach.Control, [this] { tapeview::LoadDisplay(View, Mach); }); });
  connect(EBWordCount, &QLineEdit::textEdited, this, [this] { tapeview::WordCountChanged(View); });
  connect(CBLinNums, &QCheckBox::toggled, this, [this](bool On) {
    if (!Showing) RunAction(Mach.Control, [this, On] { tapeview::SetLineNums(View, Mach, On); });
  });
  connect(CBRuler, &QCheckBox::toggled, PARuler, &QWidget::setVisible);
  connect(CBDeblock, &QCheckBox::toggled, this, [this](bool On) {
    if (!Showing) RunAction(Mach.Control, [this, On] { tapeview::SetDeblockOn(View, Mach, On); });
  });
  // textEdited fires for typing only, so the number TapeViewChanged puts in this box does not come
  // back as an operator's change.
  connect(EBBlockFact, &QLineEdit::textEdited, this, [this](const QString& T) {
    RunAction(Mach.Control, [this, T] { tapeview::SetBlockFactorText(View, Mach, T.toStdString()); });
  });
  // A new search text drops the line found before, in the view and in the list. textChanged also
  // fires when the program clears the box, so Find is disabled then too.
  connect(EBFindText, &QLineEdit::textChanged, this, [this](const QString& T) {
    tapeview::SetSelIndex(View, -1);
    ClearSelection();
    PBFind->setEnabled(!T.isEmpty());
  });
  connect(PBFind, &QPushButton::clicked, this,
          [this] { tapeview::FindText(View, EBFindText->text().toStdString()); });
  connect(PBNextMark, &QPushButton::clicked, this, [this] { tapeview::NextMark(View); });
  connect(PBSave, &QPushButton::clicked, this, [this] { RunAction(Mach.Control, [this] { tapeview::SaveListing(View, Mach); }); });
  // The scroll bar also moves while the window is being brought up to date; without the check, a
  // passing value would overwrite the view's TopIndex.
  connect(LBDump->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int V) {
    if (!Showing) tapeview::SetTopIndex(View, V);
  });
  // The selection model comes with setModel, so this connection has to follow it; giving the list
  // another model would leave it tied to the old one. An invalid index becomes -1, meaning no
  // line.
  connect(LBDump->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& I) {
            if (!Showing) tapeview::SetSelIndex(View, I.isValid() ? I.row() : -1);
          });
  DesktopHooks().TapeView = this;
  // Fits the visible controls and the row height to the view's mode before the first
  // TapeViewChanged.
  SetButtons();
}

TTapeViewForm::~TTapeViewForm() {
  // Another viewer window that has taken over the hook is not unregistered.
  if (DesktopHooks().TapeView == this) DesktopHooks().TapeView = nullptr;
}

void TTapeViewForm::Initialize() {
  // Clearing the text can run the textChanged handler, which writes SelIndex, so the view itself
  // is initialized last.
  EBFindText->clear();
  EBBlockFact->clear();
  tapeview::Initialize(View);
}

// Shows the controls of one mode and hides those of the other: line numbers and deblocking belong
// to BCD, the legend and Next Mark to binary. The row's height has to change along with them, or
// the legend would be cut off.
void TTapeViewForm::SetButtons() {
  const bool BCD = View.BCDMode;
  for (QWidget* W : std::initializer_list<QWidget*>{CBLinNums, CBDeblock, EBBlockFact}) W->setVisible(BCD);
  for (QWidget* W : std::initializer_list<QWidget*>{LABinLgd1, LABinLgd2, PBNextMark}) W->setVisible(!BCD);
  LACount->setText(BCD ? tr("Lines") : tr("Words"));
  PACtrl->setFixedHeight(BCD ? BCDCtrlHeight : BinCtrlHeight);
}

void TTapeViewForm::TapeViewChanged() {
  // Setting the boxes below raises the same signals as an operator's click. With Showing set,
  // their handlers do not send the view's own state back as a new request.
  Showing = true;
  setWindowTitle(QString::fromStdString(tapeview::Caption(View, Mach)));
  RBBCD->setChecked(View.BCDMode);
  RBBIN->setChecked(!View.BCDMode);
  CBLinNums->setChecked(View.LinNums);
  CBDeblock->setChecked(View.Deblock);
  EBBlockFact->setEnabled(View.Deblock);
  // While the operator is typing in the box its text is left alone; otherwise a refresh after each
  // keystroke would replace a half-typed number.
  if (View.Deblock && !EBBlockFact->hasFocus())
    EBBlockFact->setText(QString::number(View.BlockFactor));
  PBDisp->setEnabled(View.DispEnabled);
  SetButtons();
  // Resetting the model costs the list its selection, so an unchanged serial skips it and only the
  // controls and position are refreshed.
  if (ShownListing != View.ListingSerial) {
    ShownListing = View.ListingSerial;
    Model.Reload();
  }
  LBDump->setVisible(View.Listed);
  // Comes after the reload, since the rows TopIndex and SelIndex refer to must already be in the
  // model.
  ShowPosition();
  Showing = false;
}

void TTapeViewForm::showEvent(QShowEvent* E) {
  TForm::showEvent(E);
  // The scroll bar limits a value to its present range, which may not be right until the list has
  // been laid out, so the position is applied again on showing. Showing keeps a limited value from
  // being written to the view.
  Showing = true;
  ShowPosition();
  Showing = false;
}

void TTapeViewForm::ShowPosition() {
  // With no rows there is nothing to scroll to or select, and the view's stored position stays as
  // it is.
  if (!View.Listed || Model.rowCount() == 0) return;
  LBDump->verticalScrollBar()->setValue(View.TopIndex);
  LBDump->scrollTo(Model.index(View.TopIndex), QAbstractItemView::PositionAtTop);
  // Row 0 is a valid selection; only a negative SelIndex means none.
  if (View.SelIndex >= 0)
    LBDump->setCurrentIndex(Model.index(View.SelIndex));
  else
    ClearSelection();
}

// No line selected and none current, so that a click on the line found
// before is a change the selection handler sees.
void TTapeViewForm::ClearSelection() {
  LBDump->clearSelection();
  LBDump->setCurrentIndex(QModelIndex());
}

}  // namespace orvix::ui
