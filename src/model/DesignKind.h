#pragma once
// The member kinds of the section design, apart from the design records so
// that whatever passes a kind around need not know the records.
#include <cstdint>

namespace zelk::design {

// The member kinds a design section is written for (its MemberKind). The
// data file and the tables carry a kind as its number; the record holds the
// kind itself, and DesignKindOf / DesignKindNumber are the only ways between
// the two. A number the field's rule takes that names no kind (a 7 in a file)
// is kept as it stands, written back as read and designed as no kind.
enum class DesignKindCode : int32_t {
  KindNone = 0,
  KindRcBeam = 1,
  KindRcColumn = 2,
  KindSteelBeam = 3,
  KindSteelColumn = 4,
  KindSrcBeam = 5,
  KindSrcColumn = 6,
  KindEncasedTube = 61,        // a steel tube column encased in RC
  KindFilledEncasedTube = 62,  // a tube filled with concrete and encased in RC
  KindFilledTube = 63,         // a tube filled with concrete
};
using enum DesignKindCode;
constexpr DesignKindCode DesignKindOf(int32_t number) { return static_cast<DesignKindCode>(number); }
constexpr int32_t DesignKindNumber(DesignKindCode kind) { return static_cast<int32_t>(kind); }
// The beams designed with bars: the RC and SRC beams.
constexpr bool IsConcreteBeamKind(DesignKindCode kind) { return kind == KindRcBeam || kind == KindSrcBeam; }
// The kinds designed with bars by the RC and SRC calculation.
constexpr bool IsRcSrcKind(DesignKindCode kind) {
  return kind == KindRcBeam || kind == KindRcColumn || kind == KindSrcBeam || kind == KindSrcColumn;
}
// The steel beam and column.
constexpr bool IsSteelKind(DesignKindCode kind) { return kind == KindSteelBeam || kind == KindSteelColumn; }
// The kinds whose section holds a steel shape: the steel and the SRC kinds.
constexpr bool IsSteelShapeKind(DesignKindCode kind) {
  return IsSteelKind(kind) || kind == KindSrcBeam || kind == KindSrcColumn;
}
// The steel-tube columns.
constexpr bool IsTubeKind(DesignKindCode kind) {
  return kind == KindEncasedTube || kind == KindFilledEncasedTube || kind == KindFilledTube;
}
// The tube columns with an RC casing, and those filled with concrete.
constexpr bool IsEncasedTubeKind(DesignKindCode kind) { return kind == KindEncasedTube || kind == KindFilledEncasedTube; }
constexpr bool IsFilledTubeKind(DesignKindCode kind) { return kind == KindFilledEncasedTube || kind == KindFilledTube; }
// The kinds checked as steel members (trusses too): the steel kinds and the
// tube columns.
constexpr bool IsSteelCheckedKind(DesignKindCode kind) { return IsSteelKind(kind) || IsTubeKind(kind); }
// The columns with concrete: the RC and SRC columns and the tube columns.
constexpr bool IsConcreteColumnKind(DesignKindCode kind) {
  return kind == KindRcColumn || kind == KindSrcColumn || IsTubeKind(kind);
}

}  // namespace zelk::design
