// A key/value pair of texts.
#pragma once

#include <string>

class MyHashObject {
 public:
  std::string Key;    ///< the key
  std::string Value;  ///< the value

  /// Sets both texts.
  MyHashObject(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
};
