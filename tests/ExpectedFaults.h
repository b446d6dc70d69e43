#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Application.h"

namespace testing_support {

// The faults a test causes on purpose (a refused save, a failing service);
// any other fault the application reported fails the test when its world
// ends, as it fails a scripted run.
class ExpectedFaults {
public:
    void Expect(std::string part) { parts_.push_back(std::move(part)); }

    void Check(const engine::Application& app) const {
        for (const std::string& fault : app.Faults()) {
            bool expected = false;
            for (const std::string& part : parts_) expected = expected || fault.find(part) != std::string::npos;
            if (!expected) ADD_FAILURE() << "unexpected fault: " << fault;
        }
    }

private:
    std::vector<std::string> parts_;
};

}  // namespace testing_support
