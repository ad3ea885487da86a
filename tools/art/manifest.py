"""Every generated picture with its frame layout: (path under lib/, frame width, frame height,
frames). Frames are laid out in reading order, as many a row as the picture is wide; 0 frames
means a plain picture."""

ASSETS = [
    # Table scene.
    ("board.png", 640, 390, 0),
    ("board2.png", 640, 390, 0),
    ("pocket.png", 52, 52, 1),
    ("floor.jpg", 50, 50, 1),
    ("shadowMask1.png", 0, 0, 0),
    ("shadowMask2.png", 0, 0, 0),
    ("shadowMask1b2.png", 0, 0, 0),
    ("shadowMask2b2.png", 0, 0, 0),
    ("shadeEffect.jpg", 640, 480, 0),
    ("shadeEffect2.jpg", 640, 480, 0),
    # Balls and cue.
    ("ballSkin.png", 26, 26, 18),
    ("ballSkin2.png", 26, 26, 18),
    ("ballRollSkin.png", 26, 26, 368),
    ("ballRollSkin1.png", 26, 26, 368),
    ("ballRollSkin1b2.png", 26, 26, 368),
    ("ballRollSkin2b2.png", 26, 26, 368),
    ("cue.png", 412, 13, 1),
    ("cue2.png", 412, 13, 1),
    ("cueShadow.png", 412, 13, 1),
    ("cueHintBall2.png", 26, 26, 3),
    # Interface, both editions.
    ("dialougeBack.png", 12, 12, 1),
    ("MenuBackdrop.jpg", 2, 480, 1),
    ("menuStreak.png", 56, 6, 1),
    # Same names, one picture per edition.
    ("web/restartQuitBtns.png", 70, 20, 4),
    ("device/restartQuitBtns.png", 36, 36, 4),
    ("web/muteSign.png", 19, 19, 2),
    ("device/muteSign.png", 36, 36, 2),
    ("web/achievement.png", 32, 32, 21),
    ("device/achievement.png", 50, 50, 21),
    # Web only.
    ("UIElements.png", 32, 32, 8),
    ("shareResultBtn.png", 102, 20, 2),
    ("btnLeaderBoard.png", 90, 20, 2),
    ("sharethisBtn.png", 90, 21, 2),
    ("serviceStatus.png", 20, 20, 7),
    ("comboSign.png", 8, 8, 1),
    ("feedbackMsg.png", 100, 100, 4),
    # Device only.
    ("yes_no_btnz.png", 88, 41, 4),
    ("rematch_close.png", 88, 41, 4),
    ("btn_shoot.png", 88, 88, 2),
    ("cursor.png", 0, 0, 0),
]
