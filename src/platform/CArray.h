// Growable array with bounds-checked element access.
//
// Resizing keeps the entries that remain and fills new entries with T{} (0 for double).
// Every element access outside [0, GetSize()) throws CInvalidArgException.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Exceptions.h"

template <class T, class ARG = const T&>
class CArray {
 public:
  CArray() = default;

  long GetSize() const { return static_cast<long>(m_data.size()); }
  long GetCount() const { return GetSize(); }
  long GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_data.empty(); }

  // Negative sizes are an improper argument.
  void SetSize(long n) {
    if (n < 0) throw CInvalidArgException();
    m_data.resize(static_cast<std::size_t>(n), T{});
  }
  void RemoveAll() { m_data.clear(); }
  long Add(ARG v) {
    m_data.push_back(v);
    return GetSize() - 1;
  }

  T& operator[](long i) { return m_data.at(Check(i)); }
  const T& operator[](long i) const { return m_data.at(Check(i)); }
  T& ElementAt(long i) { return (*this)[i]; }
  T GetAt(long i) const { return (*this)[i]; }
  void SetAt(long i, ARG v) { (*this)[i] = v; }

  T* GetData() { return m_data.data(); }
  const T* GetData() const { return m_data.data(); }
  const std::vector<T>& Vector() const { return m_data; }
  std::vector<T>& Vector() { return m_data; }

  bool operator==(const CArray&) const = default;

 private:
  std::size_t Check(long i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_data.size()) throw CInvalidArgException();
    return static_cast<std::size_t>(i);
  }
  std::vector<T> m_data;
};

using CDoubleArray = CArray<double, double>;
