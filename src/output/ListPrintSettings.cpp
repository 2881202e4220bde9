#include "output/ListPrintSettings.h"

#include "platform/Settings.h"
#include "platform/draw/FontFaces.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

std::string ListSettingGet(std::string_view key) {
  return platform::GetSetting(ListSettingsApp, ListSettingsSection, key);
}

bool ListSettingSave(std::string_view key, std::string_view value) {
  return platform::SaveSetting(ListSettingsApp, ListSettingsSection, key, value);
}

ListPrintFont ListPrintFontGet() {
  ListPrintFont f{vb::Trim(ListSettingGet(list_keys::FontName)), ListSettingGet(list_keys::FontSize),
                  ListSettingGet(list_keys::FontStyle)};
  if (f.name.empty())
    f = {std::string(platform::ListFontDefaultName), ListSettingNumberText(platform::ListFontDefaultSize), "Regular"};
  return f;
}

std::string ListSettingNumberText(double value) { return vb::CStr(value); }

}  // namespace zelk::output
