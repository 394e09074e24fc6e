#include "channels/EchoExchange.h"

namespace orvix::chan {

namespace {

// The rows of a print image as the pairs of its row-binary order.
enum TRow { Row9, Row8, Row7, Row6, Row5, Row4, Row3, Row2, Row1, Row0, Row11, Row12 };

// A pair of the exchange: a row the printer takes, or an echo it gives,
// the AND of two rows of the image it received (an echo of one row names
// that row twice).
struct TPair {
  bool TakesRow;
  TRow Row, AndRow;
};

constexpr TPair Take(TRow R) { return {true, R, R}; }
constexpr TPair Echo(TRow R, TRow With) { return {false, R, With}; }

constexpr TPair Pairs[EchoExchangeWords / 2] = {
    Take(Row9), Take(Row8), Take(Row7), Take(Row6), Take(Row5), Take(Row4), Take(Row3), Take(Row2),
    Take(Row1),
    Echo(Row8, Row4),
    Take(Row0),
    Echo(Row8, Row3),
    Take(Row11),
    Echo(Row9, Row9),
    Take(Row12),
    Echo(Row8, Row8), Echo(Row7, Row7), Echo(Row6, Row6), Echo(Row5, Row5),
    Echo(Row4, Row4), Echo(Row3, Row3), Echo(Row2, Row2), Echo(Row1, Row1),
};

const TPair& PairOf(int Step) { return Pairs[Step / 2]; }
int WordOf(TRow R, int Step) { return 2 * R + Step % 2; }

}  // namespace

bool EchoStepTakesRow(int Step) { return PairOf(Step).TakesRow; }

int EchoStepRowWord(int Step) { return WordOf(PairOf(Step).Row, Step); }

// The echo of a printer that works correctly: the 8-4 and 8-3 echoes hold
// the columns that have both holes, the echoes of rows 9 and 8-1 the rows as
// received. A program that puts the 8-4 and 8-3 echoes into the 8 and 3 rows
// of its echo image (as 9P01C's ECHK does) finds them equal to rows 9-1 of
// its print image.
TWord EchoStepWord(const TCardColumns& Image, int Step) {
  const TPair& P = PairOf(Step);
  return RowBinaryWord(Image, WordOf(P.Row, Step)) & RowBinaryWord(Image, WordOf(P.AndRow, Step));
}

}  // namespace orvix::chan
