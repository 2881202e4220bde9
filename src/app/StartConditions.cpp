#include "app/StartConditions.h"

#include "model/DataFileWriter.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/NumberEntry.h"
#include "model/PrintSettings.h"
#include "model/RecordFields.h"
#include "model/UnitSystem.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::app {

using model::ModelHeader;

int16_t UnitSystemOfEntry(const std::string& text) {
  int16_t code = 1;
  for (std::size_t i = 0; i < UnitSystemEntries.size(); ++i)
    if (text == UnitSystemEntries[i]) code = static_cast<int16_t>(i + 1);
  return code;
}

bool StartConditionsApply(const StartConditions& c, StartEntry* refused) {
  const auto refuse = [refused](StartEntry which, const std::string& message) {
    platform::MsgBox(message, platform::vbOKOnly + platform::vbExclamation);
    if (refused) *refused = which;
    return false;
  };
  if (refused) *refused = StartEntry::None;
  if (ModelHeader.MaterialCount == 0) return refuse(StartEntry::Material, "材料特性データを入力してください");
  // A factor Val cannot read whole would be written to the file as typed and
  // silently taken as the standard gravity; the user is asked again.
  // The reader's rule of the gravity field: 1E400, or a number its twelve
  // characters cannot hold, would give a file the next open refuses.
  const model::NumberEntry si =
      model::NumberEntryJudge(c.siFactor, model::RealNumber, model::ControlFields[model::ControlGravityField].Width);
  if (!si.Taken())
    return refuse(StartEntry::SiFactor, si.kind == model::NumberFault::NotNumber
                                            ? std::string("ＳＩ単位換算係数は半角の数値で入力してください")
                                            : "ＳＩ単位換算係数の" + si.fault);
  // A double quote would end the title in the file and be lost there.
  if (const std::string quote = model::QuotedFieldRefusal(c.title); !quote.empty())
    return refuse(StartEntry::Title, "タイトルの" + quote);
  ModelHeader.ModelTitle = vb::FixedWidth(c.title, 40);
  if (vb::Trim(output::PrintSettings.PrintComment).empty()) output::PrintSettings.PrintComment = ModelHeader.ModelTitle;
  ModelHeader.UnitSystem = UnitSystemOfEntry(c.unit);
  ModelHeader.CmqRigidZoneFlag = c.cmqRigidZone ? 1 : 0;
  ModelHeader.TorsionIgnoreFlag = c.torsionIgnored ? 1 : 0;
  ModelHeader.ShapeFactorAutoFlag = c.shapeFactorAuto ? 1 : 0;
  // Rounded to the nearest integer, halves to even; the box holds at most two
  // characters, so the count always fits.
  ModelHeader.TensionIterationCount = static_cast<int32_t>(vb::RoundHalfEven(vb::Val(c.tensionIterations)));
  ModelHeader.SiFactorText = vb::FixedWidth(si.text, 12);
  model::UnitSystemSet();
  model::ModelChanged();
  return true;
}

void StartUnitsTry(const std::string& unit, const std::string& siFactor) {
  ModelHeader.UnitSystem = UnitSystemOfEntry(unit);
  ModelHeader.SiFactorText = vb::FixedWidth(vb::Trim(siFactor), 12);
  model::UnitSystemSet();
}

}  // namespace zelk::app
