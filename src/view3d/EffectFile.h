// EffectFile: reads the effect file "light.fxo" that stands beside the executable. It holds
// the 3D view's shader program as GLSL text in sections:
//
//   @technique <name>     starts a technique
//   @pass <name>          starts a pass of the current technique
//   @vertex / @fragment   the following lines, up to the next @ line, are that shader
//
// Lines before the first section and lines starting with "//" outside a shader are
// comments. Parsing is plain text work; compiling the shaders is the view's.
#pragma once

#include <string>
#include <vector>

struct EffectPass {
  std::string name;
  std::string vertexSource;
  std::string fragmentSource;
};

struct EffectTechnique {
  std::string name;
  std::vector<EffectPass> passes;
};

struct EffectFile {
  std::vector<EffectTechnique> techniques;

  // The technique of that name; NULL when there is none.
  const EffectTechnique* FindTechnique(const std::string& name) const;
};

// Parses `text`. On failure returns false and sets `error` to a reason a user can act on
// (the line number and what is wrong).
bool ParseEffectFile(const std::string& text, EffectFile& out, std::string& error);

// Reads and parses the file at `path` (its bytes): false with the reason when it cannot be
// read or parsed, which the caller puts after the file's name.
bool LoadEffectFile(const std::string& path, EffectFile& out, std::string& error);
