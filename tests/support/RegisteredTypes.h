// The tables the tests write out per magnet type, held to the type table (magnets/Registry.cpp):
// a table of every type fails for each registered type it has no row for, naming it, so that a
// new type finds every table it must fill; a table that leaves types out by design names them
// and says why. With each type's input dialogs, as its input command shows them, for the tables
// of dialogs, and the types of a family, as its folder holds them, for a family's lists.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "magnets/Registry.h"

namespace registered_types {

// Holds when the codes of a table's rows (`codes`) and the registered types the table leaves out
// by design (`leftOut`) are together the codes of every registered type, and neither names a
// code the type table has no row for, nor do both name one; else fails naming each such code.
inline ::testing::AssertionResult HoldsEveryRegisteredType(const std::set<int>& codes,
                                                           const std::set<int>& leftOut = {}) {
  const auto named = [](int nCode) {
    const MagnetTypeRow* pRow = MagnetTypeRowOf(nCode);
    return " " + std::to_string(nCode) +
           (pRow != nullptr ? " (" + std::string(pRow->menuText) + ")" : std::string());
  };
  std::string lacks, unknown, both;
  for (int nCode : RegisteredMagnetTypes())
    if (codes.count(nCode) == 0 && leftOut.count(nCode) == 0) lacks += named(nCode);
  for (const std::set<int>* pCodes : {&codes, &leftOut})
    for (int nCode : *pCodes) {
      if (!IsRegisteredMagnetType(nCode)) unknown += named(nCode);
      if (pCodes == &codes && leftOut.count(nCode) != 0) both += named(nCode);
    }
  if (lacks.empty() && unknown.empty() && both.empty()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  if (!lacks.empty()) failure << "no row for registered type" << lacks << ";";
  if (!unknown.empty()) failure << " no type has the code" << unknown << ";";
  if (!both.empty()) failure << " a row and left out:" << both << ";";
  return failure;
}

// The keys of a table's rows, code(row) of each (a member pointer or a function).
template <class Rows, class Code>
auto CodesOf(const Rows& rows, Code&& code) {
  std::set<std::decay_t<decltype(std::invoke(code, *std::begin(rows)))>> codes;
  for (const auto& row : rows) codes.insert(std::invoke(code, row));
  return codes;
}

// The type codes of the classes of a typed test's list.
template <class... Magnet>
std::set<int> CodesOf(::testing::Types<Magnet...>) {
  return {Magnet::kTypeCode...};
}

// Each type's input dialogs (template ids) on the circle and on the straight path, written out
// here apart from the program; the registry test holds them to the input commands.
struct InputDialogs {
  int nCode;
  unsigned nCircle, nStraight;
};
// clang-format off
inline constexpr InputDialogs kInputDialogs[] = {
    {1, 130, 178},  {2, 131, 184},  {3, 132, 175},  {4, 133, 183},  {5, 188, 134},
    {6, 172, 186},  {7, 173, 187},  {8, 174, 185},  {9, 114, 125},  {10, 195, 196},
    {11, 198, 197}, {12, 199, 200}, {13, 201, 202}, {14, 203, 204}, {15, 205, 206},
    {16, 207, 208}, {17, 209, 210}, {18, 212, 211},
};
// clang-format on

// The types both of whose input dialogs are among `templates` (a table of dialogs' template ids).
inline std::set<int> TypesOfDialogs(const std::set<unsigned>& templates) {
  std::set<int> codes;
  for (const InputDialogs& d : kInputDialogs)
    if (templates.count(d.nCircle) != 0 && templates.count(d.nStraight) != 0) codes.insert(d.nCode);
  return codes;
}

// Whether the folder src/magnets/<folder> is a type's own folder (AxZyl/, LinSys/, ...): its
// name starts with a capital, like the type's class; the shared folders are in lower case.
inline bool IsTypeFolder(const std::string& folder) {
  const std::string name = std::filesystem::path(folder).filename().string();
  return !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
}

// The type codes the headers of the folder src/magnets/<folder> state (static constexpr int
// kTypeCode = N;): a type's folder states its class's.
inline std::vector<int> TypeCodesStatedIn(const std::string& folder) {
  static const std::regex stated(R"(static\s+constexpr\s+int\s+kTypeCode\s*=\s*(\d+)\s*;)");
  std::vector<int> codes;
  const std::filesystem::path path =
      std::filesystem::path(QUELIX_SOURCE_DIR) / "src/magnets" / folder;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), stated);
         it != std::sregex_iterator(); ++it)
      codes.push_back(std::stoi((*it)[1]));
  }
  return codes;
}

// The codes of the types of a family: those its type folders (src/magnets/<family>/<Type>/)
// state.
inline std::set<int> TypesOfFamily(const std::string& family) {
  std::set<int> codes;
  const std::filesystem::path path =
      std::filesystem::path(QUELIX_SOURCE_DIR) / "src/magnets" / family;
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || !IsTypeFolder(name)) continue;
    for (int nCode : TypeCodesStatedIn(family + "/" + name)) codes.insert(nCode);
  }
  return codes;
}

}  // namespace registered_types
