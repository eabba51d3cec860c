#include "fontfile/tfm_lig_program.h"

#include <algorithm>
#include <string>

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
    if (lig.front().skip == kBoundaryMark) map.use.front() = StepUse::PassThrough;
    const LigKernStep& last = lig.back();
    if (last.skip == kBoundaryMark) {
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
  std::stable_sort(map.labels.begin(), map.labels.end(),
                   [](const ProgramLabel& a, const ProgramLabel& b) { return a.step < b.step; });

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

std::vector<ListedStep> ListLigProgram(const Font& font, const LigProgramMap& map) {
  const std::vector<LigKernStep>& lig = font.ligKern;
  const std::size_t nl = lig.size();
  std::vector<ListedStep> out;
  std::size_t nextLabel = 0;
  for (std::size_t i = 0; i < nl && i < map.use.size(); ++i) {
    const StepUse use = map.use[i];
    if (use == StepUse::PassThrough) continue;
    // tftopl's labels go out only at the step they name; one at a step that
    // is never written holds back those after it, as in tftopl.
    const bool commented = use == StepUse::Unreachable;
    while (nextLabel < map.labels.size() &&
           map.labels[nextLabel].step == static_cast<int>(i)) {
      if (!commented) {
        ListedStep label;
        const int code = map.labels[nextLabel].code;
        label.kind = code == kBoundaryCode ? ListedStep::BoundaryLabel : ListedStep::Label;
        label.code = static_cast<uint8_t>(code & 0xFF);
        out.push_back(label);
      }
      ++nextLabel;
    }
    if (commented) continue;

    const LigKernStep& s = lig[i];
    if (s.skip <= kStopFlag) {
      ListedStep step;
      step.code = s.next;
      if (s.IsKern()) {
        step.kind = ListedStep::Kern;
        const auto k = static_cast<std::size_t>(s.KernIndex());
        step.kern = k < font.kerns.size() ? font.kerns[k] : 0;
      } else {
        step.kind = ListedStep::Lig;
        step.op = s.op;
        step.inserted = s.remainder;
      }
      out.push_back(step);
    }
    if (s.skip > 0) {
      ListedStep end;
      if (s.skip >= kStopFlag) {
        end.kind = ListedStep::Stop;
      } else {
        end.kind = ListedStep::Skip;
        int count = 0;
        for (std::size_t j = i + 1; j <= i + s.skip && j < nl; ++j)
          if (map.use[j] == StepUse::Accessible) ++count;
        end.code = static_cast<uint8_t>(count);
      }
      out.push_back(end);
    }
  }
  return out;
}

namespace {

// The ligature function of tftopl's loop check: for the pair (x, y) with
// the cursor between them, the character left of the cursor when it first
// moves past y. A pair's value is known (Simple), or one of three
// recursions on the character z its ligature inserts.
enum class PairClass : uint8_t { Simple, LeftZ, RightZ, BothZ, Pending };

struct PairEntry {
  PairClass cls = PairClass::Simple;
  int z = 0;
};

class LigatureFunction {
 public:
  // Left codes 0..255 and the boundary; right codes 0..255.
  static constexpr int kLefts = 257;

  LigatureFunction() : index_(static_cast<std::size_t>(kLefts) * 256, -1) {}

  // The first step for a pair counts; later ones for it are never used.
  void Enter(int x, const LigKernStep& step) {
    int& slot = index_[Key(x, step.next)];
    if (slot >= 0) return;
    PairEntry e;
    e.z = step.remainder;
    if (step.IsKern()) {
      e.z = step.next;
    } else {
      switch (step.op) {
        case 5: case 11: e.z = step.next; break;         // LIG/>, /LIG/>>
        case 1: case 7: e.cls = PairClass::LeftZ; break;  // LIG/, /LIG/>
        case 2: e.cls = PairClass::RightZ; break;         // /LIG
        case 3: e.cls = PairClass::BothZ; break;          // /LIG/
        default: break;                                   // LIG, /LIG>
      }
    }
    slot = static_cast<int>(entries_.size());
    entries_.push_back(e);
    pairs_.emplace_back(x, step.next);
  }

  // Evaluates every pair; the first pair met again while its own value is
  // being computed, if any.
  std::optional<std::pair<int, int>> FindLoop() {
    for (std::size_t n = 0; n < entries_.size(); ++n) {
      if (entries_[n].cls == PairClass::Simple) continue;
      if (!Evaluate(pairs_[n].first, pairs_[n].second)) return loop_;
    }
    return std::nullopt;
  }

 private:
  static std::size_t Key(int x, int y) { return static_cast<std::size_t>(x) * 256 + y; }

  int Find(int x, int y) const {
    if (x < 0 || x >= kLefts || y < 0 || y > 255) return -1;
    return index_[Key(x, y)];
  }

  struct Frame {
    int entry;
    int x, y;
    PairClass cls;
    bool secondCall;  // BothZ: f(x, z) is known, f(that, y) is asked
  };

  // f(x, y) without recursion of the host stack (chains can be as long as
  // the pairs are many); false when a loop was met.
  bool Evaluate(int x0, int y0) {
    std::vector<Frame> stack;
    bool calling = true;
    int cx = x0, cy = y0;
    int result = 0;
    for (;;) {
      if (calling) {
        calling = false;
        const int e = Find(cx, cy);
        if (e < 0) {
          result = cy;
        } else {
          PairEntry& entry = entries_[static_cast<std::size_t>(e)];
          if (entry.cls == PairClass::Simple) {
            result = entry.z;
          } else if (entry.cls == PairClass::Pending) {
            loop_ = std::make_pair(cx, cy);
            return false;
          } else {
            stack.push_back({e, cx, cy, entry.cls, false});
            entry.cls = PairClass::Pending;
            calling = true;
            if (stack.back().cls == PairClass::LeftZ) {
              cx = entry.z;
            } else {
              cy = entry.z;  // RightZ, and the first call of BothZ: f(x, z)
            }
            continue;
          }
        }
      }
      if (stack.empty()) return true;
      Frame& top = stack.back();
      if (top.cls == PairClass::BothZ && !top.secondCall) {
        top.secondCall = true;
        cx = result;
        cy = top.y;
        calling = true;
        continue;
      }
      PairEntry& done = entries_[static_cast<std::size_t>(top.entry)];
      done.z = result;
      done.cls = PairClass::Simple;
      stack.pop_back();
    }
  }

  std::vector<int> index_;
  std::vector<PairEntry> entries_;
  std::vector<std::pair<int, int>> pairs_;
  std::pair<int, int> loop_{0, 0};
};

}  // namespace

std::optional<std::pair<int, int>> FindLigatureLoop(const Font& font, const LigProgramMap& map) {
  const std::vector<LigKernStep>& lig = font.ligKern;
  const std::size_t nl = lig.size();
  LigatureFunction f;
  // Every step of a program from its start, as TeX walks it.
  auto enterProgram = [&](int x, std::size_t i) {
    while (i < nl) {
      const LigKernStep& s = lig[i];
      f.Enter(x, s);
      if (s.skip >= kStopFlag) break;
      i += 1 + s.skip;
    }
  };
  for (int c = font.bc; c <= font.ec; ++c) {
    const CharInfo& info = font.Info(c);
    if (info.tag != Tag::Lig) continue;
    std::size_t i = info.remainder;
    if (i < nl && lig[i].skip > kStopFlag) i = static_cast<std::size_t>(lig[i].Address());
    enterProgram(c, i);
  }
  if (map.boundaryStart) enterProgram(kBoundaryCode, static_cast<std::size_t>(*map.boundaryStart));
  return f.FindLoop();
}

}  // namespace glymix::tfm
