#pragma once
#include <string>
#include <string_view>

namespace zanbel {

// Where a seen-quiz record keeps its texts.
class ISeenQuizzesStorage {
public:
    virtual ~ISeenQuizzesStorage() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // The empty text when the key is missing.
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace zanbel
