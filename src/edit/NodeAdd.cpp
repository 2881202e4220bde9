/*
 * Checks a new node's entries one rule at a time, then writes the node into the parallel node
 * tables, and takes such additions back when a longer command fails. Texts are cut to their field
 * width first and numbers are read from the cut text, so a check sees the value that will be
 * stored. NodeEntriesAdd does all its refusing before it raises NodeCount; from there on it only
 * stores. NodeAddAt feeds computed places into the same path, and NodeAddsFrame remembers the
 * model's counters around a run of them.
 */
#include "edit/NodeAdd.h"

#include <charconv>
#include <cmath>

#include "model/CrossFieldRules.h"
#include "model/FixedText.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodePlaces.h"
#include "model/NodeTables.h"
#include "model/SupportCounts.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The comparison is strict and ignores the sign: -0.00001 still counts as no load, 0.00002 as one.
// A single load above it is enough for all six texts to be stored.
constexpr double LoadZeroTolerance = 0.00001;

std::string Field(const std::string& text, int width) { return vb::FixedWidth(vb::Narrow(text), width); }

// A coordinate as the node's row will hold it.
double CoordinateOf(const std::string& text) { return vb::Val(Field(text, model::NodeCoordinateWidth)); }

// Row 1..NodeCount that holds node `n`, scanning the rows; 0 when none.
int32_t RowHolding(int64_t n) {
  // `n` stays 64-bit in the comparison, so a number too large for a row is not cut down to one in
  // use.
  for (int32_t r = 1; r <= ModelHeader.NodeCount && At(r) < model::NodeNumber.size(); ++r)
    if (model::NodeNumber[At(r)] == n) return r;
  return 0;
}

// Whether any of the six loads is more than the zero tolerance.
bool LoadsGiven(const NodeEntries& e) {
  for (const std::string& load : e.loads)
    if (std::abs(vb::Val(vb::Narrow(load))) > LoadZeroTolerance) return true;
  return false;
}

}  // namespace

// Takes the text from SupportCodeText, which RestraintCodeRead compares against, so an untouched
// entry reads back as code 0.
std::array<std::string, 6> NodeEntries::FreeRestraints() {
  const std::string free = model::SupportCodeText(0);
  return {free, free, free, free, free, free};
}

std::string RestraintTextMessage(int k, const std::string& text) {
  return std::string(DirectionNames[At(k)]) + "方向の拘束条件「" + vb::Trim(text) +
         "」は指定できません。一覧の中から選んで下さい。";
}

bool RestraintCodeRead(int k, const std::string& text, int16_t& code) {
  const std::string t = vb::Trim(text);
  const int offered = k == 2 ? 5 : 3;
  for (int c = 0; c < offered; ++c)
    if (t == model::SupportCodeText(c)) {
      code = static_cast<int16_t>(c);
      return true;
    }
  platform::MsgBox(RestraintTextMessage(k, text), platform::vbOKOnly + platform::vbExclamation);
  return false;
}

// Here `k` counts from 1, while DirectionNames and RestraintCodeRead count from 0, hence the k -
// 1.
bool SupportValueTextRefused(int code, int k, const std::string& text) {
  const std::string refused = model::SupportValueRefusal(code, k, vb::Narrow(text), DirectionNames[At(k - 1)]);
  if (refused.empty()) return false;
  platform::MsgBox(refused, platform::vbOKOnly + platform::vbExclamation);
  return true;
}

bool NoLoadDefinitionRefused() {
  const int32_t def = loads::CurrentLoadDefinition;
  // A definition number left above the count is treated like 0, as none.
  if (def >= 1 && def <= ModelHeader.LoadDefinitionCount) return false;
  platform::MsgBox(NoLoadDefinitionMessage, platform::vbOKOnly + platform::vbExclamation);
  return true;
}

bool NodeNumberAccepted(int64_t n, int64_t current) {
  if (n == 0) {
    platform::MsgBox(NodeZeroMessage);
    return false;
  }
  if (model::NumberRangeCheck(n) != model::CapacityOk) return false;
  // For a new node `current` is 0, which `n` can no longer be, so every held number is refused.
  // Renumbering node 5 to 5 passes.
  if (n != current && RowHolding(n) != 0) {
    platform::MsgBox(NodeUsedMessage);
    return false;
  }
  return true;
}

bool NodeEntriesChecked(const NodeEntries& e, std::array<int16_t, 6>& codes, bool& loaded, int* refusedValue) {
  // All six codes are read before any value is judged, because a value is judged under its code.
  for (int k = 0; k <= 5; ++k)
    if (!RestraintCodeRead(k, e.restraints[At(k)], codes[At(k)])) return false;
  for (int k = 0; k <= 5; ++k)
    if (SupportValueTextRefused(codes[At(k)], k + 1, e.supportValues[At(k)])) {
      // Written for this refusal only; a caller that must tell it from the others sets its own
      // starting value.
      if (refusedValue) *refusedValue = k;
      return false;
    }
  loaded = LoadsGiven(e);
  return !(loaded && NoLoadDefinitionRefused());
}

bool NodeEntriesAdd(const NodeEntries& e, int* refusedValue) {
  // Set before the first check so that every early return reports a refusal; only the last step
  // clears it.
  model::OperationCancelled = 1;
  const int64_t n = e.number;
  if (!NodeNumberAccepted(n, 0)) return false;
  if (model::CapacityCheck(model::CapacityKind::Node, int64_t{ModelHeader.NodeCount} + 1) != model::CapacityOk)
    return false;
  std::array<int16_t, 6> codes{};
  bool loaded = false;
  if (!NodeEntriesChecked(e, codes, loaded, refusedValue)) return false;
  const auto number = static_cast<int32_t>(n);
  // A node added at another's place is asked about, as a move there is.
  if (!model::CoincidenceAgreed({}, {{number, CoordinateOf(e.x), CoordinateOf(e.y), CoordinateOf(e.z)}}))
    return false;

  // The count goes up before the arrays grow, as ModelArrayRedim takes the size it needs from the
  // count.
  const int32_t r = ++ModelHeader.NodeCount;
  if (r > model::NodeCapacity) model::ModelArrayRedim(1);
  if (number > model::MaxNodeNumber) model::MaxNodeNumber = number;
  model::NodeIndexByNumber[At(number)] = r;
  model::NodeNumber[At(r)] = number;
  NodeRowWrite(r, e, codes);
  if (loaded) {
    // The append can grow the table, so the reference is taken only from the row it returns.
    model::NodeLoadRecord& l = model::NodeLoadTable[At(NodeLoadRowAppend(number))];
    for (int k = 0; k <= 5; ++k) l.LoadValueText[At(k + 1)] = Field(e.loads[At(k)], NodeValueWidth);
  }
  model::SupportCountsStore();
  model::ListAppend(model::SelectedNodeList, number);
  model::OperationCancelled = 0;
  return true;
}

void NodeRowWrite(int32_t r, const NodeEntries& e, const std::array<int16_t, 6>& codes) {
  const auto row = At(r);
  model::NodeXText[row] = Field(e.x, model::NodeCoordinateWidth);
  model::NodeYText[row] = Field(e.y, model::NodeCoordinateWidth);
  model::NodeZText[row] = Field(e.z, model::NodeCoordinateWidth);
  model::NodeTemperatureText[row] = Field(e.temperature, model::NodeTemperatureWidth);
  // Read from the stored fields rather than from `e`, so number and text agree even when the text
  // was cut.
  model::NodeX[row] = vb::Val(model::NodeXText[row]);
  model::NodeY[row] = vb::Val(model::NodeYText[row]);
  model::NodeZ[row] = vb::Val(model::NodeZText[row]);
  for (int k = 0; k <= 5; ++k) model::NodeBoundaryTable[row].BoundaryCode(k + 1) = codes[At(k)];
  for (int k = 0; k <= 5; ++k)
    model::NodeSupportValueTable[row].SupportValueText[At(k + 1)] = Field(e.supportValues[At(k)], NodeValueWidth);
}

std::string PlaceText(double v, PlaceDigits digits) {
  if (digits == PlaceDigits::Significant) return model::SignificantFormat(v);
  std::string text = vb::CStr(v);
  // The field keeps the first characters of a longer text, as it keeps a
  // typed one; that costs a plain text its last digits, but an exponent form
  // its exponent: that keeps fewer digits, rounded, until it fits.
  const bool exponent = text.find('E') != std::string::npos;
  // With a field of 16 characters, 1.23456789012345E-05 has 20; 14, 13 and 12 digits give 19, 18
  // and 17, and 11 digits give 1.2345678901E-05, which fits. A text without an exponent skips the
  // loop.
  for (int significant = 14; exponent && vb::Len(text) > model::NodeCoordinateWidth && significant >= 1;
       --significant) {
    char buf[40];
    // Each pass rounds `v` itself, not the previous result, so rounding errors do not add up. The
    // precision counts digits after the point, one fewer than the significant ones.
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
    double rounded = 0;
    std::from_chars(buf, written.ptr, rounded);
    text = vb::CStr(rounded);
  }
  return text;
}

int32_t NodeAddAt(double x, double y, double z, PlaceDigits digits) {
  NodeEntries e;
  // Added in 64 bits, so a highest number at the 32-bit limit does not wrap before the range check
  // sees it.
  e.number = int64_t{model::MaxNodeNumber} + 1;
  e.x = PlaceText(x, digits);
  e.y = PlaceText(y, digits);
  e.z = PlaceText(z, digits);
  return NodeEntriesAdd(e) ? static_cast<int32_t>(e.number) : 0;
}

// Must be made before the first add, since these copies are the state the destructor returns to.
NodeAddsFrame::NodeAddsFrame()
    : rows_(ModelHeader.NodeCount), maxNumber_(model::MaxNodeNumber), selected_(model::SelectedNodeList) {}

// Clears the number index while NodeCount still covers the added rows, then lowers the count. The
// rows' contents stay behind and are overwritten by the next add. Nodal load rows are not taken
// back, so the frame suits nodes added without loads.
NodeAddsFrame::~NodeAddsFrame() {
  if (kept_ || ModelHeader.NodeCount <= rows_) return;
  // The added rows are the last ones and nothing refers to them yet.
  for (int32_t r = ModelHeader.NodeCount; r > rows_; --r) model::NodeIndexByNumber[At(model::NodeNumber[At(r)])] = 0;
  ModelHeader.NodeCount = rows_;
  model::MaxNodeNumber = maxNumber_;
  model::SelectedNodeList = selected_;
  model::SupportCountsStore();
}

// Needs a current load definition, because its number indexes LoadDefinitionTable; NodeEntriesAdd
// makes sure of that through NodeEntriesChecked. The row is reset before it is filled, so nothing
// an earlier load left there remains.
int32_t NodeLoadRowAppend(int32_t n) {
  const int32_t row = ModelHeader.NodeLoadTotal + 1;
  if (row > model::NodeLoadCapacity) model::NodeLoadTableGrow();
  model::NodeLoadRecord& l = model::NodeLoadTable[At(row)];
  l = model::NodeLoadRecord{};
  l.LoadDef = loads::CurrentLoadDefinition;
  l.LoadNode = n;
  ModelHeader.NodeLoadTotal = row;
  ++model::LoadDefinitionTable[At(loads::CurrentLoadDefinition)].NodeLoadCount;
  return row;
}

}  // namespace zelk::edit
