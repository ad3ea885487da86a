#pragma once
// The web edition's board: clear-the-table on the "Common Table"
// (`boardMode` 0) or the "Champions Table" (1), which differ only in their
// pictures and game music.
#include <memory>

#include "game/clearTableBoard.h"

class signCombo;

class defaultBoard : public clearTableBoard {
 public:
  static constexpr Edition edition = Edition::Web;
  defaultBoard(GameHost& host, gameContextPtr context);

  std::shared_ptr<signCombo> _comboSign;
  fw::TextPtr timeBonusLabelTxt;

 protected:
  void beforeEndOfShotTest() override;
  void beforeRespot() override;
};
