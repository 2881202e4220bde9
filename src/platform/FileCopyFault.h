#pragma once
// The copy of Files.h that says why it failed: `error` gets the file and the
// cause (what the user is told), the rest is FileCopy's. Kept apart from
// Files.h, which every layer reads, and declared without it: Files.cpp
// defines it.
#include <string>

namespace zelk::platform {

enum class Durability;

bool FileCopy(const std::string& source, const std::string& target, Durability durability, std::string* error);

}  // namespace zelk::platform
