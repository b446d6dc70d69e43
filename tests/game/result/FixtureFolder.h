#pragma once
// A folder of small text files made by one test, used as the resource root
// of its application: the test states its own title and rank files instead of
// depending on the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zanbel::testing {

class FixtureFolder {
public:
    // An empty folder named after the running test, below the build folder.
    FixtureFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::path(ZANBEL_BINARY_DIR) / "test-fixtures" / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }

    const std::filesystem::path& Root() const { return root_; }

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

}  // namespace zanbel::testing
