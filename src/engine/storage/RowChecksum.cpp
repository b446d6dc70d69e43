#include "engine/storage/RowChecksum.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint64_t K1 = 0x9e3779b97f4a7c15ull;  // odd, so multiplying by it is reversible
constexpr std::uint64_t K2 = 0xc2b2ae3d27d4eb4full;

std::uint64_t Tag(RowChecksum::Class type, std::uint64_t size) {
    return (static_cast<std::uint64_t>(type) << 56) ^ size;
}

}  // namespace

void RowChecksum::Word(std::uint64_t word) {
    // For a fixed word each step is a bijection of the state, and for a fixed
    // state a bijection of the word.
    state_ = std::rotl(state_ ^ (word * K1), 31) * K2;
}

void RowChecksum::AddInteger(std::int64_t value) {
    Word(Tag(Class::Integer, 8));
    Word(static_cast<std::uint64_t>(value));
}

void RowChecksum::AddFloat(double value) {
    Word(Tag(Class::Float, 8));
    Word(std::bit_cast<std::uint64_t>(value));
}

void RowChecksum::AddNull() { Word(Tag(Class::Null, 0)); }

void RowChecksum::AddBytes(Class type, std::string_view bytes) {
    Word(Tag(type, bytes.size()));
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        Word(w);
    }
    if (i < bytes.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes.data() + i, bytes.size() - i);
        Word(w);
    }
}

std::int64_t RowChecksum::Result() const {
    // A final avalanche (itself a bijection) so that nearby rows differ in every bit.
    std::uint64_t h = state_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return static_cast<std::int64_t>(h);
}

}  // namespace engine
