#pragma once
// Where a game's shot cycle stands. The board owns it; the shot input moves
// it at the strike and at the end of the swing back, the board at its
// judgement and hand-back:
//
//   aiming -> striking -> rolling -> judging -> returning -> aiming
//                                      \-> ended (the game is over)
//
// The board's `boardState` and `gameEnd` are read from it, and so is the one
// guard every board shares: no aim, SHOOT or hand-back of input while a shot
// strikes or rolls (`underway()`).
enum class shotStep {
  aiming,     // the player's turn
  striking,   // the cue's 0.5 s run at the ball; no ball rolls yet
  rolling,    // struck: the board waits for the table to come to rest
  judging,    // the board judges the shot (within one frame)
  returning,  // handed back: the cue swings back (device touches aim already)
  ended,      // the game is over; nothing moves the cycle again
};

class shotPhase {
 public:
  shotStep step() const { return step_; }
  bool underway() const { return step_ == shotStep::striking || step_ == shotStep::rolling; }
  bool rolling() const { return step_ == shotStep::rolling; }
  // The game is over, though the shot that ended it may still roll until judged.
  bool over() const { return over_; }

  void startStrike() { step_ = shotStep::striking; }
  void strike() { step_ = shotStep::rolling; }
  void judge() { step_ = shotStep::judging; }
  void handBack() { step_ = shotStep::returning; }
  // The swing back's end. A SHOOT pressed while the cue swung back is
  // striking already and keeps on; an ended game stays ended.
  void swingEnded() {
    if (step_ != shotStep::striking && step_ != shotStep::ended) step_ = shotStep::aiming;
  }
  // A shot on its way is still judged: the cycle ends after its judgement.
  void end() {
    over_ = true;
    if (step_ != shotStep::striking && step_ != shotStep::rolling) step_ = shotStep::ended;
  }

  // One of the phase's readings under the board's own name (`boardState`, `gameEnd`).
  class flag {
   public:
    flag(const shotPhase& phase, bool (shotPhase::*reading)() const) : phase_(phase), reading_(reading) {}
    operator bool() const { return (phase_.*reading_)(); }

   private:
    const shotPhase& phase_;
    bool (shotPhase::*reading_)() const;
  };

 private:
  shotStep step_ = shotStep::aiming;
  bool over_ = false;
};
