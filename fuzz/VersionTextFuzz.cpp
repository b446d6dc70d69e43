// The version texts of the update check (the build's own and the one the
// remote settings answer): a text that reads as a version reads back the same
// when written out again, and the comparison is a strict order — never both
// ways newer, never newer than itself — that answers "no config data" exactly
// when one side is not a version.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "home/UpdateChecker.h"

namespace {

using zanbel::UpdateChecker;
using State = UpdateChecker::RemoteConfigState;

void CheckOne(std::string_view text) {
    const auto parts = UpdateChecker::ParseVersion(text);
    FUZZ_CHECK(UpdateChecker::Compare(text, text) == (parts ? State::noNewVerion : State::noConfigData));
    if (!parts) return;
    FUZZ_CHECK(parts->size() >= 2 && parts->size() <= 4);
    std::string again;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        FUZZ_CHECK((*parts)[i] >= 0);
        if (i) again += '.';
        again += std::to_string((*parts)[i]);
    }
    const auto reread = UpdateChecker::ParseVersion(again);
    FUZZ_CHECK(reread && *reread == *parts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string_view client = input.substr(0, cut);
    const std::string_view server = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);
    CheckOne(client);
    CheckOne(server);
    const State forward = UpdateChecker::Compare(client, server);
    const State backward = UpdateChecker::Compare(server, client);
    const bool both = UpdateChecker::ParseVersion(client) && UpdateChecker::ParseVersion(server);
    FUZZ_CHECK((forward == State::noConfigData) == !both);
    FUZZ_CHECK((backward == State::noConfigData) == !both);
    if (forward == State::hasNewVersion) FUZZ_CHECK(backward == State::noNewVerion);
    if (backward == State::hasNewVersion) FUZZ_CHECK(forward == State::noNewVerion);
    FUZZ_CHECK(UpdateChecker::isNeedUpdateApp(client, server) == (forward == State::hasNewVersion));
    return 0;
}
