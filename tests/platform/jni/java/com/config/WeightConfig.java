package com.config;

import standin.Recorder;

public final class WeightConfig {
  public static int getTypeByWeight(String key) {
    Recorder.record("WeightConfig.getTypeByWeight(" + key + ")");
    if (key.equals("THROW")) throw new IllegalStateException("no weights");
    return 3;
  }
}
