// An empty generic record.
#pragma once

template <class T>
class GenericClass {
 public:
  GenericClass() = default;
};
