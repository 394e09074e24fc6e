#include "channels/UnitTiming.h"

#include <cmath>

#include "channels/DevLST.h"
#include "channels/Device.h"
#include "channels/EchoExchange.h"
#include "processor/InstrTiming.h"
#include "processor/XCPU.h"

namespace orvix::chan {

namespace {

// Microseconds on the clock of D's machine, rounded to whole cycles.
int64_t ToCycles(const TDevice& D, double Us) {
  return std::llround(Us / cpu::CycleMicroseconds(D.M.Proc.CPUType));
}

// A card's 24 words come as 12 rows (9 first) of a left and a right word.
constexpr int32_t WordsPerCard = 24;

// The 729 II at 200 characters an inch, 75 inches a second: 15,000
// characters a second, one 6-character word in 400 microseconds; about 10 ms
// of gap between records; 10-15 ms from a select to the first word (9T05A
// measured 11.5 ms on a 709). How late the RCH may come after the select:
// 9T05A's nominal figures are 1 ms for a read select away from the load
// point, 15 ms at it, 4 ms and 30 ms for a write select; 9T01A passes with 3,
// 20, 6 and 40 ms, so the machine allowed those. At the load point the tape
// takes longer to start: its first word is taken as coming 5 ms after the
// RCH window closes (an approximation: no write-up measures it).
constexpr double TapeWordUs = 400, TapeGapUs = 10000, TapeStartUs = 12000, TapeLoadPointStartUs = 5000;
constexpr double TapeReadRchUs = 3000, TapeReadRchAtLoadPointUs = 20000;
constexpr double TapeWriteRchUs = 6000, TapeWriteRchAtLoadPointUs = 40000;

// The 711 reader at 250 cards a minute (9C01A): 55-84 ms from the select to
// the 9 row's left word (the RCH must come before it), 0.3-0.5 ms from a left
// word to the right one, 8.0-11.4 ms to the next row, 5-8 ms from the 12
// row's right word to the end of the card, and 85-99 ms from there to the
// next card's 9 row when the channel reads on.
struct TCardTimes {
  double StartUs, PairUs, RowUs, EndUs, NextUs;
};
constexpr TCardTimes Reader{70000, 400, 10000, 6500, 92000};

// The 716 printer, 150 lines a minute: about 16.7 ms a row (9P02A), 400 ms a
// line (the rest of the line's cycle taken as the time to the next line). The
// 721 punch, 100 cards a minute: 600 ms a card, 12 rows; its row and cycle
// times are approximations (no write-up measures them).
constexpr TCardTimes Printer{16700, 400, 16700, 16700, 180000};
constexpr TCardTimes Punch{50000, 400, 40000, 40000, 100000};

const TCardTimes& CardTimes(const TDevice& D) {
  if (D.DevType == DT716) return Printer;
  if (D.DevType == DT721) return Punch;
  return Reader;
}

bool AtLoadPoint(const TDevice& D) { return D.DataPosn() == 0; }

}  // namespace

int64_t StartCycles(const TDevice& D, bool Writing) {
  if (!D.IsTape()) return ToCycles(D, CardTimes(D).StartUs);
  if (AtLoadPoint(D)) return RchWindowCycles(D, Writing) + ToCycles(D, TapeLoadPointStartUs);
  return ToCycles(D, TapeStartUs);
}

namespace {
// Under a read select the printer's echo words come between its row times,
// within the same print cycle: a pair of echo words takes a pair's time and
// a row the time to the next row, so the line takes as long as under a write
// select (the write-ups give no figure of their own for the echo).
int64_t EchoWordCycles(const TDevice& D, int32_t N) {
  if (N == EchoExchangeWords) return ToCycles(D, Printer.EndUs);
  if (N % 2 == 0 && EchoStepTakesRow(N)) return ToCycles(D, Printer.RowUs);
  return ToCycles(D, Printer.PairUs);
}
}  // namespace

int64_t WordCycles(const TDevice& D, int32_t N) {
  if (D.IsTape()) return ToCycles(D, TapeWordUs);
  if (const auto* L = dynamic_cast<const TDevLST*>(&D); L && L->Echoing) return EchoWordCycles(D, N);
  const TCardTimes& T = CardTimes(D);
  if (N % WordsPerCard == 0) return ToCycles(D, T.EndUs);
  return ToCycles(D, N % 2 ? T.PairUs : T.RowUs);
}

int64_t RecordGapCycles(const TDevice& D) {
  return ToCycles(D, D.IsTape() ? TapeGapUs : CardTimes(D).NextUs);
}

int64_t RchWindowCycles(const TDevice& D, bool Writing) {
  if (!D.IsTape()) return ToCycles(D, CardTimes(D).StartUs);
  if (Writing) return ToCycles(D, AtLoadPoint(D) ? TapeWriteRchAtLoadPointUs : TapeWriteRchUs);
  return ToCycles(D, AtLoadPoint(D) ? TapeReadRchAtLoadPointUs : TapeReadRchUs);
}

}  // namespace orvix::chan
