/*
 * Builds the editor's ruler and line-number texts without keeping any state; both ruler lines come
 * out 100 characters long, so their columns line up.
 */
#include "scripting/EditorRuler.h"

namespace orvix::editor {

std::string RulerScale() {
  std::string S;
  for (int G = 1; G <= 10; ++G) S += std::string(9, ' ') + (G < 10 ? char('0' + G) : 'H');
  return S;
}

std::string RulerDigits() {
  std::string S;
  for (int G = 0; G < 10; ++G) S += "1234567890";
  return S;
}

std::vector<std::string> LineNumbers(int LC) {
  std::vector<std::string> L;
  for (int I = 1; I <= LC; ++I) L.push_back(std::to_string(I));
  return L;
}

}  // namespace orvix::editor
