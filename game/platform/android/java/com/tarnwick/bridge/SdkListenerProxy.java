package com.tarnwick.bridge;

import com.hestrel.qvd.IAndroidNative2Game;

/** The game's listener for the host activity's own videos: every call becomes a notice by name. */
public final class SdkListenerProxy implements IAndroidNative2Game {
  @Override public void onRVError() { GameMessage.notice("onRVError"); }
  @Override public void onRVLoaded() { GameMessage.notice("onRVLoaded"); }
  @Override public void onRVAdShow() { GameMessage.notice("onRVAdShow"); }
  @Override public void onRVAdClick() { GameMessage.notice("onRVAdClick"); }
  @Override public void onRVAdClose() { GameMessage.notice("onRVAdClose"); }
  @Override public void onRVAdVideoComplete() { GameMessage.notice("onRVAdVideoComplete"); }
  @Override public void onRVAdVideoError() { GameMessage.notice("onRVAdVideoError"); }
  @Override public void onRVAdVideoSkipped() { GameMessage.notice("onRVAdVideoSkipped"); }
  @Override public void onRVAdRewardVerify() { GameMessage.notice("onRVAdRewardVerify"); }
  @Override public void onFVError() { GameMessage.notice("onFVError"); }
  @Override public void onFVLoaded() { GameMessage.notice("onFVLoaded"); }
  @Override public void onFVAdShow() { GameMessage.notice("onFVAdShow"); }
  @Override public void onFVAdClick() { GameMessage.notice("onFVAdClick"); }
  @Override public void onFVAdClose() { GameMessage.notice("onFVAdClose"); }
  @Override public void onFVAdVideoComplete() { GameMessage.notice("onFVAdVideoComplete"); }
  @Override public void onFVAdVideoSkipped() { GameMessage.notice("onFVAdVideoSkipped"); }
}
