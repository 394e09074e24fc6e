// Support of the unit window tests: BCD tape records built from first
// principles (core codes from the card code's zones, tape form with even
// parity) and a host whose file dialog picks a given file.
#pragma once
#include <initializer_list>
#include <string>

#include "channels/ChannelTestSupport.h"

namespace orvix::test {

// The core code of a character: digits, A-I (zone 12), J-R (zone 11), S-Z
// (zone 0), + and -; '|' stands for code 72 (octal), which ends a printer
// line; anything else is a blank.
inline uint8_t CoreCode(char C) {
  if (C >= '0' && C <= '9') return uint8_t(C - '0');
  if (C >= 'A' && C <= 'I') return uint8_t(020 + C - 'A' + 1);
  if (C >= 'J' && C <= 'R') return uint8_t(040 + C - 'J' + 1);
  if (C >= 'S' && C <= 'Z') return uint8_t(060 + C - 'S' + 2);
  switch (C) {
    case '-': return 040;
    case '+': return 020;
    case '|': return 072;
    default: return 060;
  }
}

// A BCD record as the tape holds it: every character in tape form, the first
// frame with the record mark.
inline Bytes BcdRecord(const std::string& Text) {
  Bytes R;
  for (char C : Text) R.push_back(BcdFrame(CoreCode(C)));
  R[0] |= 0x80;
  return R;
}

inline Bytes Joined(std::initializer_list<Bytes> Parts) {
  Bytes T;
  for (const Bytes& P : Parts) Append(T, P);
  return T;
}

inline const Bytes FileMarkFrame{codes::FileMark};

// A host whose file dialog picks Chosen (cancels when it is empty) and notes
// the filter entry it was opened with and every request (Dialogs).
class TDialogHost : public TTestHost {
 public:
  std::string Chosen;
  int Filter = 0;
  bool FileDialog(TFileDialogRequest& R) override {
    Dialogs.push_back(R);
    Filter = R.FilterIndex;
    R.FileName = Chosen;
    return !Chosen.empty();
  }
};

}  // namespace orvix::test
