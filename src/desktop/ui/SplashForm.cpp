/*
 * Lays out a frameless about panel from labels at fixed pixel places, paints its own bevelled face
 * and hides itself when a one-shot timer fires. The constructor starts the timer, so the two
 * seconds run from construction and not from the first showing. Every showing asks the form
 * registry anew whether to offer the Close button, so the registry must outlive the panel.
 */
#include "desktop/ui/SplashForm.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "desktop/ui/FontFit.h"
#include "views/AboutPanel.h"
#include "operator/FormRegistry.h"
#include "desktop/ui/PanelColor.h"

namespace orvix::ui {

namespace {

// In hexadecimal 0xFFB3B3 with red in the low byte: red 179, green 179, blue 255, a pale blue.
constexpr cmps::TColor SplashColor = 16757683;
constexpr int BevelWidth = 10;
constexpr int BorderWidth = 5;

// Makes a label owned by P; a PointSize of 0 keeps the size the label's font already has.
QLabel* Text(QWidget* P, const QString& S, QRect G, int PointSize = 0, bool Bold = false,
             bool Italic = false, Qt::Alignment A = Qt::AlignHCenter | Qt::AlignVCenter) {
  auto* L = new QLabel(S, P);
  L->setGeometry(G);
  L->setAlignment(A);
  QFont F = L->font();
  if (PointSize) F.setPointSize(PointSize);
  F.setBold(Bold);
  F.setItalic(Italic);
  L->setFont(F);
  return L;
}

// A line longer than its room takes a smaller font until it fits (down to 7 points).
void ShrinkToFit(QLabel* L) { L->setFont(FontToFit(L->font(), {L->text()}, L->contentsRect().width(), 7)); }

}  // namespace

TSplashForm::TSplashForm(const QString& ExeFile, const forms::TFormRegistry& F)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), Forms(F) {
  setFixedSize(435, 245);
  setWindowTitle(QStringLiteral("Orvix"));
  // The texts keep clear of bevel and border: In is 10 + 5 = 15, which leaves W = 435 - 30 = 405.
  const int In = BevelWidth + BorderWidth;
  const int W = width() - 2 * In;

  QLabel* Title = Text(this, QStringLiteral("Orvix"), {In, In, W, 44}, 28, true, true);
  QPalette Red = Title->palette();
  Red.setColor(QPalette::WindowText, Qt::red);
  Title->setPalette(Red);
  Text(this, QStringLiteral("RID 7094 Azedazud"), {In, In + 44, W, 30}, 18, true);
  ShrinkToFit(Text(this, QStringLiteral("Orvix is written by its contributors; the project README states its terms."),
                   {In, In + 78, W, 18}));
  ShrinkToFit(Text(this, QStringLiteral("Thanks to everyone who keeps the IBM 7094 and its programs alive."),
                   {In, In + 96, W, 18}));

  Text(this, QStringLiteral("Version:"), {In + 60, In + 120, 80, 18}, 0, true, false, Qt::AlignRight | Qt::AlignVCenter);
  LAVersion = Text(this, QString::fromStdString(about::ReleaseText()), {In + 146, In + 120, 120, 18}, 0, false,
                   false, Qt::AlignLeft | Qt::AlignVCenter);
  Text(this, QStringLiteral("Created:"), {In + 60, In + 138, 80, 18}, 0, true, false, Qt::AlignRight | Qt::AlignVCenter);
  LACreateDate = Text(this, QString::fromStdString(about::FileDateText(ExeFile.toStdString())),
                      {In + 146, In + 138, 120, 18}, 0, false, false, Qt::AlignLeft | Qt::AlignVCenter);

  // Where to find the project; clicking them does nothing.
  LAWebPage = Text(this, QStringLiteral("Web page: see the project README"), {In, In + 160, W, 18});
  LAEmail = Text(this, QStringLiteral("E-mail: see the project README"), {In, In + 178, W, 18});
  for (QLabel* L : {LAWebPage, LAEmail}) L->setCursor(Qt::PointingHandCursor);

  PBClose = new QPushButton(QStringLiteral("&Close"), this);
  PBClose->setGeometry(width() - In - 75, height() - In - 25, 75, 25);
  // Close only hides the panel, so the same object can be shown again.
  connect(PBClose, &QPushButton::clicked, this, &QWidget::hide);

  // The start-up timer: once it fires the panel hides and the timer goes.
  Timer = new QTimer(this);
  Timer->setSingleShot(true);
  connect(Timer, &QTimer::timeout, this, [this] {
    Timer->stop();
    // The timer is still delivering its signal here, so it is deleted later from the event loop;
    // the null pointer set next makes Timing false at once.
    Timer->deleteLater();
    Timer = nullptr;
    hide();
  });
  Timer->start(2000);
}

void TSplashForm::ShowAtFormHorPosn(QWidget* F) {
  int Left = x();
  // A window at x 100 and 800 wide puts the panel at 100 + 400 - 217 = 283. Without a window the
  // panel keeps its present x.
  if (F) Left = F->x() + F->width() / 2 - width() / 2;
  int Top = y();
  if (const QScreen* S = QGuiApplication::primaryScreen()) Top = (S->size().height() - height()) / 2;
  move(Left, Top);
  show();
  // Gets the panel painted before the caller goes on, even if the caller is slow to return to the
  // event loop.
  QCoreApplication::processEvents();
}

void TSplashForm::showEvent(QShowEvent* E) {
  QWidget::showEvent(E);
  PBClose->setVisible(forms::GetForm(Forms, forms::FITRACE) != nullptr);
}

// The panel: its colour with a raised bevel BevelWidth wide.
void TSplashForm::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const QColor Face = PanelColor(SplashColor);
  P.fillRect(rect(), Face);
  const QColor Light = Face.lighter(130), Dark = Face.darker(160);
  for (int I = 0; I < BevelWidth; ++I) {
    const QRect R = rect().adjusted(I, I, -I - 1, -I - 1);
    P.setPen(Light);
    P.drawLine(R.topLeft(), R.topRight());
    P.drawLine(R.topLeft(), R.bottomLeft());
    P.setPen(Dark);
    P.drawLine(R.bottomLeft(), R.bottomRight());
    P.drawLine(R.topRight(), R.bottomRight());
  }
}

}  // namespace orvix::ui
