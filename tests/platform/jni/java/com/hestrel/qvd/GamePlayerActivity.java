package com.hestrel.qvd;

import standin.Recorder;

public final class GamePlayerActivity {
  private static final GamePlayerActivity instance = new GamePlayerActivity();
  private IAndroidNative2Game callback;

  public static GamePlayerActivity get() { return instance; }

  public void registerCallback(IAndroidNative2Game listener) {
    Recorder.record("GamePlayerActivity.registerCallback(" + (listener != null) + ")");
    callback = listener;
  }
  /** The activity's own video: it reports on the listener from a thread of its own. */
  public void showRewardVideo() {
    Recorder.record("GamePlayerActivity.showRewardVideo()");
    Thread player = new Thread(() -> { callback.onRVAdShow(); callback.onRVAdRewardVerify(); callback.onRVAdClose(); });
    player.start();
  }
  public void showFullscreenVideo() { Recorder.record("GamePlayerActivity.showFullscreenVideo()"); }
  public void showGameMore() {
    Recorder.record("GamePlayerActivity.showGameMore()");
    throw new UnsupportedOperationException("no more games");
  }
}
