/*
 * Supplies the unit caption of a result diagram from the settings records, chosen by kind number,
 * and fills a combo box with the standard scales.
 */
#include "diagrams/DiagramLabels.h"

#include "diagrams/DiagramSettings.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Vb.h"

namespace zelk::diagrams {

void DiagramUnitLabel(int32_t kind, double& factor, std::string& text) {
  const std::string* unit = nullptr;
  switch (kind) {
    case 1:
    case 2:
    case 3:
    // Kinds 1 to 4 lie one above the ForceKind values: kind 3 gives ForceKind 2, the shear record.
    case 4: unit = &ForceDiagramSettingsOf(static_cast<ForceKind>(kind - 1)).UnitLabel; break;
    case 5: unit = &DisplacementDiagramSettings.DisplacementUnitLabel; break;
    case 6: unit = &ReactionDiagramSettings.ReactionUnitLabel; break;
    case 9:
    case 10:
      factor = 1.0;
      text.clear();
      return;
    default:
      return;
  }
  factor = 1.0;
  // The stored label is padded with blanks to its fixed width, hence the trim.
  text = "単位：" + vb::Trim(*unit);
}

void DiagramScaleListFill(forms::ComboBox& list, int32_t withoutZero) {
  list.Clear();
  if (withoutZero == 0) list.AddItem("0");
  for (const char* scale : {"1", "2", "3", "4", "5", "10", "20", "30", "40", "50", "100", "200", "300",
                            "400", "500", "1000", "2000", "3000", "4000", "5000"})
    list.AddItem(scale);
}

}  // namespace zelk::diagrams
