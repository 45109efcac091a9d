// Damaged records of the cuboid kit: every truncation is refused, changed bytes are refused or
// load consistently, and a block count outside 1..8, a number that is not finite or a block in
// use without a length is refused with "Unexpected file format.", the open analysis unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "magnets/cuboid/CubKit/CCubKit.h"
#include "support/RecordRobustness.h"

namespace {

constexpr std::size_t kBlocksAt = 72 + 1 + 7;  // after the counts, path, N and "damaged"

std::vector<unsigned char> ValidKitRecord() {
  CCubKit kit;
  kit.m_nPoles = 2, kit.m_nPoints = 4, kit.m_strDescription = "damaged";
  kit.m_dMeasRadius = 30, kit.m_dMeasHeight = 1;
  for (int i = 1; i <= 2; ++i) {
    kit.m_aBlockBr[i] = 1.1, kit.m_aBlockAlpha[i] = 40.0 * i, kit.m_aBlockGamma[i] = 90;
    kit.m_aBlockX[i] = 10.0 * i, kit.m_aBlockLx[i] = 5, kit.m_aBlockLy[i] = 4,
    kit.m_aBlockLz[i] = 3;
  }
  return StoredRecord(kit, 5);
}

std::vector<RecordNumber> Numbers() {
  std::vector<RecordNumber> n;
  const char* path[8] = {"start x", "start y", "start z",          "end x",
                         "end y",   "end z",   "measuring radius", "measuring height"};
  for (std::size_t i = 0; i < 8; ++i) n.push_back({path[i], 4 + 8 * i, {}});
  const char* value[9] = {"Br", "alpha", "gamma", "x", "y", "z", "lx", "ly", "lz"};
  for (std::size_t b = 1; b <= 8; ++b)
    for (std::size_t k = 0; k < 9; ++k) {
      RecordNumber r{
          "block " + std::to_string(b) + " " + value[k], kBlocksAt + 8 * (9 * (b - 1) + k), {}};
      if (b <= 2 && k >= 6) r.refused = {0.0, -1.0};  // a block in use has its lengths
      n.push_back(r);
    }
  return n;
}

bool LoadedWell(const CMagnet& magnet) {
  const auto& kit = dynamic_cast<const CCubKit&>(magnet);
  if (kit.m_nPoles < 1 || kit.m_nPoles > 8) return false;
  for (int i = 1; i <= kit.m_nPoles; ++i)
    if (!(kit.m_aBlockLx[i] > 0 && kit.m_aBlockLy[i] > 0 && kit.m_aBlockLz[i] > 0)) return false;
  return true;
}

std::vector<unsigned char> WithBlockCount(std::vector<unsigned char> bytes, std::int32_t n) {
  std::memcpy(bytes.data(), &n, 4);
  return bytes;
}

}  // namespace

TEST(CubKitRecordRobust, DamagedRecords) {
  CheckDamagedRecords<CCubKit>(ValidKitRecord(), {.numbers = Numbers(), .loadedWell = LoadedWell});
}

TEST(CubKitRecordRobust, BlockCountsOutsideOneToEight) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  for (std::int32_t n : {0, -1, 9, 1000})
    EXPECT_EQ(LoadRecordIntoFresh<CCubKit>(WithBlockCount(ValidKitRecord(), n), 1),
              RecordLoad::kRefused)
        << n;
  // Eight blocks are a count the record may hold, but blocks 3..8 have no lengths here.
  EXPECT_EQ(LoadRecordIntoFresh<CCubKit>(WithBlockCount(ValidKitRecord(), 8), 1),
            RecordLoad::kRefused);
  EXPECT_EQ(LoadRecordIntoFresh<CCubKit>(WithBlockCount(ValidKitRecord(), 1), 1),
            RecordLoad::kConsistent);
}
