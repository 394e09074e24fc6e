// The base of every registered window: a top-level Qt widget that registers
// itself in the window registry under its identifier and follows the
// registry's shown/hidden state and bounds.
#pragma once
#include <QWidget>

#include "operator/FormRegistry.h"

namespace orvix::ui {

class TForm : public QWidget, public forms::TFormView {
  Q_OBJECT

 public:
  // Creates the window with the caption and registers it in F (which hides it).
  TForm(forms::TFormRegistry& F, forms::TFormID FI, const QString& Caption, QWidget* Parent = nullptr);
  ~TForm() override;

  forms::TFormID FormID() const { return FID; }

  // The window's part of the start-up sequence (after the machine is built).
  virtual void Initialize() {}

  void SetViewVisible(bool Visible) override;
  void SetViewBounds(const forms::TFormBounds& B) override;
  forms::TFormBounds ViewBounds() const override;

 protected:
  // The registry the window is registered in.
  forms::TFormRegistry& Forms;

  // Windows without caption-bar buttons: the operator cannot close them.
  void SetNoCaptionButtons();
  // Closing through the window system hides the window through the registry,
  // so that the control panel's check boxes follow.
  void closeEvent(QCloseEvent* Event) override;

 private:
  forms::TFormID FID;
};

}  // namespace orvix::ui
