/*
 * Starts every run before it waits for any, so that the runs share one time limit, then checks
 * each one's status and error text against its case.
 */
#include "support/PrintRuns.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <memory>

QString RotorIn(const TempFolder& home) {
  const std::string path = home.File("rotor.qlx");
  // A document already there is kept: without this check copy_file would throw at the second call
  // for the same folder.
  if (!std::filesystem::exists(path))
    std::filesystem::copy_file(SeedDocumentFolder() / "type1-circle.qlx", path);
  return QString::fromStdString(path);
}

void ExpectPrintsFail(const TempFolder& home, const std::string& reason,
                      const std::vector<std::pair<const char*, RunSettings>>& cases) {
  const QString doc = RotorIn(home);
  const std::vector<QStringList> runs = {{QStringLiteral("-pt"), doc, QStringLiteral("A4")},
                                         {QStringLiteral("-p"), doc}};
  std::vector<std::unique_ptr<QProcess>> children;
  for (const auto& [label, settings] : cases)
    for (const QStringList& args : runs) children.push_back(StartProgram(home, args, settings));
  const std::vector<Ended> ended = EndsOf(children, 30000);
  for (std::size_t i = 0; i < ended.size(); ++i) {
    // The children were started case by case, two runs each: i = 3 is the second case's "-p".
    SCOPED_TRACE(std::string(cases[i / runs.size()].first) + " " +
                 runs[i % runs.size()].front().toStdString());
    EXPECT_EQ(ended[i].nStatus, 1);
    // (Past the toolkit's own word where it cannot make the runtime folder.)
    std::string errors = ended[i].errors;
    // Without a line end, find gives npos, npos + 1 wraps to 0 and nothing is erased.
    if (errors.starts_with("QStandardPaths: ")) errors.erase(0, errors.find('\n') + 1);
    EXPECT_EQ(errors, "Failed to print document.\n" + reason + "\n");
  }
}
