#include "fontformat/tfm_lig_program.h"

#include <string>
#include <utility>
#include <vector>

#include "fontformat/lig_loop_check.h"

namespace glymix::tfm {
namespace {

std::string StepsText(std::size_t nl) { return std::to_string(nl) + " steps"; }

}  // namespace

LigProgramMap MapLigProgram(const Font& font) {
  const std::vector<LigKernStep>& lig = font.ligKern;
  const int nl = static_cast<int>(lig.size());
  LigProgramMap map;
  map.use.assign(lig.size(), StepUse::Unreachable);

  if (nl > 0) {
    // The first step may name the right boundary character, the last one
    // point to the program of the left boundary.
    if (lig.front().skip == kBoundaryFlag) map.use.front() = StepUse::PassThrough;
    const LigKernStep& last = lig.back();
    if (last.skip == kBoundaryFlag) {
      const int r = last.Address();
      if (r >= nl)
        throw TfmError("the boundary character's lig/kern program starts at step " +
                       std::to_string(r) + ", beyond the program's " + StepsText(lig.size()));
      map.labels.push_back({kBoundaryCode, r});
      map.boundaryStart = r;
      map.use[static_cast<std::size_t>(r)] = StepUse::Accessible;
      map.use.back() = StepUse::PassThrough;
    }
  }

  // Every character with a lig tag labels its start, whether it exists or
  // not; a first step that stops points to the real start.
  for (int c = font.bc; c <= font.ec; ++c) {
    const CharInfo& info = font.Info(c);
    if (info.tag != Tag::Lig) continue;
    int r = info.remainder;
    if (r < nl && lig[static_cast<std::size_t>(r)].skip > kStopFlag) {
      const int start = r;
      r = lig[static_cast<std::size_t>(start)].Address();
      if (r < nl && map.use[static_cast<std::size_t>(start)] == StepUse::Unreachable)
        map.use[static_cast<std::size_t>(start)] = StepUse::PassThrough;
    }
    if (r >= nl)
      throw TfmError("the lig/kern program of character " + OctalCode(c) + " starts at step " +
                     std::to_string(r) + ", beyond the program's " + StepsText(lig.size()));
    map.labels.push_back({c, r});
    map.use[static_cast<std::size_t>(r)] = StepUse::Accessible;
  }
  // In step order, labels of one step as they came: a counting sort,
  // since every step lies in 0..nl-1.
  std::vector<int> first(static_cast<std::size_t>(nl) + 1, 0);
  for (const ProgramLabel& l : map.labels) ++first[static_cast<std::size_t>(l.step) + 1];
  for (std::size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
  std::vector<ProgramLabel> byStep(map.labels.size());
  for (const ProgramLabel& l : map.labels)
    byStep[static_cast<std::size_t>(first[static_cast<std::size_t>(l.step)]++)] = l;
  map.labels = std::move(byStep);

  // A skip leads forward only, so one pass marks every reachable step.
  for (int i = 0; i < nl; ++i) {
    if (map.use[static_cast<std::size_t>(i)] != StepUse::Accessible) continue;
    const int skip = lig[static_cast<std::size_t>(i)].skip;
    if (skip >= kStopFlag) continue;
    const int target = i + skip + 1;
    if (target >= nl)
      throw TfmError("lig/kern step " + std::to_string(i) + " skips beyond the end of the program");
    map.use[static_cast<std::size_t>(target)] = StepUse::Accessible;
  }
  return map;
}

std::optional<std::pair<int, int>> FindLigatureLoop(const Font& font, const LigProgramMap& map) {
  const std::vector<LigKernStep>& lig = font.ligKern;
  const std::size_t nl = lig.size();
  auto fourBytes = [](const LigKernStep& s) {
    return pl::FourBytes{s.skip, s.next, s.op, s.remainder};
  };
  // visit(step, x) for every step of every program from its start, as TeX
  // walks it (x: the program's character, or kBoundaryCode).
  auto walkPrograms = [&](auto&& visit) {
    auto walk = [&](int x, std::size_t i) {
      while (i < nl) {
        const LigKernStep& s = lig[i];
        visit(s, x);
        if (s.skip >= kStopFlag) break;
        i += 1 + s.skip;
      }
    };
    for (int c = font.bc; c <= font.ec; ++c) {
      const CharInfo& info = font.Info(c);
      if (info.tag != Tag::Lig) continue;
      std::size_t i = info.remainder;
      if (i < nl && lig[i].skip > kStopFlag) i = static_cast<std::size_t>(lig[i].Address());
      walk(c, i);
    }
    if (map.boundaryStart) walk(kBoundaryCode, static_cast<std::size_t>(*map.boundaryStart));
  };
  // Most fonts have no step that looks at a pair again; then no pair's
  // value needs another and the table of pairs is not worth making. Every
  // step a program walks is one the map calls Accessible, but for the
  // boundary program's start, which is the boundary pointer itself when
  // that program starts at the last step.
  bool reexamines = false;
  for (std::size_t i = 0; i < nl; ++i) {
    const bool walked = map.use[i] == StepUse::Accessible ||
                        (map.boundaryStart && static_cast<std::size_t>(*map.boundaryStart) == i);
    if (walked && LigLoopCheck::Reexamines(fourBytes(lig[i]))) reexamines = true;
  }
  if (!reexamines) return std::nullopt;
  LigLoopCheck check;
  walkPrograms([&](const LigKernStep& s, int x) { check.Enter(fourBytes(s), x); });
  // Like tftopl, a font with more pairs than the check holds goes unchecked.
  const LigLoopCheck::Outcome out = check.FindLoop();
  if (!out.loop) return std::nullopt;
  return std::make_pair(out.x, out.y);
}

}  // namespace glymix::tfm
