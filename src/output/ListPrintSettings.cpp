#include "output/ListPrintSettings.h"

#include "platform/Settings.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

std::string ListSettingGet(std::string_view key) {
  return platform::GetSetting(ListSettingsApp, ListSettingsSection, key);
}

bool ListSettingSave(std::string_view key, std::string_view value) {
  return platform::SaveSetting(ListSettingsApp, ListSettingsSection, key, value);
}

std::string ListSettingNumberText(double value) { return vb::CStr(value); }

}  // namespace zelk::output
