// The symbols of one assembly: each defined once, with its value and the
// place that defined it.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace orvix::assembler {

class TSymbolTable {
 public:
  // Defines Name at the place Where ("line 12", "line 3 of PRINT.INC");
  // raises EAsmError at Column when the name is not a symbol or is already
  // defined.
  void Define(const std::string& Name, int64_t Value, const std::string& Where, int Column);
  std::optional<int64_t> Find(const std::string& Name) const;
  // Symbols in name order with their values.
  const std::map<std::string, int64_t>& Values() const { return Value; }

 private:
  std::map<std::string, int64_t> Value;
  std::map<std::string, std::string> DefinedAt;
};

}  // namespace orvix::assembler
