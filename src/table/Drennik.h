#pragma once
// The play state: one game. It publishes the per-game constants, makes a
// fresh physics world, adds one board (which builds the table and owns
// everything of the game) and steps the world once per frame by the frame's
// elapsed time, unless `gamepaused` is set. Web: the custom pointer clip and
// the screen transition. Device: the board is built only once the
// interstitial advert has had its say, under a blinking "... Loading ...".
#include <functional>
#include <memory>

#include "core/Signal.h"
#include "fw/State.h"
#include "fw/Text.h"
#include "rt/BitmapData.h"
#include "rt/MovieClip.h"
#include "services/Interstitial.h"
#include "shell/GameHost.h"
#include "table/gameContext.h"
#include "table/physicsWorld.h"
#include "tween/TweenHandle.h"

enum class boardKind { Default, Classic, Survival };

class Drennik : public fw::State {
 public:
  static constexpr int kVelocityIterations = 10, kPositionIterations = 10;
  // The world never steps further than one game step, so no frame's length
  // can change how far a struck ball travels in a step.
  static constexpr double kLongestStep = 1.0 / 60;
  // Device: how long, in frame time, the board waits on an advert service that
  // reports nothing more (no load, no card, no failure) before it is built anyway.
  static constexpr double kAdvertPatienceSeconds = 5;

  // Makes the board of a game (the game's own: standardBoards() of
  // game/standardBoards.h) on the game's context; a null maker or board
  // leaves the table empty.
  using BoardMaker = std::function<std::shared_ptr<fw::Basic>(boardKind, const gameContextPtr&)>;
  using AdvertMaker = std::function<std::unique_ptr<services::InterstitialClient>()>;

  // The host gives the framework, the configuration, the menu movie (the
  // web pointer) and the player services. Web: the snapshot of the screen
  // being left, or null. Device: none. A null advert maker plays the local
  // advert of the configuration's sequence.
  explicit Drennik(GameHost& host, rt::BitmapDataPtr _pTransitionBmp = nullptr, BoardMaker boards = nullptr,
                   AdvertMaker adverts = nullptr);
  ~Drennik() override;

  void create() override;
  void setupWorld();
  void update(fw::Frame& frame) override;
  // Device.
  void onAdvertEvent(services::InterstitialEvent event);
  void loadGame();

  // What the game is made of, made with the world; handed to the board.
  gameContextPtr _context;
  physicsWorldPtr _world;
  // Web.
  rt::BitmapDataPtr _transitionBmp;
  rt::MovieClipPtr _fmouse;
  core::Vec2 boardClickArea1{0, 40}, boardClickArea2{640, 375};
  // Device.
  std::unique_ptr<services::InterstitialClient> _interstitialAds;
  std::shared_ptr<fw::Text> hintText;
  tween::TweenHandle hintTextTween;
  bool gameLoaded = false;
  std::shared_ptr<fw::Basic> _board;

  // How many times the world has been stepped (tests, dumps).
  long steps() const { return steps_; }
  // Wall time of the last step, in seconds (the benchmark).
  double lastStepSeconds() const { return lastStepSeconds_; }

 private:
  void createWeb();
  void createDevice();
  void step(double elapsed);
  void subscribeAdverts(bool on);
  std::shared_ptr<fw::Basic> makeBoard(boardKind kind);

  GameHost& host_;
  bool web_;
  BoardMaker boards_;
  AdvertMaker adverts_;
  std::vector<core::Subscription> advertSubscriptions_;
  // Frame time since the advert service last spoke; negative while it is not
  // waited on (web, the board built).
  double advertSilence_ = -1;
  long steps_ = 0;
  double lastStepSeconds_ = 0;
};
