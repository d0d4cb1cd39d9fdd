// The payload cipher's decoders: the first byte picks the decoder, the rest is the enciphered text
// (Base64) or raw block. Damaged Base64, blocks and padding come back as errors; a text enciphered
// here must decipher to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "economy/net/MyAesEncryptor.h"
#include "fuzz_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PrepareLogForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const MyAesEncryptor cipher("fuzz-key-0123456789");
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::span<const uint8_t> raw(data + 1, size - 1);
  switch (data[0] % 10) {
    case 0:
      cipher.DecryptString(text);
      break;
    case 1:
      cipher.DecryptString(raw);
      break;
    case 2:
      cipher.DecryptInt(text);
      break;
    case 3:
      cipher.DecryptLong(raw);
      break;
    case 4:
      cipher.DecryptFloat(text);
      break;
    case 5:
      cipher.DecryptDouble(raw);
      break;
    case 6:
      cipher.DecryptBool(text);
      break;
    case 7:
      cipher.DecryptChar(raw);
      break;
    case 8:
      // The first 16 bytes are the vector, the rest a Base64 bare ciphertext.
      if (raw.size() >= 16) cipher.DecryptIV(text.substr(16), raw.first(16));
      break;
    default: {
      MyAesEncryptor writer("fuzz-key-0123456789");
      CipherResult<std::string> sealed = writer.Encrypt(std::string_view(text));
      if (!sealed.ok() || cipher.DecryptString(sealed.value).value != text) abort();
      break;
    }
  }
  return 0;
}
