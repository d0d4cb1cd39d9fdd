package com.hestrel.qvd;

public interface IAndroidNative2Game {
  void onRVError();
  void onRVLoaded();
  void onRVAdShow();
  void onRVAdClick();
  void onRVAdClose();
  void onRVAdVideoComplete();
  void onRVAdVideoError();
  void onRVAdVideoSkipped();
  void onRVAdRewardVerify();
  void onFVError();
  void onFVLoaded();
  void onFVAdShow();
  void onFVAdClick();
  void onFVAdClose();
  void onFVAdVideoComplete();
  void onFVAdVideoSkipped();
}
