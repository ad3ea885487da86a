#pragma once
// The feed-post confirmation of the local player services: "Post to your
// feed?" with Post and Cancel, answering the waiting post through the
// stand-in (completed or cancelled). While the view is attached the stand-in
// holds local posts for the player's answer; detaching lets it go back to
// completing them by itself, and cancels one still waiting.
#include "services/LocalPlayerServices.h"
#include "serviceview/ServiceView.h"

namespace serviceview {

class PostConfirmView final : public ServiceView {
 public:
  PostConfirmView(Kit& kit, services::LocalPlayerServices& players);

 protected:
  bool wanted() const override;
  void build(double stageW, double stageH, bool fresh) override;
  void tick() override;
  void forgetClient() override;

 private:
  void answer(bool confirmed);

  services::LocalPlayerServices* players_;
  services::FeedPost built_;
};

}  // namespace serviceview
