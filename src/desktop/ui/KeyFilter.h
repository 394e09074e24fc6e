// Key filtering for edit boxes: each typed character goes through a rule
// that drops it, lets it through or replaces it (upper case, say). Keys that
// type no character (arrows, Home, Delete) are left alone.
#pragma once
#include <QObject>
#include <functional>

namespace orvix::ui {

class TCharKeyFilter : public QObject {
  Q_OBJECT

 public:
  // Rule: the character to type for the typed one (Backspace is 8, Enter 13),
  // or 0 to drop it.
  using TRule = std::function<int(int)>;
  TCharKeyFilter(QObject* Box, TRule Rule);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TRule Rule;
};

}  // namespace orvix::ui
