#pragma once
// The one error type for what the old code raised at run time (conversion
// faults, overflow, file faults). Caught at a procedure's one error exit.
#include <stdexcept>
#include <string>

namespace zelk::platform {

// Error numbers follow the old run-time numbering where callers test them.
enum ErrorNumber : int {
  ErrTypeMismatch = 13,   // a text that is not a number where one is required
  ErrOverflow = 6,        // a value outside its field's range
  ErrBadFileNameOrNumber = 52,
  ErrFileNotFound = 53,
  ErrFileAlreadyOpen = 55,
  ErrTooManyFiles = 67,    // no free channel number left
  ErrInputPastEnd = 62,   // a field read past the end of a file
  ErrPathNotFound = 76,
  ErrPermissionDenied = 70,
  ErrPathFileAccess = 75,  // a folder or another entry that is not a file
  ErrDeviceIo = 57,
  ErrInvalidCharacter = 1001,  // bytes that are not CP932
};

class PlatformError : public std::runtime_error {
 public:
  PlatformError(int number, const std::string& message)
      : std::runtime_error(message), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

}  // namespace zelk::platform
