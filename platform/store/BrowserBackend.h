#pragma once
// Stores in window.localStorage, one item per store under "vantrel/<name>",
// holding the same JSON text a native store file holds.
#include "store/Backend.h"

namespace store {

class BrowserBackend : public Backend {
 public:
  ReadResult read(const std::string& name) override;
  bool write(const std::string& name, const std::string& text) override;
  bool setAside(const std::string& name) override;

  static std::string itemKey(const std::string& name);
};

}  // namespace store
