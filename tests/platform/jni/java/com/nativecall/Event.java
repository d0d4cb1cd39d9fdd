package com.nativecall;

import standin.Recorder;

public final class Event {
  /** Records the request and answers with both texts, so the test sees them come back whole. */
  public static String SendEvent(String eventId, String json) {
    Recorder.record("Event.SendEvent(" + eventId + "," + json + ") [" + Recorder.points(json) + "]");
    return eventId + "|" + json;
  }
}
