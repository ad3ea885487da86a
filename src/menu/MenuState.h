#pragma once
// The title menu, made anew at every entry. It loads the player's settings and
// records from the store (writing the first-run defaults into an empty one),
// plays its intro over the star field, then shows the achievement row, opens
// how to play by itself on the very first run and adds its remaining widgets.
// Four main buttons on the intro clip open the panels of one sliding sub-menu:
// the play choice, how to play, the settings and the credits. The menu is left
// for the play state with the chosen `boardMode`.
//
// It draws in two layers: the framework canvas (backdrops, star field,
// achievement row, small buttons, dialog layer, dim mask) and above it the
// clip layer with the movie's clips; on the web the custom pointer and the
// hover tip lie above both. The dim mask therefore darkens the canvas only.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "fw/Button.h"
#include "fw/Group.h"
#include "fw/Sprite.h"
#include "fw/State.h"
#include "fw/Text.h"
#include "fw/TileBlock.h"
#include "rt/BitmapData.h"
#include "rt/MovieClip.h"
#include "rt/TextField.h"
#include "shell/DispatcherObject.h"
#include "ui/uiKit.h"

namespace store {
class SharedObject;
}
namespace services {
struct FeedPost;
}
class GameHost;
class StarField;
class achievement;
class achievementManager;
class modalDialouge;
class signMute;
class socialConnectionStat;
struct MenuOption;

class MenuState : public fw::State {
 public:
  // The host it runs in (framework, configuration, movie, services, pages);
  // web: the snapshot of the game screen being left, or null. Device: none.
  explicit MenuState(GameHost& host, rt::BitmapDataPtr transitionBmp = nullptr);
  ~MenuState() override;

  void create() override;
  void update(fw::Frame& frame) override;
  void render(gfx::Renderer& r) override;

  void setMouseLock(bool flag) { mouseLocked = flag; }
  // The steps after the intro.
  void renderAchievements();
  void autoOpenHowToMenu();
  void loadOTherItems();
  // Panels.
  void hideSubMenuItems();
  void muteOtherButtons(bool flag = false);
  // The option set of the edition, from the dictionary to the store.
  void updateSO();
  // Web.
  void checkAllAchieved();
  void showShareBtn();
  void showLeaderBoard();
  void doStreamSharePost();
  void doStreamAchievementPost(const std::shared_ptr<achievement>& item);
  void onStreamAchievementPosted();
  void onStreamSharePosted();
  void onCancel();
  void lbOnDisplay() {}
  void lbOnClose();
  void lbOnError();
  // Leaves for the play state with `boardMode` = mode.
  void startGame(int mode);

  // The main buttons on the intro clip, Play, How to play, Settings, Credits.
  static constexpr int kMainButtons = 4;
  static constexpr int kStarFieldFrame = 65;
  static constexpr double kPanelX = 520;

  bool mouseLocked = false;
  bool web() const { return web_; }

  rt::BitmapDataPtr _transitionBmp;  // web
  double thisScreenScale = 1;        // device
  std::shared_ptr<store::SharedObject> so;

  // The clip layer.
  rt::MovieClipPtr _splash;
  rt::MovieClipPtr _fmouse;  // web
  rt::MovieClipPtr _menuSubBack, _subMenuTxt, _gamePlaybt1back, _gamePlaybt2back;
  rt::MovieClipPtr _howToScreen, _settingBackVynals, _craditContents;
  rt::MovieClipPtr _freeVersionheader;  // device
  rt::MovieClipPtr _opttxt1, _opttxt2;
  std::vector<rt::MovieClipPtr> optionBoxes;
  std::vector<std::shared_ptr<rt::TextField>> optionTitles;
  std::vector<rt::DisplayObjectPtr> _menuSubItems;

  // The canvas layer.
  fw::TileBlockPtr _backdrop, _backdropOveryLay;
  fw::GroupPtr motionAniGroup;
  std::shared_ptr<StarField> sf;
  fw::SpritePtr dialougeMask;
  fw::TextPtr achievementTitleTxt;
  fw::GroupPtr achieveMentIconGroup;        // device: achievementIconGroup
  fw::TextPtr classicHiTxt, survivalHiTxt;  // device
  bool _achieveRendered = false;
  bool _allAchieved = false;  // web: the Champions Table is open
  std::shared_ptr<achievementManager> _achievementManager;
  std::shared_ptr<signMute> _muteSign;
  std::shared_ptr<modalDialouge> _modalDialouge;
  fw::ButtonPtr _quitGameBtn;  // device

  // Web player services.
  std::shared_ptr<socialConnectionStat> _serviceStat;
  fw::ButtonPtr shareBtn, _leaderboardBtn;
  std::shared_ptr<achievement> _currentPostingAchievemntItem;

  // For tests and dumps: which panel is open (0 none, 1..4 by main button).
  int openPanel() const { return openPanel_; }
  bool introDone() const { return introDone_; }
  bool otherItemsLoaded() const { return otherItemsLoaded_; }
  nlohmann::json dump() const;

 private:
  // Construction steps.
  void buildClipLayer();
  void buildPanelContents();
  void buildPlayButtons();
  void buildSettings();
  void connectMainButtons();
  void connectBackButton();
  // The intro.
  void startStarField();
  void introEndStep();
  void placePointer();
  // Panels.
  void mainButtonOver(int index);
  void mainButtonOut();
  void openPanelFor(int index, bool firstRun);
  void closePanel();
  // The canvas texts an open panel would cut in two, hidden while it is open.
  void showTextsBesidePanel(bool shown);
  void layoutPlayButtons();
  void layoutSettings();
  void layoutHowTo();
  void layoutCredits();
  void playButtonOver(int which);
  void playButtonOut(int which);
  void playButtonClick(int which, const rt::Event& e);
  void optionOver(const rt::Event& e);
  void optionOut(const rt::Event& e);
  void optionClick(const rt::Event& e);
  void setCreditLinks(bool on);
  void craditClickHandler(const rt::Event& e);
  void _getAdFreeClickHandler();
  void showQuitGameConfirmDialouge();
  void flyInHighScores();
  void achievementOver(const std::shared_ptr<achievement>& item);
  void achievementOut();
  void achievementTap(const std::shared_ptr<achievement>& item);
  void unsubscribePosts();
  // The player services a share or leaderboard button uses: the tip hidden,
  // then the connected client with the other buttons muted, or null once the
  // status widget has flicked (not connected).
  services::PlayerServices* servicesForButton();
  // Posts to the feed; `posted` on its completion, onCancel() on its cancel.
  void postToFeed(services::PlayerServices& client, services::FeedPost post, std::function<void()> posted);
  // Helpers.
  void addToClipLayer(const rt::DisplayObjectPtr& o) const;
  void pointerFrame(int frame) const;
  void showTip(const std::string& words) const;
  void hideTip() const;
  bool openLink(const std::string& url) const;
  rt::DisplayObjectPtr mainButton(int index) const;
  rt::DisplayObjectPtr mainCaption(int index) const;

  GameHost& host_;
  fw::Game& game_;
  bool web_;
  bool introDone_ = false;
  bool otherItemsLoaded_ = false;
  bool backdropsComposed_ = false;  // the star field draws the backdrops once started
  bool starFieldStarted_ = false;
  bool leaving_ = false;
  int openPanel_ = 0;
  double canvasW_ = 640, canvasH_ = 390;
  std::vector<core::Subscription> postSubscriptions_;
  LifeToken life_;
  ListenerObject serviceListener_{""};  // web: the status widget's connected notice
};
