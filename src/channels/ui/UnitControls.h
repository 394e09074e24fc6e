// Controls shared by the unit windows: lamp keys and lamps, labels with
// hints, fixed-pitch fonts, and running an operator action with its failure
// shown on the error panel.
#pragma once
#include <QFont>
#include <QLabel>
#include <QRect>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "views/CmpsModel.h"
#include "desktop/ui/ButnInd.h"
#include "desktop/ui/NamedControls.h"
#include "machine/ControlLine.h"

namespace orvix::ui {

class TUnitRecordDisplay;

// Lamp colours (0x00BBGGRR): a lit lamp is yellow, an unlit lamp or a key grey.
constexpr uint LampLitColor = 0x00FFFF;
constexpr uint LampOutColor = 0xC0C0C0;

// A lamp or lamp key at R with its captions for lit and unlit, and its hint.
TButnInd* MakeLamp(QWidget* Parent, const char* Name, const QString& OnCaption,
                   const QString& OfCaption, const QString& Hint, const QRect& R);
// A key: one caption, the action on a click (run for the machine whose line
// L is: RunAction).
TButnInd* MakeKey(QWidget* Parent, const char* Name, const QString& Caption, const QString& Hint,
                  const QRect& R, const msg::TControlLine& L, std::function<void()> Action);
QLabel* MakeLabel(QWidget* Parent, const char* Name, const QString& Text, const QRect& R,
                  const QString& Hint = QString());
// A unit's record display (its deck or page) named Name, in mode M, showing
// Records and telling OnPosition the first record shown after a scroll.
TUnitRecordDisplay* MakeRecordDisplay(QWidget* Parent, const char* Name, cmps::TURMode M,
                                      std::vector<std::string>* Records, std::function<void(int)> OnPosition);
// A unit window's layout: the rows one under another, then Fill taking the
// rest of the height.
void StackRows(QWidget* Form, std::initializer_list<QWidget*> Rows, QWidget* Fill);
// A fixed-pitch font of the family and size.
QFont FixedFont(const QString& Family, int PointSize);
// Runs an operator's action on the machine whose line L is; a failure goes to
// the error panel, which ends that machine's script.
void RunAction(const msg::TControlLine& L, const std::function<void()>& Action);

}  // namespace orvix::ui
