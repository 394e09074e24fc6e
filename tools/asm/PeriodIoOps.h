// The input/output selects of the period assemblers that name the channel by
// a letter and take the unit in the address: RTBB 1 is RDS 02221 (channel
// B, binary tape, unit 1), WTDB 3 is WRS 02203, RCDA is RDS 01321, SPRA 9
// senses printer hub 9 (+0760 01371). The channel's units are numbered from
// channel A = 01000 to channel H = 010000:
//   RTB RTD WTB WTD   read and write tape, binary (x220) or decimal (x200)
//   BSR BSF REW WEF RUN  backspace record or file, rewind, end of file, unload
//   RCD RPR WPR WPD WPU  card reader (x321), printer (x361), punch (x341)
//   SPR SPU SPT       printer and punch hubs (x360+n, x340+n), printer test
//   BTT ETT           beginning and end of tape tests (x000)
// The channel instructions RCHx, LCHx, SCHx, TCOx, TCNx, TRCx and TEFx are in
// the machine's instruction table itself.
#pragma once
#include <optional>
#include <string>

#include "processor/UCPUDefs.h"

namespace orvix::assembler {

// The word of a select with the address field 0: the operation and the
// channel's device address; the address field is added to it.
std::optional<TWord> PeriodIoWord(const std::string& Mnemonic);

}  // namespace orvix::assembler
