// Reading and writing the two catalogue files. Readers take a stream of
// fields (a line end separates like a comma), so a file whose line layout was
// changed reads the same as long as the fields keep their order.
#include <algorithm>
#include <string>

#include "catalog/CatalogTables.h"
#include "model/TextUtil.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/SettingsFolder.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::catalog {

namespace {

// The catalogues are the user's to edit: kept where the settings are, so an
// installed program (or one in a shared folder) starts each user from the
// installation's own and writes the user's copy.
std::string CataloguePath(const char* name) { return platform::SettingsFileIn(name); }

// A text field as the record holds it: cut or padded to its width.
std::string TextField(int channel, int width) { return vb::FixedWidth(vb::InputText(channel), width); }

std::string Quoted(const std::string& text) { return "\"" + vb::Trim(text) + "\""; }

void ReportUnreadable(const char* name) {
  platform::MsgBox(std::string(name) + "の内容が正しくありません。",
                   platform::vbOKOnly + platform::vbExclamation);
}

bool WriteCatalogue(const char* name, const std::string& text) {
  const std::string path = CataloguePath(name);
  std::string error;
  if (platform::WriteFileAtomic(path, zelk::text::Utf8ToCp932(text), &error)) return true;
  platform::MsgBox(path + "\n" + "このファイルに保存できませんでした。元のファイルは変更されていません。\n" +
                       error,
                   platform::vbOKOnly + platform::vbCritical);
  return false;
}

// Opens a catalogue on a free channel and runs `body` on it. A file that does
// not open changes nothing; a field that does not parse, or a file that ends
// before its counts are met, is reported and leaves `complete` false.
template <typename Body>
void CatalogueRead(const char* name, bool& complete, Body body) {
  const int channel = vb::FreeFile();
  if (!vb::FileExistCheck(CataloguePath(name), channel)) return;
  vb::ChannelGuard guard(channel);
  complete = true;
  try {
    body(channel);
  } catch (const platform::PlatformError&) {
    complete = false;
    ReportUnreadable(name);
  }
}

int16_t CountRead(int channel) {
  const int16_t count = vb::InputInt16(channel);
  if (count < 0) throw platform::PlatformError(platform::ErrOverflow, "negative count");
  return count;
}

void MaterialRowRead(int ch, MaterialDbRecord& r) {
  r.MaterialName = TextField(ch, MaterialNameWidth);
  r.YoungModulus = vb::InputNumber(ch);
  r.ShearModulus = vb::InputNumber(ch);
  r.PoissonRatio = vb::InputNumber(ch);
  r.ExpansionCoefficient = vb::InputNumber(ch);
  r.SpecificWeight = vb::InputNumber(ch);
  r.Comment = TextField(ch, MaterialCommentWidth);
  r.Tick = 0;
}

void SectionRowRead(int ch, SectionDbRecord& r) {
  r.Dim1 = vb::InputNumber(ch);
  r.Dim2 = vb::InputNumber(ch);
  r.Dim3 = vb::InputNumber(ch);
  r.Dim4 = vb::InputNumber(ch);
  r.Dim5 = vb::InputNumber(ch);
  r.Dim6 = vb::InputNumber(ch);
  r.ShapeType = vb::InputInt16(ch);
  r.Area = vb::InputNumber(ch);
  r.Ix = vb::InputNumber(ch);
  r.Iy = vb::InputNumber(ch);
  r.Iz = vb::InputNumber(ch);
  r.Zy = vb::InputNumber(ch);
  r.Zz = vb::InputNumber(ch);
  r.Symbol = TextField(ch, SectionSymbolWidth);
  r.Comment = TextField(ch, SectionCommentWidth);
  r.Tick = 0;
}

}  // namespace

void MaterialDbRead() {
  CatalogueRead(MaterialDbFileName, MaterialDatabaseComplete, [](int channel) {
    MaterialDatabaseCount = CountRead(channel);
    // Rows past the table are not read; the count stays as announced so the
    // dialogs can tell the user.
    if (MaterialDatabaseCount > DatabaseRowLimit) MaterialDatabaseComplete = false;
    const int rows = std::min<int>(MaterialDatabaseCount, DatabaseRowLimit);
    for (int i = 1; i <= rows; ++i) MaterialRowRead(channel, MaterialDatabase[static_cast<std::size_t>(i)]);
  });
}

bool MaterialDbWrite() { return WriteCatalogue(MaterialDbFileName, MaterialDbText()); }

std::string MaterialDbText() {
  using model::FormatRight;
  // Never more rows than the table holds, and the count line says what follows.
  const int rows = std::clamp<int>(MaterialDatabaseCount, 0, DatabaseRowLimit);
  std::string out = FormatRight(rows, "####0") + "\r\n";
  for (int i = 1; i <= rows; ++i) {
    const MaterialDbRecord& r = MaterialDatabase[static_cast<std::size_t>(i)];
    out += Quoted(r.MaterialName) + ",";
    out += FormatRight(r.YoungModulus, "#######0.00") + ",";
    out += FormatRight(r.ShearModulus, "#######0.00") + ",";
    out += FormatRight(r.PoissonRatio, "#0.0000") + ",";
    out += FormatRight(r.ExpansionCoefficient, "#0.00000000") + ",";
    out += FormatRight(r.SpecificWeight, "#######0.00") + ", ";
    out += Quoted(r.Comment) + "\r\n";
  }
  return out;
}

void SectionDbRead() {
  CatalogueRead(SectionDbFileName, SectionDatabaseComplete, [](int channel) {
    for (int g = 1; g <= SectionShapeCount; ++g) SectionDatabaseCounts[static_cast<std::size_t>(g)] = CountRead(channel);
    SectionDbRecord beyond;  // rows past a shape's table are read into this and dropped
    for (int g = 1; g <= SectionShapeCount; ++g) {
      const int count = SectionDatabaseCounts[static_cast<std::size_t>(g)];
      if (count > DatabaseRowLimit) SectionDatabaseComplete = false;
      auto& shape = SectionDatabase[static_cast<std::size_t>(g)];
      for (int i = 1; i <= count; ++i) {
        SectionRowRead(channel, i <= DatabaseRowLimit ? shape[static_cast<std::size_t>(i)] : beyond);
      }
    }
  });
}

bool SectionDbWrite() { return WriteCatalogue(SectionDbFileName, SectionDbText()); }

std::string SectionDbText() {
  using model::FormatRight;
  std::string out;
  for (int g = 1; g <= SectionShapeCount; ++g) {
    out += FormatRight(std::clamp<int>(SectionDatabaseCounts[static_cast<std::size_t>(g)], 0, DatabaseRowLimit),
                       "####0");
  }
  out += "\r\n";
  for (int g = 1; g <= SectionShapeCount; ++g) {
    const int rows = std::clamp<int>(SectionDatabaseCounts[static_cast<std::size_t>(g)], 0, DatabaseRowLimit);
    for (int i = 1; i <= rows; ++i) {
      const SectionDbRecord& r = SectionDatabase[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)];
      for (double d : {r.Dim1, r.Dim2, r.Dim3, r.Dim4, r.Dim5, r.Dim6}) out += FormatRight(d, "###0.0") + ",";
      out += FormatRight(static_cast<int>(r.ShapeType), "#0") + ",";
      out += FormatRight(r.Area, "#######0.00") + ",";
      out += FormatRight(r.Ix, "#######0.00") + ",";
      out += FormatRight(r.Iy, "#######0.00") + ",";
      out += FormatRight(r.Iz, "#######0.00") + ",";
      out += FormatRight(r.Zy, "#######0.00") + ",";
      out += FormatRight(r.Zz, "#######0.00") + ", ";
      out += Quoted(r.Symbol) + ", ";
      out += Quoted(r.Comment) + "\r\n";
    }
  }
  return out;
}

}  // namespace zelk::catalog
