// Nothing the operator reads is cut off: in each of the panel windows at its
// own size, with the fonts this system has, every label's and button's text
// fits the room it is given.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <cmath>

#include "DesktopTestSupport.h"
#include "desktop/ui/ButnInd.h"
#include "operator/DefaultLayout.h"
#include "operator/FormRegistry.h"

using namespace orvix;
using namespace orvix::test;

namespace {

// Room a check box or radio button takes for its indicator and spacing.
int IndicatorRoom(const QAbstractButton* B) {
  if (!qobject_cast<const QCheckBox*>(B) && !qobject_cast<const QRadioButton*>(B)) return 0;
  QStyleOptionButton O;
  O.initFrom(B);
  const bool Check = qobject_cast<const QCheckBox*>(B);
  const QStyle* S = B->style();
  return S->pixelMetric(Check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, &O, B) +
         S->pixelMetric(Check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, &O, B);
}

// The texts of W's labels and buttons that do not fit their widgets, as
// "text (needs N, has M)", or that lie partly outside the window.
QStringList CutTexts(QWidget* W) {
  QStringList Cut;
  for (QWidget* C : W->findChildren<QWidget*>()) {
    const bool Text = qobject_cast<QLabel*>(C) || qobject_cast<QAbstractButton*>(C) || qobject_cast<ui::TButnInd*>(C);
    if (!Text || !C->isVisibleTo(W)) continue;
    const QRect R(C->mapTo(W, QPoint(0, 0)), C->size());
    if (!W->rect().contains(R))
      Cut << QStringLiteral("%1 outside the window (%2 of %3)").arg(C->objectName()).arg(R.right()).arg(W->width());
  }
  for (QLabel* L : W->findChildren<QLabel*>()) {
    if (!L->isVisibleTo(W) || L->wordWrap() || L->text().isEmpty() || Qt::mightBeRichText(L->text())) continue;
    const int Need = L->fontMetrics().horizontalAdvance(L->text());
    const int Has = L->contentsRect().width() - 2 * L->margin() - L->indent() * (L->indent() > 0);
    if (Need > Has) Cut << QStringLiteral("%1 (needs %2, has %3)").arg(L->text()).arg(Need).arg(Has);
  }
  for (QAbstractButton* B : W->findChildren<QAbstractButton*>()) {
    if (!B->isVisibleTo(W) || B->text().isEmpty()) continue;
    const int Need = B->fontMetrics().horizontalAdvance(QString(B->text()).remove(QLatin1Char('&'))) + IndicatorRoom(B);
    const int Has = B->width();
    if (Need > Has) Cut << QStringLiteral("%1 (needs %2, has %3)").arg(B->text()).arg(Need).arg(Has);
  }
  for (ui::TButnInd* B : W->findChildren<ui::TButnInd*>()) {
    if (!B->isVisibleTo(W)) continue;
    const QFontMetrics FM(B->CaptionFont());
    for (const QString& C : {B->OnCaption(), B->OfCaption()}) {
      const int Need = FM.horizontalAdvance(C), Has = B->width() - 2;
      if (Need > Has) Cut << QStringLiteral("%1 (needs %2, has %3)").arg(C).arg(Need).arg(Has);
    }
  }
  return Cut;
}

}  // namespace

Q_DECLARE_METATYPE(orvix::forms::TFormID)

class TestTextFits : public QObject {
  Q_OBJECT

  std::unique_ptr<TDesktop> D;

 private slots:
  void init() {
    D = std::make_unique<TDesktop>();
    D->PowerOn();
  }
  void cleanup() { D.reset(); }

  void eachPanelWindow_data() {
    QTest::addColumn<forms::TFormID>("Window");
    for (int I = 0; I < forms::FormCount; ++I) QTest::newRow(forms::FormNames[I]) << forms::TFormID(I);
  }
  void eachPanelWindow() {
    QFETCH(forms::TFormID, Window);
    forms::ShowForm(Window);
    auto* W = dynamic_cast<QWidget*>(forms::GetForm(Window));
    QVERIFY(W && QTest::qWaitForWindowExposed(W));
    const QStringList Cut = CutTexts(W);
    QVERIFY2(Cut.isEmpty(), qPrintable(Cut.join(QStringLiteral("; "))));
  }

  // The status bar keeps its width for the messages: a store stop's fits.
  // The printer as a first start places it on the smallest screen it fits.
  void thePrinterAtItsNarrowestPlace() {
    forms::SetFormBounds(forms::FIPRINTER, config::DefaultBounds(forms::Forms, forms::FIPRINTER, 1366, 768));
    forms::ShowForm(forms::FIPRINTER);
    auto* W = dynamic_cast<QWidget*>(forms::GetForm(forms::FIPRINTER));
    QVERIFY(W && QTest::qWaitForWindowExposed(W));
    const QStringList Cut = CutTexts(W);
    QVERIFY2(Cut.isEmpty(), qPrintable(Cut.join(QStringLiteral("; "))));
  }

  void theConsolesLongestStopMessage() {
    forms::ShowForm(forms::FICONSOLE);
    ui::TConsoleForm& K = D->Console();
    QVERIFY(QTest::qWaitForWindowExposed(&K));
    const QString M = QStringLiteral("Stopped - Store to Address 00200 (777777777777)");
    K.SBStatus->showMessage(M);
    const int Need = K.SBStatus->fontMetrics().horizontalAdvance(M);
    int Has = K.SBStatus->width() - 12;
    if (K.PBShowControl->isVisible()) Has -= K.PBShowControl->width();
    QVERIFY2(Need <= Has, qPrintable(QStringLiteral("needs %1, has %2").arg(Need).arg(Has)));
  }

  // A caption on a dark fill is drawn light: the core view's "oct" key on its blue.
  void lampCaptionsAreReadableOnTheirFill() {
    for (forms::TFormID FI : {forms::FICONSOLE, forms::FICOREVIEW, forms::FICONTROL}) {
      auto* W = dynamic_cast<QWidget*>(forms::GetForm(FI));
      QVERIFY(W);
      for (ui::TButnInd* B : W->findChildren<ui::TButnInd*>()) {
        for (bool On : {false, true}) {
          B->SetState(On);
          const QColor Fill = B->grab().toImage().pixelColor(B->width() / 2, 2);  // above the caption
          const QColor Text = B->CaptionColor();
          const auto Lum = [](const QColor& C) { return 0.299 * C.red() + 0.587 * C.green() + 0.114 * C.blue(); };
          QVERIFY2(std::abs(Lum(Fill) - Lum(Text)) >= 90,
                   qPrintable(QStringLiteral("%1 %2: text %3 on %4").arg(B->objectName(), B->OnCaption(),
                                                                          Text.name(), Fill.name())));
        }
      }
    }
  }

  void theSplash() {
    QWidget& S = D->Splash();
    S.show();
    QVERIFY(QTest::qWaitForWindowExposed(&S));
    const QStringList Cut = CutTexts(&S);
    QVERIFY2(Cut.isEmpty(), qPrintable(Cut.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(TestTextFits)
#include "test_textfits.moc"
