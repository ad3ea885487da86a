#pragma once
// What the shell's widgets use of the game's tooltip (the ui kit's `tooltip`),
// so the shell need not know the ui kit. The tooltip is published as `_tooltip`.
#include <cstdint>
#include <string>

class tipDisplay {
 public:
  virtual ~tipDisplay() = default;
  virtual void addTip(const std::string& words, std::uint32_t tipColor, std::uint32_t fontColor, double fontSize) = 0;
  virtual void removeTip() = 0;
};
