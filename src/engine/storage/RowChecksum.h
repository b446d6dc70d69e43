#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// The checksum the SQLite store keeps beside each row, so that a value
// changed on disk behind SQLite's back (a flipped bit, a stray write) is
// noticed on the next open instead of being read as progress.
//
// It covers each column exactly as SQLite stores it: the storage class and
// the bytes of the key, the type and the value. Every step of the mix is a
// bijection of the running state, so any change confined to one 8-byte word,
// a single flipped byte included, always changes the result.
class RowChecksum {
public:
    // SQLite's storage classes, as the fundamental type codes it uses.
    enum class Class : std::uint8_t { Integer = 1, Float = 2, Text = 3, Blob = 4, Null = 5 };

    void AddInteger(std::int64_t value);
    void AddFloat(double value);
    void AddText(std::string_view bytes) { AddBytes(Class::Text, bytes); }
    void AddBlob(std::string_view bytes) { AddBytes(Class::Blob, bytes); }
    void AddNull();

    // The value to store, as SQLite's signed 64-bit integer.
    std::int64_t Result() const;

private:
    void AddBytes(Class type, std::string_view bytes);
    void Word(std::uint64_t word);

    std::uint64_t state_ = 0x5a616e62656c3031ull;
};

}  // namespace engine
