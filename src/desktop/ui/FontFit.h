// A font made smaller, a point or a pixel at a time, until every one of
// the texts fits the width given (never below MinSize).
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QStringList>

namespace orvix::ui {

inline QFont FontToFit(QFont F, const QStringList& Texts, int Width, int MinSize) {
  const auto Fits = [&F, &Texts, Width] {
    const QFontMetrics FM(F);
    for (const QString& T : Texts)
      if (FM.horizontalAdvance(T) > Width) return false;
    return true;
  };
  const bool Pixels = F.pixelSize() > 0;
  for (int Size = Pixels ? F.pixelSize() : F.pointSize(); !Fits() && Size > MinSize;) {
    --Size;
    Pixels ? F.setPixelSize(Size) : F.setPointSize(Size);
  }
  return F;
}

}  // namespace orvix::ui
