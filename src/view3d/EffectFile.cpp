/*
 * Turns the text of an effect file into techniques, passes and shader sources, and finds a
 * technique by name. LoadEffectFile reads the whole file into a string and hands it to
 * ParseEffectFile, which appends each line to the newest shader section and checks at the end that
 * the result is complete. A failed parse can leave out partly filled, so its contents count only
 * when true is returned.
 */
#include "view3d/EffectFile.h"

#include <fstream>
#include <sstream>

// The first match wins when two techniques share a name. The pointer leads into the techniques
// vector, so it is valid only while that vector is not changed.
const EffectTechnique* EffectFile::FindTechnique(const std::string& name) const {
  for (const EffectTechnique& t : techniques) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

namespace {

// The carriage return is in the set because files are read as bytes: a line with a Windows ending
// still has it after getline.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

bool ParseEffectFile(const std::string& text, EffectFile& out, std::string& error) {
  out = EffectFile{};
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Points into a string inside the nested vectors. Adding a technique or pass can move those
  // strings, so both branches that add one reset it to null.
  std::string* shader = nullptr;  // the shader source being read
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string t = Trim(line);
    if (!t.empty() && t[0] == '@') {
      std::istringstream words(t.substr(1));
      std::string keyword, name;
      words >> keyword >> name;
      if (keyword == "technique") {
        if (name.empty()) return fail("a technique needs a name");
        out.techniques.push_back(EffectTechnique{name, {}});
        shader = nullptr;
      } else if (keyword == "pass") {
        if (out.techniques.empty()) return fail("a pass outside a technique");
        // An unnamed pass is numbered by the passes before it: the second pass of a technique
        // becomes "P1".
        if (name.empty()) name = "P" + std::to_string(out.techniques.back().passes.size());
        out.techniques.back().passes.push_back(EffectPass{name, {}, {}});
        shader = nullptr;
      } else if (keyword == "vertex" || keyword == "fragment") {
        if (out.techniques.empty() || out.techniques.back().passes.empty()) {
          return fail("a shader outside a pass");
        }
        EffectPass& pass = out.techniques.back().passes.back();
        shader = keyword == "vertex" ? &pass.vertexSource : &pass.fragmentSource;
        // Each line read into a shader adds at least a newline, so even a section holding one
        // blank line counts as filled here.
        if (!shader->empty()) return fail("a second " + keyword + " shader in pass " + pass.name);
      } else {
        return fail("unknown section \"@" + keyword + "\"");
      }
      continue;
    }
    // The untrimmed line is stored, which keeps the indentation of the shader text.
    if (shader) {
      *shader += line;
      *shader += '\n';
    } else if (!t.empty() && t.rfind("//", 0) != 0 && !out.techniques.empty()) {
      return fail("text outside a shader");
    }
  }
  if (out.techniques.empty()) {
    ++lineNo;
    return fail("no technique in the file");
  }
  // Only the end of the text shows whether a shader is still to come, so these errors name the
  // pass or technique instead of a line.
  for (const EffectTechnique& tech : out.techniques) {
    if (tech.passes.empty()) {
      error = "technique " + tech.name + " has no pass";
      return false;
    }
    for (const EffectPass& p : tech.passes) {
      if (p.vertexSource.empty() || p.fragmentSource.empty()) {
        error = "pass " + p.name + " of technique " + tech.name +
                " needs a vertex and a fragment shader";
        return false;
      }
    }
  }
  error.clear();
  return true;
}

bool LoadEffectFile(const std::string& path, EffectFile& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  return ParseEffectFile(text.str(), out, error);
}
