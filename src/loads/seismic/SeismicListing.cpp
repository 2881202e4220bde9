/*
 * Turns the last seismic run and the model's tables into two text listings, and writes them beside
 * the data file or removes them when the stored coefficients no longer hold. After a save,
 * SeismicListingsFollow recomputes the run into SeismicRun and SeismicWorkTable, the shared state
 * SeismicForceList prints, then calls SeismicListingsWrite. The node and floor-load listing reads
 * the model tables directly. Texts are built in UTF-8 and converted to CP932 on writing, so
 * columns line up in CP932 cells, where a full-width character takes two. The force unit has to be
 * set before the storey table is built.
 */
#include "loads/seismic/SeismicListing.h"

#include <exception>

#include "loads/seismic/SeismicWork.h"
#include "model/DataFilePath.h"
#include "model/DerivedValues.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/FileAccess.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

constexpr const char* kEol = "\r\n";

// Blanks on the left up to n characters; a longer text stays as it is.
std::string PadLeft(const std::string& text, int n) {
  // Counts characters, not cells: a full-width character counts as one here but prints two cells
  // wide.
  const int len = vb::Len(text);
  return len >= n ? text : std::string(static_cast<std::size_t>(n - len), ' ') + text;
}

std::string Fr(double v, const char* pattern) { return model::FormatRight(v, pattern); }
std::string Fr(int32_t v, const char* pattern) { return model::FormatRight(static_cast<long>(v), pattern); }

// Each name fills eight cells, four full-width characters or two blanks and three of them, so the
// columns to its right stay aligned.
std::string TransferName(int32_t code) {
  switch (code) {
    case 0: return "  亀の子";
    case 1: return "ｘ’方向";
    case 2: return "ｙ’方向";
    default: return "        ";  // no such form in a model: blank, column kept
  }
}

std::string DivisionName(int32_t code) {
  switch (code) {
    case 1: return "ｘ’方向";
    case 2: return "ｙ’方向";
    default: return "        ";
  }
}

}  // namespace

// The twelve columns add up to 98, and the 13 separators between and around them make the 111 of
// element 0. A width changed here has to change in the headings and number patterns of
// SeismicForceList too.
void SeismicListWidthsSet() { SeismicListColumnWidths = {111, 11, 11, 11, 5, 5, 5, 9, 9, 9, 8, 8, 7}; }

void SeismicForceUnitSet() {
  SeismicForceUnit = vb::FixedWidth(vb::Left(vb::Trim(model::UnitLabelsRecord.UnitForce), 2), 2);
}

std::string SeismicListRuleWrite() {
  std::string s = "+";
  for (int c = 1; c <= 12; ++c) s += std::string(static_cast<std::size_t>(SeismicListColumnWidths[c]), '-') + "+";
  return s + kEol;
}

std::string SeismicForceList() {
  const auto& d = SeismicRun;
  const std::string u = vb::Trim(SeismicForceUnit);
  std::string s;
  s += kEol;
  s += std::string("      地震力の算定     by ZELK/3D-L") + kEol;
  s += kEol;
  s += SeismicListRuleWrite();
  // Heading cells are padded with their closing bar included, so width 11 is PadLeft to 12. The
  // ΣWi cell is padded to 11 characters only, because Σ counts as one character but takes two
  // cells.
  s += "| 震度ｸﾞﾙｰﾌﾟ|" + PadLeft(" Wi(" + u + ")|", 12) + PadLeft("ΣWi(" + u + ")|", 11) + "  αi|" + "   Ai|" +
       "   Ci|" + PadLeft(" Qi(" + u + ")|", 10) + PadLeft(" Pi(" + u + ")|", 10) + "     ki  |" + "    ZWAi|" +
       " .75ZWAi|" + "  Hi(m)|" + kEol;
  s += SeismicListRuleWrite();
  // Rows 1..M belong to the distribution and print in full. The 0.75 ZWAi column is formed here,
  // from the unrounded ZWAi.
  for (int32_t r = 1; r <= d.M; ++r) {
    const auto& w = SeismicWorkTable[r];
    s += "|" + Fr(w.GroupNo, "########0") + "  |" + Fr(w.Wi, "######0.000") + "|" + Fr(w.SumWi, "######0.000") + "|" +
         Fr(w.AlphaI, "0.000") + "|" + Fr(w.Ai, "0.000") + "|" + Fr(w.Ci, "0.000") + "|" + Fr(w.Qi, "######0.0") + "|" +
         Fr(w.Pi, "######0.0") + "|" + Fr(w.Ki, "##0.00000") + "|" + Fr(w.ZWAi, "#####0.0") + "|" +
         Fr(0.75 * w.ZWAi, "#####0.0") + "|" + PadLeft(vb::Trim(w.StoreyHeightText), 7) + "|" + kEol;
  }
  // Rows M+1..N lie outside the distribution, so the cells for ΣWi, αi, Ai, Ci, Qi and ZWAi stay
  // blank, at the widths of the full rows.
  for (int32_t r = d.M + 1; r <= d.N; ++r) {
    auto& w = SeismicWorkTable[r];
    // Building the text also updates the work table: Pi of these rows is set from the row's own
    // coefficient and weight, so ki 0.1 on 200 gives 20.0.
    w.Pi = w.Ki * w.Wi;
    s += "|" + Fr(w.GroupNo, "########0") + "  |" + Fr(w.Wi, "######0.000") + "|" + "           |" + "     |" +
         "     |" + "     |" + "         |" + Fr(w.Pi, "######0.0") + "|" + Fr(w.Ki, "##0.00000") + "|" + "        |" +
         "        |" + PadLeft(vb::Trim(w.StoreyHeightText), 7) + "|" + kEol;
  }
  s += SeismicListRuleWrite();
  s += kEol;
  s += kEol;
  s += "建物高さ " + Fr(d.H, "##0.00") + "m   " + "  固有周期 T=" + Fr(d.T, "0.000") + " 秒" + kEol;
  // Soil type 4 and above drops the whole line, Tc included.
  if (d.Soil < 4)
    s += "地盤種別 第" + Fr(d.Soil, "#0") + "種地盤  地盤卓越周期 Tc=" + Fr(d.Tc, "0.00") + " 秒" + kEol;
  s += "地域係数 Z=" + Fr(d.Z, "0.00") + "    " + "  振動特性係数 Rt=" + Fr(d.Rt, "0.000") +
       "  標準剪断力係数 Co=" + Fr(d.Co, "0.000") + kEol;
  s += kEol;
  s += std::string("   Qi=Ci･ΣWi") + kEol;
  s += std::string("   Ci=Z･Rt･Ai･Co") + kEol;
  s += std::string("   Ai=1+(1/√(αi)-αi)･(2T/(1+3T))") + kEol;
  s += std::string("  αi=ΣWi/ΣW") + kEol;
  s += kEol;
  s += kEol;
  return s;
}

std::string SeismicDetailList() {
  using namespace model;
  std::string s;
  s += std::string("*** 節点重量データ") + kEol + kEol;
  // Each heading ends over the last cell of its column: the added weight's
  // text takes 15 cells with the blank before it, the area 13.
  s += std::string("  節点") + " 震度ｸﾞﾙｰﾌﾟ" + "    長期荷重用" + "  地震力算定用" + "   地震力算定用" + "         面積" +
       kEol;
  s += std::string("  番号") + "       番号" + "      節点重量" + "      節点重量" + "   節点付加重量" +
       std::string(13, ' ') + kEol + kEol;
  // i is the node's row in the tables; the number printed is the one NodeNumber holds for that
  // row.
  for (int32_t i = 1; i <= ModelHeader.NodeCount; ++i) {
    const auto& a = NodeAttributeTable[static_cast<std::size_t>(i)];
    s += " " + Fr(NodeNumber[static_cast<std::size_t>(i)], "####0") + "      " + Fr(a.SeismicGroup, "####0") + "  " +
         Fr(a.LongTermWeight, "#######0.000") + "  " + Fr(a.SeismicWeight, "#######0.000") + " " +
         PadLeft(vb::Trim(a.SeismicAddWeightText), 14) + " " + Fr(a.Area, "######0.0000") + kEol;
  }
  s += kEol;
  s += kEol;
  s += std::string("*** 面荷重データ") + kEol + kEol;
  s += std::string(" 面荷重") + " 荷重伝達" + " 面分割方向" + " 面分" + " 単位荷" + " 小梁荷" + "  Ｎ１" + "  Ｎ２" +
       "  Ｎ３" + "  Ｎ４" + kEol;
  s += std::string("   番号") + "     形式" + std::string(11, ' ') + " 割数" + " 重記号" + " 重記号" +
       std::string(24, ' ') + kEol + kEol;
  // Going through the definitions outside and the rows inside sorts the floor loads by load
  // definition while keeping table order within each. A row whose LoadDef is outside
  // 1..LoadDefinitionCount is not listed.
  for (int32_t j = 1; j <= ModelHeader.LoadDefinitionCount; ++j) {
    for (int32_t p = 1; p <= ModelHeader.PlaneLoadCount; ++p) {
      const auto& f = PlaneLoadTable[static_cast<std::size_t>(p)];
      if (f.LoadDef != j) continue;
      s += "  " + Fr(f.PlaneLoadNo, "####0") + " " + TransferName(f.Transfer) + "   " +
           DivisionName(f.DivisionDirection) + "    " + Fr(f.DivisionCount, "0") + " " +
           PadLeft(vb::Trim(f.AreaUnitLoad), 6) + " " + PadLeft(vb::Trim(f.BeamUnitLoad), 6);
      for (int c = 1; c <= 4; ++c) s += " " + Fr(f.PanelNode[static_cast<std::size_t>(c)], "####0");
      s += kEol;
    }
  }
  return s;
}

namespace {

// The base keeps the name's own last "."; a name without one gets it added,
// so a dot in a folder name never cuts the path.
std::string ListingBase(const std::string& path) {
  // "/a.b/model" has its last dot before the last slash and becomes "/a.b/model.", while
  // "/a/m.x.dat" becomes "/a/m.x.". The callers append EQ or DTL directly.
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  const bool nameHasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return nameHasDot ? path.substr(0, dot + 1) : path + ".";
}

}  // namespace

bool SeismicListingsWrite() {
  // Needed before SeismicForceList, whose rule lines read the widths; the array starts as zeros,
  // which would give rules without dashes.
  SeismicListWidthsSet();
  const std::string& path = model::DataFilePath;
  if (path.empty()) {
    platform::MsgBox("データファイルが保存されていないため、地震力の算定表（EQ, DTL）は作成しませんでした。",
                     platform::vbOKOnly + platform::vbInformation);
    return false;
  }
  const std::string base = ListingBase(path);

  // Both texts are finished before the first file is opened, so the files are written from one
  // state of the run and the model.
  const std::pair<std::string, std::string> files[] = {{base + "EQ", SeismicForceList()},
                                                       {base + "DTL", SeismicDetailList()}};
  // The listings hold the model's weights and forces: no more readable than
  // the data file.
  const platform::FileAccessCeiling ceiling(path);
  // EQ is committed before DTL is started, and the first failure ends the loop: when DTL fails,
  // the new EQ stays in place. The conversion to CP932 is inside the try, so an exception from it
  // is reported like a write error.
  for (const auto& [target, text] : files) {
    try {
      platform::AtomicFileWriter file(target);
      file.Write(text::Utf8ToCp932(text));
      file.Commit();
    } catch (const std::exception& e) {
      platform::MsgBox(target + "\n" + "このファイルに書き込めませんでした。\n" + e.what(),
                       platform::vbOKOnly + platform::vbCritical);
      return false;
    }
  }
  return true;
}

void SeismicListingsFollow() {
  const std::string& path = model::DataFilePath;
  if (path.empty()) return;
  // Tested before anything is recomputed: on a refusal the two files go and the run held in memory
  // is left as it was.
  if (!model::DerivedValuesRefusal(model::DerivedConsumer::SeismicListings).empty()) {
    const std::string base = ListingBase(path);
    platform::FileDelete(base + "EQ");
    platform::FileDelete(base + "DTL");
    return;
  }
  model::SeismicEntries entries = model::SeismicEntriesOfModel();
  // Set again here because a save can come without the dialog, which otherwise sets the unit,
  // having been opened.
  SeismicForceUnitSet();
  // Overwrites the last run in SeismicRun and SeismicWorkTable, so a trial run that was not stored
  // does not reach the listings.
  model::SeismicEntriesCompute(entries, model::ModelHeader.SeismicGroupCount, SeismicRun, SeismicWorkTable);
  SeismicListingsWrite();
}

}  // namespace zelk::loads
