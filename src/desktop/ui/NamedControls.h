// Controls made with their object name (the tests find them by it), their
// hint and their caption, the way every window makes its own.
#pragma once
#include <QLatin1String>
#include <QRect>
#include <QString>
#include <QWidget>

namespace orvix::ui {

// A control of kind T, named, with its hint.
template <class T>
T* MakeControl(QWidget* Parent, const char* Name, const QString& Hint) {
  auto* C = new T(Parent);
  C->setObjectName(QLatin1String(Name));
  if (!Hint.isEmpty()) C->setToolTip(Hint);
  return C;
}
// The same at R.
template <class T>
T* MakeControl(QWidget* Parent, const char* Name, const QString& Hint, const QRect& R) {
  T* C = MakeControl<T>(Parent, Name, Hint);
  C->setGeometry(R);
  return C;
}
// The same with a caption or text.
template <class T>
T* MakeCaptioned(QWidget* Parent, const char* Name, const QString& Text, const QString& Hint) {
  T* C = MakeControl<T>(Parent, Name, Hint);
  C->setText(Text);
  return C;
}
template <class T>
T* MakeCaptioned(QWidget* Parent, const char* Name, const QString& Text, const QString& Hint,
                 const QRect& R) {
  T* C = MakeControl<T>(Parent, Name, Hint, R);
  C->setText(Text);
  return C;
}

}  // namespace orvix::ui
