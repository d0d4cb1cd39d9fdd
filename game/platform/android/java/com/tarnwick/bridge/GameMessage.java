package com.tarnwick.bridge;

/** How the host talks back to the game: both calls are native, safe from any thread. */
public final class GameMessage {
  private GameMessage() {}

  /** Delivers a message to a game object's method ("AndroidNativeCallback", "OnResult", JSON text). */
  public static native void sendMessage(String objectName, String method, String message);

  /** One of the activity's listener methods was called. */
  public static native void notice(String name);
}
