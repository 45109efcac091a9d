/*
 * Runs the external pdftotext program, waits for it and parses the boxes it writes to standard
 * output into words. The printer shows such a word in readable form in test failures.
 */
#include "support/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

void PrintTo(const PdfWord& word, std::ostream* os) {
  *os << '"' << word.text.toStdString() << "\" (" << word.left << ", " << word.top << ")-("
      << word.right << ", " << word.bottom << ")";
}

std::vector<PdfWord> PdfWords(const std::string& file, int nLastPage) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return {};
  QStringList args{QStringLiteral("-bbox")};
  if (nLastPage > 0) args << QStringLiteral("-l") << QString::number(nLastPage);
  // The final dash sends the result to standard output instead of a file.
  args << QString::fromStdString(file) << QStringLiteral("-");
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(60000);
  const QString xml = QString::fromUtf8(p.readAllStandardOutput());
  // Relies on this exact attribute order; the text group stops at the next tag.
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" )re"
                     R"re(yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  for (auto it = word.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // The captured text is still escaped, so "A&amp;B" has to be decoded to "A&B".
    words.push_back({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(),
                     m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
  }
  return words;
}
