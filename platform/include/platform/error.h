// The automation error: what a failed automation call raises to its caller.
// It stands in for the automation run-time error with its number, source and description.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Automation {

// Error numbers of the language run-time that the stand-ins raise.
namespace ErrorNumber {
constexpr std::int32_t kInvalidProcedureCall = 5;
constexpr std::int32_t kOverflow = 6;
constexpr std::int32_t kSubscriptOutOfRange = 9;
constexpr std::int32_t kTypeMismatch = 13;
constexpr std::int32_t kFileNotFound = 53;
constexpr std::int32_t kPathNotFound = 76;
constexpr std::int32_t kInvalidFileFormat = 321;
constexpr std::int32_t kInvalidUseOfNull = 94;
constexpr std::int32_t kReadOnlyProperty = 383;
constexpr std::int32_t kObjectRequired = 424;
constexpr std::int32_t kCannotCreateObject = 429;
constexpr std::int32_t kMemberNotFound = 438;
constexpr std::int32_t kWrongArgumentCount = 450;
constexpr std::int32_t kEntryPointNotFound = 453;
constexpr std::int32_t kDuplicateKey = 457;
} // namespace ErrorNumber

// An automation error: a number, the source that raised it (a project name, or "" until
// the call that raised it fills in the project of the called object) and a description.
class Error : public std::runtime_error {
  public:
    Error(std::int32_t number, std::string source, std::string description);
    // An error of the language run-time, with its standard description.
    explicit Error(std::int32_t number);

    std::int32_t number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

  private:
    std::int32_t number_;
    std::string source_;
    std::string description_;
};

} // namespace Automation
