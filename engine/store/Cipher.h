#pragma once

// Helpers for enciphered settings entries, built on libcrypto.
//
// Cipher text format (printable, safe to keep in a string setting):
//     base64( salt[16] | AES-256-CBC(PKCS#7 padded clear text) | tag[32] )
// Key (32 bytes), IV (16 bytes) and tag key (32 bytes) come from PBKDF2-HMAC-SHA256(password,
// salt); the tag is HMAC-SHA256 over salt and cipher bytes, checked before deciphering, so a
// wrong password or an altered text always reads as nullopt.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Cipher {

inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kTagSize = 32;

// Settings are deciphered on every read, so the key stretch stays cheap.
inline constexpr int kPbkdf2Iterations = 1000;

// Enciphers under a fresh random salt, so equal inputs give different outputs.
// Returns an empty string (and logs an error) only if libcrypto itself fails.
std::string Encrypt(std::string_view clearText, std::string_view password);

// nullopt for anything that is not a cipher text made with this password.
std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view password);

// SHA-256 digest, 32 bytes.
std::vector<std::uint8_t> Hash(std::span<const std::uint8_t> data);
// SHA-256 of the bytes of text, as 64 lowercase hex digits.
std::string HashHex(std::string_view text);

// Standard base64 alphabet with '=' padding.
std::string ToBase64(std::span<const std::uint8_t> bytes);
// Strict: rejects whitespace, foreign characters, missing or misplaced padding and
// non-zero trailing bits.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);

}  // namespace engine::Cipher
