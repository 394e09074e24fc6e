// The words of a read select of the 716 printer (echo checking). Under the
// one select the printer takes its line's 24 row words from core and gives
// back 22 echo words, 46 in all, a left word (columns 1-36) and a right word
// (37-72) each time, in this order: rows 9-1, echo 8-4, row 0, echo 8-3,
// row 11, echo 9, row 12, echo rows 8-1.
#pragma once
#include "channels/CardImage.h"

namespace orvix::chan {

constexpr int EchoExchangeWords = 46;
// The words of the exchange moved when the line's last row word (row 12,
// right) is in: the line prints then.
constexpr int EchoRowsReceived = 30;

// Is word Step (0..45) of the exchange a row word the printer takes from core?
bool EchoStepTakesRow(int Step);
// The row-binary word (0..23: row 9 left first) a row step takes.
int EchoStepRowWord(int Step);
// The echo word an echo step gives for the print image Image.
TWord EchoStepWord(const TCardColumns& Image, int Step);

}  // namespace orvix::chan
