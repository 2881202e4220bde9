// Every number of the analysis data whose sign the analysis relies on (a
// modulus, a section property or dimension, a stiffness factor, a rigid-zone
// length, a spring constant) has one rule, and each way a value comes in asks
// it: the data table (typed, pasted or filled from a catalogue), the data
// file's reader, and the analysis itself for a model that reached memory by
// any other way. A negative stiffness would soften the frame and print
// plainly wrong displacements without a word; each way refuses it alike,
// naming the cell, the line or the record and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/ElementTables.h"
#include "model/InputFileRead.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "support/TestFolder.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace model;

// What a value may hold.
enum class Sign {
  NotNegative,  // 0 or more
  Poisson,      // above -1, at most 0.5
  Any,          // either sign
};

struct Value {
  const char* name;   // the field's name in a refusal
  int32_t kind;       // its data table
  int32_t row;        // the table row of the record
  int32_t column;     // its column
  const char* owner;  // how the analysis names the record ("" not analysed in this model)
  Sign sign;
  std::function<std::string&()> field;
};

std::vector<Value> EveryAnalysisValue() {
  // Material 1 is the material of section C1 (members 8 and 9), section G1
  // (row 2) the one of member 1, which has rigid zone 1, end spring 2 at its
  // I end about x and the distributed spring.
  const auto material = [](const char* name, int col, Sign sign, std::string MaterialRecord::*text) {
    return Value{name, 8, 1, col, "材料 1 の", sign, [text]() -> std::string& { return MaterialTable[1].*text; }};
  };
  const auto section = [](const char* name, int col, std::string SectionRecord::*text) {
    return Value{name, 9, 2, col, "断面 G1 の", Sign::NotNegative,
                 [text]() -> std::string& { return SectionTable[2].*text; }};
  };
  const auto zone = [](const char* name, int col, std::string RigidZoneRecord::*text) {
    return Value{name, 10, 1, col, "剛域タイプ 1 の", Sign::NotNegative,
                 [text]() -> std::string& { return RigidZoneTable[1].*text; }};
  };
  const auto spring = [](const char* name, int col, std::string DistributedSpringRecord::*text) {
    return Value{name, 15, 1, col, "部材 1 の分布バネの", Sign::NotNegative,
                 [text]() -> std::string& { return DistributedSpringTable[1].*text; }};
  };
  // Wall 1 is given by a section (method 1): P2 to P4 are its factors.
  const auto wall = [](const char* name, int col, int k) {
    return Value{name, 14, 1, col, "壁 1 の", Sign::NotNegative,
                 [k]() -> std::string& { return WallTable[1].WallPText[static_cast<std::size_t>(k)]; }};
  };
  using M = MaterialRecord;
  using S = SectionRecord;
  using Z = RigidZoneRecord;
  using D = DistributedSpringRecord;
  return {
      material("ヤング係数", 1, Sign::NotNegative, &M::YoungText),
      material("せん断弾性係数", 2, Sign::NotNegative, &M::ShearModulusText),
      material("温度膨張率", 3, Sign::Any, &M::ExpansionText),
      material("ポアソン比", 4, Sign::Poisson, &M::PoissonText),
      material("単位重量", 5, Sign::NotNegative, &M::UnitWeightText),
      section("Ｐ１", 5, &S::P1Text),
      section("Ｐ２", 6, &S::P2Text),
      section("Ｐ３", 7, &S::P3Text),
      section("Ｐ４", 8, &S::P4Text),
      section("Ｋｙ", 11, &S::KyText),
      section("Ｋｚ", 12, &S::KzText),
      section("Φy", 13, &S::PhiYText),
      section("Φz", 14, &S::PhiZText),
      section("Ｚy", 15, &S::ZyText),
      section("Ｚz", 16, &S::ZzText),
      section("作画用Ｐ１", 19, &S::DrawP1Text),
      section("作画用Ｐ２", 20, &S::DrawP2Text),
      section("作画用Ｐ３", 21, &S::DrawP3Text),
      section("作画用Ｐ４", 22, &S::DrawP4Text),
      Value{"増減用単位重量", 9, 2, 10, "断面 G1 の", Sign::Any,
            []() -> std::string& { return SectionTable[2].WeightAdjustText; }},
      zone("λyi", 1, &Z::LambdaYiText),
      zone("λyj", 2, &Z::LambdaYjText),
      zone("λzi", 3, &Z::LambdaZiText),
      zone("λzj", 4, &Z::LambdaZjText),
      Value{"Ｋθ", 11, 1, 2, "端部バネ 2 の", Sign::NotNegative,
            []() -> std::string& { return EndSpringTable[1].KthetaText; }},
      wall("Ｐ２", 8, 2),
      wall("Ｐ３", 9, 3),
      wall("Ｐ４", 10, 4),
      spring("ｋｘ", 2, &D::KxText),
      spring("ｋｙ", 3, &D::KyText2),
      spring("ｋｚ", 4, &D::KzText2),
      spring("ｋθ", 5, &D::KthetaText2),
  };
}

struct Typed {
  std::string text;
  bool taken;
};

std::vector<Typed> TypedFor(Sign sign) {
  switch (sign) {
    case Sign::NotNegative: return {{"-1000", false}, {"-0.001", false}, {"1e999", false}, {"0", true}, {"12.5", true}};
    case Sign::Poisson:
      return {{"-1", false}, {"-1.5", false}, {"0.6", false}, {"1e999", false}, {"-0.2", true}, {"0.5", true}};
    case Sign::Any: return {{"-1000", true}, {"1e999", false}, {"0", true}};
  }
  return {};
}

class AnalysisValueRulesTest : public FullModelTableTest {
 protected:
  static void Start() {
    writer_test::BuildFullModel();
    // Member 1 takes end spring 2 at its I end about x.
    FrameMemberTable[1].EndCode[1] = 2;
    // Section G1 given by its properties: each of P1 to P4 is a value of its
    // own, whatever the others (an H section's dimensions also bound one
    // another, which the rules across fields hold).
    SectionTable[2].Shape = 0;
    ModelModified = 0;
  }


  // Typed into its cell of the data table and stored.
  bool TableTakes(const Value& v, const std::string& text, std::string& message) {
    Start();
    bool taken = false;
    Play(v.kind, [&](FrmDataTable& d) {
      taken = OkTakes(d, [&] { d.msgTable.SetTextMatrix(v.row, v.column, text); }, message);
    }, false);
    return taken;
  }

  // Written into its field of a saved file and read back: true when the
  // read took the file.
  bool ReaderTakes(const Value& v, const std::string& text, std::string& message) {
    Start();
    const std::string marker = "7777.125";
    v.field() = marker;
    return ReadTakesInPlaceOf(marker, text, folder_.File("signs.dat"), [] { testsupport::StartNewModel(); }, message);
  }

  // Held in memory by a way other than these and analysed: the refusal of
  // the run, "" when it does not name the field.
  static std::string AnalysisRefusal(const Value& v, const std::string& text) {
    Start();
    v.field() = text;
    engine::AnalysisModel m;
    std::vector<std::string> errors;
    engine::AnalysisModelBuild(m, errors);
    for (const std::string& e : errors)
      if (e.find(v.owner + std::string(v.name) + "の") == 0) return e;
    return {};
  }

  testsupport::TestFolder folder_{"analysis-value-rules"};
  ProgramFolderInTest programFolder_{folder_};
};

// Each value × a negative, a number beyond any, the least values its range
// takes or refuses × the table, the reader and the analysis.
TEST_F(AnalysisValueRulesTest, ANegativeStiffnessIsRefusedAlikeByTheTableTheReaderAndTheAnalysis) {
  for (const Value& v : EveryAnalysisValue()) {
    for (const Typed& t : TypedFor(v.sign)) {
      SCOPED_TRACE(std::string(v.name) + " 「" + t.text + "」");
      std::string message;
      {
        SCOPED_TRACE("table");
        EXPECT_EQ(TableTakes(v, t.text, message), t.taken) << message;
        if (t.taken) {
          EXPECT_EQ(vb::Trim(v.field()), t.text);
        } else {
          // The section table's fixed left column labels the rows and is not counted.
          const int32_t shown = v.kind == 9 || v.kind == 12 ? v.column : v.column + 1;
          EXPECT_EQ(message.find("表の " + std::to_string(v.row) + " 行目 " + std::to_string(shown) + " 列目の「" +
                                 t.text + "」は"),
                    0u)
              << message;
        }
      }
      {
        SCOPED_TRACE("reader");
        EXPECT_EQ(ReaderTakes(v, t.text, message), t.taken) << message;
        if (t.taken) {
          EXPECT_EQ(vb::Trim(v.field()), t.text);
        } else {
          EXPECT_NE(message.find("行目"), std::string::npos) << message;
          // A refused read leaves no model.
          EXPECT_EQ(ModelHeader.NodeCount, 0);
          if (t.text != "1e999") {
            EXPECT_NE(message.find(std::string(v.name) + "の「" + t.text + "」は範囲外です。"), std::string::npos)
                << message;
          }
        }
      }
      if (t.text != "1e999" && *v.owner) {
        SCOPED_TRACE("analysis");
        const std::string refusal = AnalysisRefusal(v, t.text);
        if (t.taken) {
          EXPECT_EQ(refusal, "");
        } else {
          EXPECT_EQ(refusal.find(v.owner + std::string(v.name) + "の「" + t.text + "」は範囲外です。" + v.name + "には"),
                    0u)
              << refusal;
        }
      }
    }
  }
}

TEST_F(AnalysisValueRulesTest, TheRefusalSaysTheRangeTheFieldTakes) {
  std::string message;
  const std::vector<Value> values = EveryAnalysisValue();
  EXPECT_FALSE(TableTakes(values[0], "-1000", message));
  EXPECT_EQ(message, "表の 1 行目 2 列目の「-1000」はこの欄では使えません。この欄の数値は0以上です。");
  EXPECT_FALSE(ReaderTakes(values[7], "-1000", message));
  EXPECT_NE(message.find("Ｐ３の「-1000」は範囲外です。Ｐ３には０以上の数値を入力して下さい。"), std::string::npos)
      << message;
  EXPECT_EQ(AnalysisRefusal(values[3], "-1"),
            "材料 1 のポアソン比の「-1」は範囲外です。ポアソン比には－１より大きい０．５以下の数値を入力して下さい。");
}

}  // namespace
}  // namespace zelk::tables
