#pragma once
// Renumbering of the frame members: by the class of their section (1 to 6),
// and within a class by the midpoint, ascending Z, then Y, then X (within
// RenumberTolerance counting as equal); members of any other class follow
// unsorted. Every frame member then carries the number of its row, and every
// stored member number is rewritten. Trusses and walls keep their numbers.
#include <string_view>

namespace zelk::model {

// Caption of the text board that lists the references to missing members.
inline constexpr std::string_view MissingMemberBoardCaption = "未定義番号表示";
// First line of that list.
inline constexpr std::string_view MissingMemberBoardHeading =
    "  存在しない部材番号を参照するデータの部材番号を 0 にしました。";

// Sorts and renumbers the frame members and rewrites the member numbers of
// distributed springs, stress points (both tables), fixed-end loads and member
// loads (also the expanded ones); a reference's sign is kept. A reference to
// a number no member carries becomes 0, and all such references are listed
// once on the text board. Rebuilds pin flags, section rows and the member
// slots of shape-91 sections, sets MaxMemberNumber to FrameMemberCount and
// runs ModelChanged.
void MemberRenumber();

}  // namespace zelk::model
