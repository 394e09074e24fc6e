/*
 * Runs each key press that carries text through the caller's rule before the edit box sees it,
 * swallowing the key where the rule changes it.
 */
#include "desktop/ui/KeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orvix::ui {

TCharKeyFilter::TCharKeyFilter(QObject* Box, TRule R) : QObject(Box), Rule(std::move(R)) {
  Box->installEventFilter(this);
}

bool TCharKeyFilter::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress) return false;
  auto* K = static_cast<QKeyEvent*>(Event);
  const QString T = K->text();
  if (K->key() == Qt::Key_Delete || T.isEmpty() || T[0].unicode() == 0x7F) return false;
  const int Typed = K->key() == Qt::Key_Backspace ? 8 : T[0].unicode();
  const int Put = Rule(Typed);
  if (Put == Typed) return false;
  // With an upper-casing rule, a typed a (97) gives 65: A is inserted and the press itself is
  // swallowed.
  if (Put != 0)
    if (auto* Box = qobject_cast<QLineEdit*>(Watched)) Box->insert(QString(QChar(Put)));
  return true;
}

}  // namespace orvix::ui
