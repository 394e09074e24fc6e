#include "desktop/ui/FormBase.h"

#include <QCloseEvent>

namespace orvix::ui {

TForm::TForm(forms::TFormID FI, const QString& Caption, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FID(FI) {
  setWindowTitle(Caption);
  const forms::TFormBounds B = forms::GetFormControl(FI).Bounds;
  setGeometry(B.Left, B.Top, B.Width, B.Height);
  forms::RegisterForm(FI, this);
}

TForm::~TForm() {
  if (forms::GetForm(FID) == this) forms::RegisterForm(FID, nullptr);
}

void TForm::SetViewVisible(bool Visible) { setVisible(Visible); }

void TForm::SetViewBounds(const forms::TFormBounds& B) { setGeometry(B.Left, B.Top, B.Width, B.Height); }

forms::TFormBounds TForm::ViewBounds() const {
  const QRect G = geometry();
  return {G.left(), G.top(), G.width(), G.height()};
}

void TForm::SetNoCaptionButtons() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TForm::closeEvent(QCloseEvent* Event) {
  Event->ignore();
  forms::HideForm(FID);
}

}  // namespace orvix::ui
