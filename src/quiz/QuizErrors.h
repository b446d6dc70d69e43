#pragma once
#include <stdexcept>
#include <string>

namespace zanbel {

// A required argument was missing. ParamName() names the argument.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// An argument lay outside the range of valid values. ParamName() names the argument.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeError(std::string paramName)
        : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName +
                            "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// A text did not have the form its reader needs; what() says which text and why.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zanbel
