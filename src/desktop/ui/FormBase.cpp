#include "desktop/ui/FormBase.h"

#include <QCloseEvent>

namespace orvix::ui {

TForm::TForm(forms::TFormRegistry& F, forms::TFormID FI, const QString& Caption, QWidget* Parent)
    : QWidget(Parent, Qt::Window), Forms(F), FID(FI) {
  setWindowTitle(Caption);
  SetViewBounds(forms::GetFormControl(Forms, FI).Bounds);
  forms::RegisterForm(Forms, FI, this);
}

TForm::~TForm() {
  if (forms::GetForm(Forms, FID) == this) forms::RegisterForm(Forms, FID, nullptr);
}

void TForm::SetViewVisible(bool Visible) { setVisible(Visible); }

// A window's left and top are those of its frame, title bar included, so a
// window placed at the top of the screen shows its title bar there; its
// width and height are those of its inside.
void TForm::SetViewBounds(const forms::TFormBounds& B) {
  resize(B.Width, B.Height);
  move(B.Left, B.Top);
}

forms::TFormBounds TForm::ViewBounds() const { return {x(), y(), width(), height()}; }

void TForm::SetNoCaptionButtons() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TForm::closeEvent(QCloseEvent* Event) {
  Event->ignore();
  forms::HideForm(Forms, FID);
}

}  // namespace orvix::ui
