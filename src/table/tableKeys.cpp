#include "table/tableKeys.h"

#include "fw/Game.h"
#include "shell/DispatcherObject.h"
#include "shell/GameAccess.h"
#include "shell/soundManager.h"

namespace table {

physicsWorld* world() { return GlobalVars::vars.get("physWorld").object<physicsWorld>().get(); }

double physScale() {
  const Value& v = GlobalVars::vars.get("physScale");
  return v.number() > 0 ? v.number() : kPhysScale;
}

double radius() {
  const Value& v = GlobalVars::vars.get("radius");
  return v.number() > 0 ? v.number() : kRadius;
}

bool gamePaused() { return GlobalVars::vars.get("gamepaused").truthy(); }
bool onDevice() { return GlobalVars::vars.get("onDevice").truthy(); }
bool setting(const char* key) { return GlobalVars::vars.get(key).truthy(); }

soundManager* sounds() { return GlobalVars::vars.get("soundManager").object<soundManager>().get(); }

DispatcherObject* contactDispatcher() {
  return GlobalVars::vars.get("ContactDispatcher").object<DispatcherObject>().get();
}

double clockMillis() { return mainGame() ? double(fwGame().clock().millis()) : 0; }

}  // namespace table
