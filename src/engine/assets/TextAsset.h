#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A tab-separated text asset: lines end at LF, CR or CR LF; every line splits
// on TAB into fields, empty fields included ("a\t\tb" is three fields).
class TextAsset {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }

    // The lines of the text. A final line ending does not start another line.
    std::vector<std::string_view> Lines() const;

    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string> SplitTabs(std::string_view line);

private:
    std::string name_;
    std::string text_;
};

}  // namespace engine
