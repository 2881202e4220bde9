#pragma once
// The load rows one node or member gives others in the attribute copies:
// gathered per load definition, then either made the target's own loads of
// each definition (the target ends with exactly the reference's loads, in
// its order) or appended after the target's loads. The node-load and
// member-load tables differ only in their owner field and counters.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"

namespace zelk::edit {

template <class Record>
struct LoadTableAccess {
  std::vector<Record>& table;
  int32_t& total;              // rows in use over all definitions
  int32_t& capacity;           // rows the table holds (1..capacity)
  void (*grow)();              // adds a step of rows, keeping them
  int32_t model::LoadDefinitionRecord::*count;  // rows of one definition
  int32_t Record::*owner;      // the node or member number of a row
  // Member rows carry a sign in their number: they are matched by its
  // absolute value and keep their sign when given to another member.
  bool signedOwner;
};

// The load definitions a copy covers: the current one only (none when there
// is none), or all.
struct LoadDefinitionRange {
  int32_t first = 1;
  int32_t last = 0;
};

template <class Record>
class LoadRowCopy {
 public:
  explicit LoadRowCopy(LoadTableAccess<Record> access) : a_(access) {}

  // The rows of `number`, definition by definition in ascending order, each
  // in table order. The list grows with the data.
  std::vector<Record> Gather(const LoadDefinitionRange& range, int32_t number) const {
    std::vector<Record> rows;
    for (int32_t d = range.first; d <= range.last; ++d)
      for (int32_t r = 1; r <= Last(); ++r)
        if (a_.table[At(r)].LoadDef == d && Owns(a_.table[At(r)], number)) rows.push_back(a_.table[At(r)]);
    return rows;
  }

  // Makes the target's rows of definition `def` the reference's rows of it:
  // its k-th row overwritten by the k-th, rows beyond the reference's count
  // deleted (the table closing up), missing ones appended.
  void Overwrite(const std::vector<Record>& reference, int32_t def, int32_t target) {
    std::vector<const Record*> mine;
    for (const Record& rec : reference)
      if (rec.LoadDef == def) mine.push_back(&rec);
    std::size_t k = 0;
    for (int32_t r = 1; r <= Last();) {
      Record& row = a_.table[At(r)];
      if (row.LoadDef != def || !Owns(row, target)) {
        ++r;
        continue;
      }
      if (k < mine.size()) {
        row = Given(*mine[k++], target);
        ++r;
      } else {
        Delete(r);  // the row moved into its place is visited next
      }
    }
    for (; k < mine.size(); ++k) Append(Given(*mine[k], target));
  }

  // Appends every reference row to the target.
  void AppendAll(const std::vector<Record>& reference, int32_t target) {
    for (const Record& rec : reference) Append(Given(rec, target));
  }

 private:
  static std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

  int32_t Last() const { return std::min<int32_t>(a_.total, static_cast<int32_t>(a_.table.size()) - 1); }

  bool Owns(const Record& row, int32_t number) const {
    const int32_t n = row.*(a_.owner);
    return (a_.signedOwner ? std::abs(n) : n) == number;
  }

  Record Given(const Record& rec, int32_t target) const {
    Record copy = rec;
    copy.*(a_.owner) = a_.signedOwner && rec.*(a_.owner) < 0 ? -target : target;
    return copy;
  }

  model::LoadDefinitionRecord* Definition(int32_t def) {
    if (def < 1 || def > model::ModelHeader.LoadDefinitionCount) return nullptr;
    return &model::LoadDefinitionTable[At(def)];
  }

  void Delete(int32_t r) {
    const int32_t last = Last();
    if (model::LoadDefinitionRecord* d = Definition(a_.table[At(r)].LoadDef)) --(d->*(a_.count));
    for (int32_t k = r; k < last; ++k) a_.table[At(k)] = a_.table[At(k + 1)];
    a_.table[At(last)] = Record{};
    --a_.total;
  }

  void Append(Record rec) {
    if (a_.total + 1 > a_.capacity || At(a_.total + 1) >= a_.table.size()) a_.grow();
    if (model::LoadDefinitionRecord* d = Definition(rec.LoadDef)) ++(d->*(a_.count));
    a_.table[At(++a_.total)] = std::move(rec);
  }

  LoadTableAccess<Record> a_;
};

// The range a copy dialog's "当該荷重ケースのみ" / "全荷重ケース" choice gives.
inline LoadDefinitionRange LoadDefinitionRangeOf(bool currentOnly) {
  const int32_t count = model::ModelHeader.LoadDefinitionCount;
  if (!currentOnly) return {1, count};
  const int32_t d = loads::CurrentLoadDefinition;
  if (d < 1 || d > count) return {1, 0};
  return {d, d};
}

}  // namespace zelk::edit
