// A magnet's file record in the record tests: what the magnet stores, what loading gives, and
// the bytes a record must hold written field by field, independently of the archive.
//
//   RecordBytes want;
//   want.Put(1.2).Put(std::int32_t{3}).Text("seg").Array({0, 90, 180});
//   EXPECT_EQ(ArchivedRecord(m), want.b);
//   EXPECT_EQ(LoadCause(back, want.b, 33), -1);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "magnet/CMagnet.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"

// Little-endian bytes written field by field, as the archive lays them out.
struct RecordBytes {
  std::vector<unsigned char> b;
  template <class T>
  RecordBytes& Put(T v) {
    unsigned char raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    b.insert(b.end(), raw, raw + sizeof v);
    return *this;
  }
  // A short text: its length in one byte, then its characters.
  RecordBytes& Text(const std::string& s) {
    Put(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // A result array: its size in two bytes, then its values.
  RecordBytes& Array(const std::vector<double>& values) {
    Put(static_cast<std::uint16_t>(values.size()));
    for (double v : values) Put(v);
    return *this;
  }
};

// The record `m` stores as it is, in format 33.
inline std::vector<unsigned char> ArchivedRecord(CMagnet& m, int nPathType = 1,
                                                 int nResultCsys = 1) {
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, nPathType, nResultCsys, 0, 0, 0);
  ar.Flush();
  return bytes;
}

// Loads `bytes` as format nFormat into `m`: -1 when accepted, else the cause of the archive
// exception that refused them.
inline int LoadCause(CMagnet& m, std::vector<unsigned char> bytes, int nFormat, int nPathType = 1,
                     int nResultCsys = 1) {
  CArchive in(bytes, CArchive::load);
  try {
    m.Archive(in, nFormat, nPathType, nResultCsys, 0, 0, 0);
  } catch (const CArchiveException& e) {
    return static_cast<int>(e.m_cause);
  }
  return -1;
}

// `bytes` loaded as each of `formats` into a fresh magnet is refused as a bad schema.
template <class Magnet>
void ExpectFormatsRefused(const std::vector<unsigned char>& bytes,
                          std::initializer_list<int> formats, int nPathType = 1,
                          int nResultCsys = 1) {
  for (int format : formats) {
    Magnet m;
    EXPECT_EQ(LoadCause(m, bytes, format, nPathType, nResultCsys), CArchiveException::badSchema)
        << format;
  }
}

// A change of a record example that no input can make, by name.
template <class Magnet>
struct RecordChange {
  const char* name;
  std::function<void(Magnet&)> change;
};

// For every change: a fresh magnet set up by `fill`, changed, stored as it is and loaded into
// another fresh magnet is refused with the archive exception's cause `cause`.
template <class Magnet>
void ExpectChangedRecordsRefused(const std::function<void(Magnet&)>& fill,
                                 const std::vector<RecordChange<Magnet>>& changes, int cause,
                                 int nPathType = 1, int nResultCsys = 1) {
  for (const RecordChange<Magnet>& c : changes) {
    SCOPED_TRACE(c.name);
    Magnet m;
    fill(m);
    c.change(m);
    Magnet loaded;
    EXPECT_EQ(
        LoadCause(loaded, ArchivedRecord(m, nPathType, nResultCsys), 33, nPathType, nResultCsys),
        cause);
  }
}
