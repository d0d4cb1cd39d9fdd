package com.tarnwick.future;

import com.tarnwick.bridge.GameMessage;
import standin.Recorder;

public final class FutureManager {
  public static int type = 0;

  public static void showBanner(String code, String width, String height) {
    Recorder.record("FutureManager.showBanner(" + code + "," + width + "," + height + ") type=" + type);
  }
  public static void hideBanner() { Recorder.record("FutureManager.hideBanner()"); }
  public static void showInteraction(String code, String width, String height) {
    Recorder.record("FutureManager.showInteraction(" + code + "," + width + "," + height + ")");
  }
  /** Like a real host: the reward comes later, from the SDK's own thread. */
  public static void showRewardVideo(String code) {
    Recorder.record("FutureManager.showRewardVideo(" + code + ") type=" + type);
    Thread sdk = new Thread(() -> GameMessage.sendMessage("AndroidNativeCallback", "OnResult",
        "{\"EVENT_ID\":\"EVENT_ID_REWARD_GDT\",\"code\":\"" + code + "\"}"), "sdk-reward");
    sdk.start();
  }
}
