// Damaged archives: every truncation of a valid stream and garbled counts raise the archive
// error; nothing crashes, hangs or allocates more than the data could hold. Runs under ASan.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>

#include "platform/CArchive.h"

// Largest single allocation while a probe is armed (operator new is replaced for this program).
namespace {
std::atomic<bool> g_probe{false};
std::atomic<std::size_t> g_largest{0};

void* Allocate(std::size_t n) {
  if (g_probe.load(std::memory_order_relaxed)) {
    std::size_t prev = g_largest.load();
    while (n > prev && !g_largest.compare_exchange_weak(prev, n)) {
    }
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// The nothrow forms too (the standard library's temporary buffers take them): a replacement that
// left them to the library would pair the library's new with this free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
  return operator new(n, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using Bytes = std::vector<unsigned char>;

// Arms the allocation probe for its lifetime.
struct AllocationProbe {
  AllocationProbe() {
    g_largest = 0;
    g_probe = true;
  }
  ~AllocationProbe() { g_probe = false; }
  std::size_t Largest() const { return g_largest; }
};

// A stream with every kind of item, in the forms a reader meets.
Bytes ValidStream(std::size_t bigString, long bigArray) {
  Bytes b;
  CArchive ar(b, CArchive::store);
  ar << std::uint32_t{33} << std::int32_t{-1} << 2.5 << 0.25f << CString("Red")
     << CString(300, 'a');
  ar << CString(bigString, 'b');
  CDoubleArray small;
  small.SetSize(3);
  SerializeArray(ar, small);
  CDoubleArray big;
  big.SetSize(bigArray);
  SerializeArray(ar, big);
  // A string of 16-bit characters.
  for (int c : {0xFF, 0xFE, 0xFF, 0x02, int{'h'}, 0, int{'i'}, 0})
    ar.WriteU8(static_cast<std::uint8_t>(c));
  ar << std::uint16_t{7};
  return b;
}

// Reads ValidStream's items back.
void ReadStream(Bytes& b) {
  CArchive ar(b, CArchive::load);
  std::uint32_t u;
  std::int32_t i;
  double d;
  float f;
  CString s;
  ar >> u >> i >> d >> f >> s >> s >> s;
  CDoubleArray a;
  SerializeArray(ar, a);
  SerializeArray(ar, a);
  ar >> s;
  std::uint16_t w;
  ar >> w;
}

void ExpectEndOfFile(Bytes b) {
  try {
    ReadStream(b);
    ADD_FAILURE() << "a stream of " << b.size() << " bytes was read without error";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "at " << b.size() << " bytes";
  }
}

}  // namespace

TEST(PlatformArchiveRobust, EveryTruncationRaisesEndOfFile) {
  // Small forms only (16-bit counts), so that every prefix can be tried.
  const Bytes full = ValidStream(10, 4);
  {
    Bytes copy = full;
    ASSERT_NO_THROW(ReadStream(copy));
  }
  for (std::size_t n = 0; n < full.size(); ++n) {
    ExpectEndOfFile(Bytes(full.begin(), full.begin() + static_cast<long>(n)));
  }
}

TEST(PlatformArchiveRobust, TruncatedLongFormsRaiseEndOfFile) {
  // 32-bit string length and array count: cut inside every prefix and at points in the bodies.
  const Bytes full = ValidStream(70000, 70000);
  {
    Bytes copy = full;
    ASSERT_NO_THROW(ReadStream(copy));
  }
  for (std::size_t n = 0; n < full.size(); n += (n < 400 ? 1 : 4999)) {
    ExpectEndOfFile(Bytes(full.begin(), full.begin() + static_cast<long>(n)));
  }
  ExpectEndOfFile(Bytes(full.begin(), full.end() - 1));
}

TEST(PlatformArchiveRobust, GarbledCountsFailBeforeAllocating) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool array;
  };
  const Case cases[] = {
      {"string, 32-bit length 0xFFFFFFF0",
       {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 'b'},
       false},
      {"string, 32-bit length 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, false},
      {"string, 16-bit length beyond the data", {0xFF, 0x00, 0xF0, 'a', 'b', 'c'}, false},
      {"wide string, 32-bit length",
       {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0},
       false},
      {"wide string, odd byte count", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}, false},
      {"array, 32-bit count 0x20000000",
       {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x20, 0, 0, 0, 0, 0, 0, 0, 0},
       true},
      {"array, 32-bit count 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"array, 16-bit count beyond the data", {0x10, 0x00, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, true},
  };
  {
    // The probe sees allocations.
    AllocationProbe probe;
    auto block = std::make_unique<char[]>(100000);
    EXPECT_GE(probe.Largest(), 100000u);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = c.bytes;
    CDoubleArray a;
    a.SetSize(2);
    a[1] = 9.0;
    AllocationProbe probe;
    try {
      CArchive ar(b, CArchive::load);
      if (c.array) {
        SerializeArray(ar, a);
      } else {
        ar.ReadString();
      }
      ADD_FAILURE() << "no error";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_LT(probe.Largest(), 4096u);
    // A failed array read leaves the array as it was.
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], 9.0);
  }
}

TEST(PlatformArchiveRobust, RandomBytesOnlyRaiseTheArchiveError) {
  std::mt19937 rng(20240119);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 48);
  for (int round = 0; round < 3000; ++round) {
    Bytes b(static_cast<std::size_t>(length(rng)));
    // Favour the prefix bytes that select the long forms.
    for (unsigned char& c : b) c = (byte(rng) < 96) ? 0xFF : static_cast<unsigned char>(byte(rng));
    AllocationProbe probe;
    try {
      ReadStream(b);
    } catch (const CArchiveException&) {
    }
    EXPECT_LE(probe.Largest(), 4096u + 8 * b.size()) << "round " << round;
  }
}
