package com.tarnwick.utils;

import standin.Recorder;

public final class UtilSystem {
  public static void agreePrivacy(String version) { Recorder.record("UtilSystem.agreePrivacy(" + version + ")"); }
  public static void copyText(String text) { Recorder.record("UtilSystem.copyText(" + text + ")"); }
  public static void startWebView(String url) { Recorder.record("UtilSystem.startWebView(" + url + ")"); }
  public static void startCMGameActivity() { Recorder.record("UtilSystem.startCMGameActivity()"); }
  public static void startLetoGameCenter() { Recorder.record("UtilSystem.startLetoGameCenter()"); }
  public static void share(String text) {
    Recorder.record("UtilSystem.share(" + text + ") [" + Recorder.points(text) + "]");
  }
}
