// The words of a PDF's sheets and their boxes, as poppler's pdftotext -bbox reads them: where a
// printed page put its texts on paper.
#pragma once

#include <QRectF>
#include <QString>

#include <ostream>
#include <string>
#include <vector>

// A word of a PDF page and its box, in points from the sheet's top left.
struct PdfWord {
  QString text;
  double left, top, right, bottom;
  bool Meets(const QRectF& r) const {
    return left < r.right() && right > r.left() && top < r.bottom() && bottom > r.top();
  }
  bool operator==(const PdfWord&) const = default;
};
void PrintTo(const PdfWord& word, std::ostream* os);

// The words of the PDF file's sheets, of its first `nLastPage` where that is above 0; none where
// pdftotext is missing.
std::vector<PdfWord> PdfWords(const std::string& file, int nLastPage = 0);
