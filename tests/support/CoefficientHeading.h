// The printed coefficient heading of the circle's pages whose pole or block rows push the
// results down to the row over the coefficients (types 10 and 18), checked on a recorded page.
#pragma once

#include <gtest/gtest.h>

#include "platform/CRecordingDC.h"

// "Real Fourier coefficients:" and "Harm. distortion [%]:" (with its value) stand on the a0
// row, under the results' last row ("Bmax-sum [T]:") and over the a1 row: the heading at the
// b-labels' x, the distortion at the x of "Omega:", the only other texts of the row a0's label
// and value; the coefficients over the whole turn have "Omega:" 1.
inline void ExpectCoefficientHeadingOnTheA0Row(const CRecordingDC& paper) {
  const DcRecord* heading = paper.FindText("Real Fourier coefficients:");
  const DcRecord* distortion = paper.FindText("Harm. distortion [%]:");
  const DcRecord* results = paper.FindText("Bmax-sum [T]:");
  const DcRecord* a0 = paper.FindText("a0:");
  const DcRecord* a1 = paper.FindText("a1:");
  const DcRecord* b1 = paper.FindText("b1:");
  const DcRecord* omega = paper.FindText("Omega:");
  ASSERT_TRUE(heading && distortion && results && a0 && a1 && b1 && omega);
  EXPECT_EQ(heading->y, a0->y);
  EXPECT_EQ(distortion->y, a0->y);
  EXPECT_LT(heading->y, results->y);
  EXPECT_GT(heading->y, a1->y);
  EXPECT_EQ(heading->x, b1->x);
  EXPECT_EQ(distortion->x, omega->x);
  EXPECT_EQ(paper.TextsAt(a0->y).size(), 5u);  // a0, its value, heading, distortion, its value
  bool bOne = false;
  for (const DcRecord* r : paper.TextsAt(omega->y)) bOne = bOne || r->text == "1.";
  EXPECT_TRUE(bOne);
}
