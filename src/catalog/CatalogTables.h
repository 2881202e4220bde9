#pragma once
// The user's catalogues of materials and steel sections: their records, the
// program-wide tables that hold them while the program runs, and the four
// steps that move them between the tables and their files in the program
// folder. Catalogue values use one unit set whatever the model's units:
// dimensions mm, areas cm2, second moments cm4, moduli cm3, elastic moduli
// kg/cm2, unit weights t/m3.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::catalog {

inline constexpr const char* MaterialDbFileName = "ZLK_MATERIAL.DBL";
inline constexpr const char* SectionDbFileName = "ZLK_SECTION.DBL";

// Rows a table holds: 500 materials, 500 sections in each of the 11 shapes.
inline constexpr int DatabaseRowLimit = 500;
inline constexpr int SectionShapeCount = 11;

// Widths of the text fields, in characters.
inline constexpr int MaterialNameWidth = 20;
inline constexpr int MaterialCommentWidth = 40;
inline constexpr int SectionSymbolWidth = 5;
inline constexpr int SectionCommentWidth = 20;

struct MaterialDbRecord {
  std::string MaterialName;          // 20 characters, blank-padded
  double YoungModulus = 0;           // kg/cm2
  double ShearModulus = 0;           // kg/cm2
  double PoissonRatio = 0;
  double ExpansionCoefficient = 0;
  double SpecificWeight = 0;         // t/m3
  std::string Comment;               // 40 characters, blank-padded
  int16_t Tick = 0;                  // 1 when ticked for copying into the model
};

struct SectionDbRecord {
  double Dim1 = 0;                   // mm; meaning per shape
  double Dim2 = 0;
  double Dim3 = 0;
  double Dim4 = 0;
  double Dim5 = 0;
  double Dim6 = 0;
  int16_t ShapeType = 0;             // model::SectionShape: the model's section table's codes
  double Area = 0;                   // cm2
  double Ix = 0;                     // cm4, section constant about the member axis
  double Iy = 0;                     // cm4
  double Iz = 0;                     // cm4
  double Zy = 0;                     // cm3
  double Zz = 0;                     // cm3
  std::string Symbol;                // 5 characters, blank-padded
  std::string Comment;               // 20 characters, blank-padded
  int16_t Tick = 0;
};

// Rows 1..MaterialDatabaseCount hold the materials; row 0 holds nothing.
inline std::vector<MaterialDbRecord> MaterialDatabase =
    std::vector<MaterialDbRecord>(DatabaseRowLimit + 1);
// The count as the file announced it; it may exceed DatabaseRowLimit, in which
// case only the first DatabaseRowLimit rows were read.
inline int16_t MaterialDatabaseCount = 0;

// Shapes 1..11, rows 1..SectionDatabaseCounts[shape]; shape 0 and row 0 hold
// nothing.
inline std::vector<std::vector<SectionDbRecord>> SectionDatabase =
    std::vector<std::vector<SectionDbRecord>>(SectionShapeCount + 1,
                                              std::vector<SectionDbRecord>(DatabaseRowLimit + 1));
// Entries 1..11: sections per shape as announced; entries 12..20 hold nothing.
inline std::array<int16_t, 21> SectionDatabaseCounts{};

// Mode of the catalogue dialogs: 0 editing, 1 reference, 2 entries just copied.
inline int16_t DatabaseMode = 0;

// False after a read that could not take the whole file in (a count above the
// table, a field that does not parse, a file that ends early): the tables then
// do not hold the whole file, and writing them back would lose rows.
inline bool MaterialDatabaseComplete = true;
inline bool SectionDatabaseComplete = true;

// Reads ZLK_MATERIAL.DBL of the program folder into the material table. A file
// that does not open changes nothing and shows nothing. A file that does not
// parse or ends early is reported; the rows read so far stay.
void MaterialDbRead();
// Replaces ZLK_MATERIAL.DBL with rows 1..MaterialDatabaseCount, atomically: a
// failed write is reported, the old file stays and false is returned.
bool MaterialDbWrite();
// Reads ZLK_SECTION.DBL into the section table, as MaterialDbRead.
void SectionDbRead();
// Replaces ZLK_SECTION.DBL with the 11 shapes' rows, as MaterialDbWrite.
bool SectionDbWrite();

// The file texts the writers put on disk (UTF-8, CR LF line ends).
std::string MaterialDbText();
std::string SectionDbText();

}  // namespace zelk::catalog
