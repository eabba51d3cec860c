#include "fontformat/tfm_lig_program.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "fontformat/lig_loop_check.h"

namespace glymix::tfm {
namespace {

std::string StepsText(std::size_t nl) { return std::to_string(nl) + " steps"; }

// The codes a step may name, for the per-step checks.
struct StepNames {
  std::array<bool, 256> exists{};       // as the character made by a ligature
  std::array<bool, 256> rightExists{};  // as the right character: the boundary too
  int nl = 0;
  unsigned nk = 0;

  explicit StepNames(const Font& font)
      : nl(static_cast<int>(font.ligKern.size())), nk(static_cast<unsigned>(font.kerns.size())) {
    for (int c = font.bc; c <= font.ec; ++c) exists[static_cast<std::size_t>(c)] = font.Exists(c);
    rightExists = exists;
    if (font.boundaryChar) rightExists[*font.boundaryChar] = true;
  }

  StepFault FaultOf(const LigKernStep& s) const {
    if (s.skip > kStopFlag) return s.Address() >= nl ? StepFault::PointsBeyondEnd : StepFault::None;
    if (s.IsKern()) {
      if (!rightExists[s.next]) return StepFault::KernsWithMissing;
      if (static_cast<unsigned>(s.KernIndex()) >= nk) return StepFault::KernBeyondTable;
      return StepFault::None;
    }
    if (!rightExists[s.next]) return StepFault::LigWithMissing;
    if (!exists[s.remainder]) return StepFault::MakesMissing;
    return IsLigOp(s.op) ? StepFault::None : StepFault::UnknownLigOp;
  }

  // FaultOf(s) == None, as cheaply as can be: every step of a font is
  // checked, nearly all of them kerns.
  bool Sound(const LigKernStep& s) const {
    if (s.skip > kStopFlag) return s.Address() < nl;
    if (!rightExists[s.next]) return false;
    if (s.op >= kKernFlag) return static_cast<unsigned>(s.KernIndex()) < nk;
    return exists[s.remainder] && IsLigOp(s.op);
  }

  // The op bytes of LIG, LIG/, /LIG, /LIG/, LIG/>, /LIG>, /LIG/>, /LIG/>>.
  static bool IsLigOp(uint8_t op) {
    constexpr unsigned kLigOps = 1u << 0 | 1u << 1 | 1u << 2 | 1u << 3 | 1u << 5 | 1u << 6 |
                                 1u << 7 | 1u << 11;
    return op < 12 && (kLigOps >> op & 1u);
  }
};

// The labels in step order, those of one step as they came: sorted by
// step and arrival together.
void SortLabelsByStep(std::vector<ProgramLabel>& labels) {
  constexpr int kArrivalBits = 10;  // at most 257 labels
  std::vector<uint32_t> keys(labels.size());
  for (std::size_t k = 0; k < labels.size(); ++k)
    keys[k] = static_cast<uint32_t>(labels[k].step) << kArrivalBits | static_cast<uint32_t>(k);
  std::sort(keys.begin(), keys.end());
  std::vector<ProgramLabel> byStep(labels.size());
  for (std::size_t k = 0; k < keys.size(); ++k)
    byStep[k] = labels[keys[k] & ((1u << kArrivalBits) - 1)];
  labels = std::move(byStep);
}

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
  SortLabelsByStep(map.labels);

  // A skip leads forward only, so one pass in step order marks every
  // reachable step, and a step's use is settled when the pass gets to it:
  // the checks of the step go along.
  const StepNames names(font);
  const LigKernStep* steps = lig.data();
  StepUse* use = map.use.data();
  int faulty = -1;
  // The walked step the map may not call Accessible: the boundary
  // program's start when that is the boundary pointer itself.
  bool reexamines = map.boundaryStart && LigLoopCheck::ReexaminesOp(steps[*map.boundaryStart].op);
  for (int i = 0; i < nl; ++i) {
    const StepUse u = use[i];
    if (u == StepUse::PassThrough) continue;
    const LigKernStep& s = steps[i];
    if (faulty < 0 && !names.Sound(s)) faulty = i;
    if (u != StepUse::Accessible) continue;
    reexamines |= LigLoopCheck::ReexaminesOp(s.op);
    if (s.skip >= kStopFlag) continue;
    const int target = i + s.skip + 1;
    if (target >= nl)
      throw TfmError("lig/kern step " + std::to_string(i) + " skips beyond the end of the program");
    use[target] = StepUse::Accessible;
  }
  if (faulty >= 0) {
    map.faultyStep = faulty;
    map.fault = names.FaultOf(steps[faulty]);
  }
  map.reexamines = reexamines;
  return map;
}

std::optional<std::pair<int, int>> FindLigatureLoop(const Font& font, const LigProgramMap& map) {
  // Most fonts have no step that looks at a pair again; then no pair's
  // value needs another and the table of pairs is not worth making.
  if (!map.reexamines) return std::nullopt;
  const std::vector<LigKernStep>& lig = font.ligKern;
  const std::size_t nl = lig.size();
  LigLoopCheck check;
  // Every step of every program from its start, as TeX walks it (x: the
  // program's character, or kBoundaryCode).
  auto walk = [&](int x, std::size_t i) {
    while (i < nl) {
      const LigKernStep& s = lig[i];
      check.Enter(pl::FourBytes{s.skip, s.next, s.op, s.remainder}, x);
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
  // Like tftopl, a font with more pairs than the check holds goes unchecked.
  const LigLoopCheck::Outcome out = check.FindLoop();
  if (!out.loop) return std::nullopt;
  return std::make_pair(out.x, out.y);
}

}  // namespace glymix::tfm
