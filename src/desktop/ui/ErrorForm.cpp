/*
 * Builds a fixed-size red modal dialog that can be shown again and again. ShowPanel fills in the
 * heading and message, centres the dialog and blocks until it is closed. The constructor records
 * the instance in a file-local pointer that Current returns and the destructor clears, so Current
 * can give null.
 */
#include "desktop/ui/ErrorForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace orvix::ui {

namespace {
TErrorForm* ThePanel = nullptr;
}  // namespace

// On top of every window, the control panel's stay-on-top included.
TErrorForm::TErrorForm() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("Orvix Script or Emulation Error"));
  setFixedSize(374, 227);
  setModal(true);
  setAutoFillBackground(true);
  QPalette Red = palette();
  Red.setColor(QPalette::Window, Qt::red);
  setPalette(Red);

  PAHead = new QLabel(this);
  PAHead->setGeometry(8, 8, width() - 16, 40);
  PAHead->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PAHead->setLineWidth(3);
  PAHead->setAlignment(Qt::AlignCenter);
  QPalette Head = PAHead->palette();
  Head.setColor(QPalette::WindowText, Qt::yellow);
  PAHead->setPalette(Head);
  QFont HF = PAHead->font();
  HF.setBold(true);
  HF.setPixelSize(19);
  PAHead->setFont(HF);

  auto* Body = new QWidget(this);
  Body->setGeometry(8, 56, width() - 16, height() - 64);
  LAMesg = new QLabel(Body);
  LAMesg->setGeometry(8, 6, Body->width() - 16, Body->height() - 46);
  LAMesg->setWordWrap(true);
  LAMesg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette Black = LAMesg->palette();
  Black.setColor(QPalette::WindowText, Qt::black);
  LAMesg->setPalette(Black);
  QFont MF(QStringLiteral("Arial"));
  MF.setBold(true);
  MF.setPixelSize(13);
  LAMesg->setFont(MF);

  PBOK = new QPushButton(QStringLiteral("OK"), Body);
  PBOK->setGeometry((Body->width() - 75) / 2, Body->height() - 34, 75, 25);
  PBOK->setDefault(true);
  connect(PBOK, &QPushButton::clicked, this, &QDialog::accept);

  ThePanel = this;
}

TErrorForm::~TErrorForm() {
  // A panel made later may have taken the pointer over, so a panel clears it only while it still
  // names that panel.
  if (ThePanel == this) ThePanel = nullptr;
}

TErrorForm* TErrorForm::Current() { return ThePanel; }

void TErrorForm::ShowPanel(const QString& ES, const QString& EM) {
  PAHead->setText(ES + QStringLiteral(" Error"));
  LAMesg->setText(EM);
  if (const QScreen* S = QGuiApplication::primaryScreen()) {
    const QRect A = S->availableGeometry();
    // The available area may not start at 0, so its origin is added. An area of 1920 by 1040 at
    // 0,0 gives x (1920 - 374) / 2 = 773 and y (1040 - 227) / 2 = 406; an area smaller than the
    // panel puts it at the area's top left.
    move(A.x() + std::max(0, (A.width() - width()) / 2), A.y() + std::max(0, (A.height() - height()) / 2));
  }
  raise();
  // exec runs its own event loop, so timers and repaints go on while the caller waits.
  exec();
}

}  // namespace orvix::ui
