package standin;

import java.util.ArrayList;
import java.util.List;

/** What the stand-in host classes were asked, one line per call, for the test to read. */
public final class Recorder {
  private static final List<String> calls = new ArrayList<>();

  private Recorder() {}

  public static synchronized void record(String line) { calls.add(line); }

  /** Every call since the last take, one per line. */
  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  /** Code points of a text as Java sees it, so a test can tell a surrogate pair from garbage. */
  public static String points(String text) {
    StringBuilder out = new StringBuilder();
    text.codePoints().forEach(c -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(c)));
    return out.toString();
  }
}
