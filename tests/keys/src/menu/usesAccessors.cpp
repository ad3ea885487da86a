// Reads and writes through the named keys, events and statuses only; the
// texts in comments (GlobalVars::vars["boardMode"], dispatch("timeout")) do not count.
#include "shell/EventNames.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "table/bodyTag.h"

void startGame(int mode) { keys::boardMode.set(mode); }
void copyKey(const keys::Key& key, Value v) { key.assign(std::move(v)); }
// Returns the key itself, not its value, so the caller can still read or set it.
const keys::Number& best(bool survival) { return survival ? keys::highScoreSurvival : keys::highScore; }
void runOut(DispatcherObject& dispatcher) { dispatcher.dispatch(events::timeout); }
void subscribe(ListenerObject& listener, DispatcherObject& contacts) {
  listener.addDispatcher(contacts, events::handlePocketed, [](const DispatchedEvent&) {});
}
void drop(bodyTag& tag) { tag.setUsarDataStaus(bodyStatus::pocketed); }
// An ordinary text that names no key, event or status.
std::string label() { return "Bonus point"; }
void keepRecord(store::SharedObject* so, double total) {
  // The store entry borrows the dictionary key's own name, so the two can't drift apart.
  so->set(keys::highScore.name, total);
  // Writes back what it has just read, leaving the count as it was.
  so->set(storeKeys::personalBestCount, so->get(storeKeys::personalBestCount));
}
auto openStore() { return gameStores().getLocal(storeKeys::storeName); }
// A lookup in a plain JSON record with a default, not in the dictionary.
std::string alsoText(const nlohmann::json& record) { return record.value("x", ""); }
