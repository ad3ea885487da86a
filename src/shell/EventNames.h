#pragma once
// The names of the events that cross the game's parts (sent through a
// `DispatcherObject`) and the status texts of the physics bodies, each
// written once (the build refuses them as texts elsewhere: cmake/CheckKeys.cmake).
namespace events {

// From the contact listener, during the physics step.
inline constexpr const char* handlePocketed = "handlePocketed";
inline constexpr const char* eightBallPocketed = "8ballPocketed";
inline constexpr const char* eightBallFirstTouch = "8ballFirstTouch";
// From the time bar when a turn's time runs out.
inline constexpr const char* timeout = "timeout";
// From the score panel and the result dialog; the achievement's id in the slot.
inline constexpr const char* achievementAchieved = "achievementAchieved";
// From the web services status widget.
inline constexpr const char* servicesConnected = "servicesConnected";

}  // namespace events

// The kind and the status a body's tag carries (bodyTag).
namespace bodyStatus {

inline constexpr const char* ball = "ball";
inline constexpr const char* pocket = "pocket";
inline constexpr const char* border = "border";
inline constexpr const char* cueBallSensor = "cuepossensor";  // where a placed cue ball may go
inline constexpr const char* live = "live";
inline constexpr const char* pocketed = "pockted";  // (sic) the tag's own text
inline constexpr const char* none = "null";

}  // namespace bodyStatus
