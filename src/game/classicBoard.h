#pragma once
// The device edition's Classic game: clear-the-table by touch, with the power
// gauge, the SHOOT button, vibration and the first-game tutorial.
#include <string>

#include "game/clearTableBoard.h"

class classicBoard : public clearTableBoard {
 public:
  static constexpr Edition edition = Edition::Device;
  classicBoard(GameHost& host, gameContextPtr context);

  nlohmann::json dump() const override;

 protected:
  void afterShootPressed() override;
  void beforeConfirmation() override;
  void afterCancel() override;
  void endWonGame() override;
  void afterHandBack() override;
  void tutorialRemark(const std::string& words) override;
};
