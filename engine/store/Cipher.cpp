/*
 * Seals text under a password as Base64 and opens it again, with SHA-256 and Base64 helpers
 * alongside. Encrypt draws a random salt, stretches password and salt into keys, appends the
 * AES-256-CBC output to the salt, signs both and encodes the result, so the layout under the
 * Base64 is salt, cipher blocks, tag. Decrypt derives the same keys from the salt at the front and
 * checks the tag before it deciphers anything. Encrypt and Hash log a failure and return an empty
 * result, while Decrypt returns nothing and logs nothing. No state is kept between calls.
 */
#include "engine/store/Cipher.h"

#include "engine/core/Log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

namespace engine::Cipher {
namespace {

// The key, IV and block sizes are those of AES-256-CBC. They also set where DeriveKey's output is
// cut, so changing one makes existing texts unreadable.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kIvSize = 16;
constexpr std::size_t kMacKeySize = 32;
constexpr std::size_t kBlockSize = 16;
// EVP takes int lengths; feed it in slices well below INT_MAX.
constexpr std::size_t kChunk = std::size_t{1} << 30;

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// Key, IV and tag key, wiped when it goes out of scope.
struct KeyMaterial {
    // One derivation fills all 80 bytes: 0 to 31 are the cipher key, 32 to 47 the IV, 48 to 79 the
    // tag key. This order is part of the format.
    std::array<unsigned char, kKeySize + kIvSize + kMacKeySize> bytes{};
    ~KeyMaterial() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    const unsigned char* Key() const { return bytes.data(); }
    const unsigned char* Iv() const { return bytes.data() + kKeySize; }
    const unsigned char* MacKey() const { return bytes.data() + kKeySize + kIvSize; }
};

// HMAC-SHA256 over salt and cipher bytes.
bool Tag(const KeyMaterial& km, const unsigned char* data, std::size_t size,
         std::array<unsigned char, kTagSize>& out) {
    // HMAC reports how much it wrote; a digest that doesn't fill the tag exactly counts as
    // failure.
    unsigned int len = 0;
    return HMAC(EVP_sha256(), km.MacKey(), static_cast<int>(kMacKeySize), data, size, out.data(),
                &len) != nullptr &&
           len == kTagSize;
}

bool DeriveKey(std::string_view password, const unsigned char* salt, KeyMaterial& out) {
    // The length is cast to int below, and a larger one would not survive the cast.
    if (password.size() > INT_MAX) return false;
    // An empty string_view may carry a null pointer; libcrypto wants a real one.
    const char* pass = password.empty() ? "" : password.data();
    // The same password, salt and iteration count give the same bytes, which is why neither the IV
    // nor any key is stored in the text. Changing the count locks out texts made with the old one.
    return PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), salt,
                             static_cast<int>(kSaltSize), kPbkdf2Iterations, EVP_sha256(),
                             static_cast<int>(out.bytes.size()), out.bytes.data()) == 1;
}

// Runs the whole input through an initialised context; false on any libcrypto failure.
bool RunCipher(EVP_CIPHER_CTX* ctx, const unsigned char* in, std::size_t inSize, std::string& out) {
    // Output is appended, so what the caller already put in the string, such as Encrypt's salt,
    // stays in front.
    std::size_t written = out.size();
    // Padding can add up to one block: 20 bytes in get room for 36, encrypt to 32, and the last
    // resize trims the rest. No resize happens in between, so dst stays valid.
    out.resize(written + inSize + kBlockSize);
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t done = 0; done < inSize;) {
        const int n = static_cast<int>(std::min(kChunk, inSize - done));
        int produced = 0;
        if (EVP_CipherUpdate(ctx, dst + written, &produced, in + done, n) != 1) return false;
        written += static_cast<std::size_t>(produced);
        done += static_cast<std::size_t>(n);
    }
    int produced = 0;
    // When encrypting this writes the padded last block; when decrypting it checks and strips the
    // padding. On failure the string keeps its oversized, partly written content, which the caller
    // must discard.
    if (EVP_CipherFinal_ex(ctx, dst + written, &produced) != 1) return false;
    out.resize(written + static_cast<std::size_t>(produced));
    return true;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Encrypt(std::string_view clearText, std::string_view password) {
    std::array<unsigned char, kSaltSize> salt{};
    KeyMaterial km;
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    // The order matters: the salt must be filled before the keys are derived from it, and the keys
    // before the context takes them. A fresh salt makes equal texts encrypt differently each time.
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1 ||
        !DeriveKey(password, salt.data(), km) || !ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, km.Key(), km.Iv()) != 1) {
        Debug::LogError("Cipher: could not set up encryption");
        return {};
    }
    std::string raw(reinterpret_cast<const char*>(salt.data()), salt.size());
    if (!RunCipher(ctx.get(), reinterpret_cast<const unsigned char*>(clearText.data()),
                   clearText.size(), raw)) {
        Debug::LogError("Cipher: encryption failed");
        return {};
    }
    std::array<unsigned char, kTagSize> tag{};
    // Signed while raw holds just salt and cipher bytes; the tag is appended afterwards, matching
    // the range Decrypt verifies.
    if (!Tag(km, reinterpret_cast<const unsigned char*>(raw.data()), raw.size(), tag)) {
        Debug::LogError("Cipher: could not sign the cipher text");
        return {};
    }
    raw.append(reinterpret_cast<const char*>(tag.data()), tag.size());
    return ToBase64({reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()});
}

std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view password) {
    const auto raw = FromBase64(cipherText);
    // Salt, at least one whole block (padding always adds one or less), then the tag.
    if (!raw || raw->size() < kSaltSize + kBlockSize + kTagSize ||
        (raw->size() - kSaltSize - kTagSize) % kBlockSize != 0) {
        return std::nullopt;
    }
    // Covers salt and cipher bytes, everything the tag signs.
    const std::size_t body = raw->size() - kTagSize;
    KeyMaterial km;
    std::array<unsigned char, kTagSize> expected{};
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so timing doesn't reveal how
    // much of a tag matched.
    if (!DeriveKey(password, raw->data(), km) || !Tag(km, raw->data(), body, expected) ||
        CRYPTO_memcmp(expected.data(), raw->data() + body, kTagSize) != 0) {
        return std::nullopt;  // wrong password or altered text
    }
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, km.Key(), km.Iv()) != 1) {
        return std::nullopt;
    }
    std::string clear;
    if (!RunCipher(ctx.get(), raw->data() + kSaltSize, body - kSaltSize, clear)) {
        // Wipes any clear text produced before the failure.
        OPENSSL_cleanse(clear.data(), clear.size());
        return std::nullopt;
    }
    return clear;
}

std::vector<std::uint8_t> Hash(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> digest(32);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        Debug::LogError("Cipher: SHA-256 failed");
        return {};
    }
    digest.resize(size);
    return digest;
}

std::string HashHex(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // If hashing fails the digest is empty, and so is the returned string.
    const auto digest = Hash({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (std::uint8_t b : digest) {
        hex.push_back(kHex[b >> 4]);
        hex.push_back(kHex[b & 0xF]);
    }
    return hex;
}

std::string ToBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes become 24 bits, read as four 6-bit indexes: "Man" is 0x4D616E, giving 19,
        // 22, 5, 46, or "TWFu".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes left are filled with zero bits: "M" is 0x4D0000, giving 19 and 16, or
        // "TQ==".
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    // Empty text passes and decodes to an empty vector, not to a failure.
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t pad = last ? padding : 0;
        std::uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            if (j >= 4 - pad) {
                // Padding counts as six zero bits, keeping the real bytes at the top of the 24.
                // "TQ==" gives 0x4D0000 and is accepted, "TR==" gives 0x4D1000 and is refused
                // below.
                v <<= 6;
                continue;
            }
            const int d = Base64Value(text[i + j]);
            if (d < 0) return std::nullopt;  // includes '=' anywhere but the tail
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Bits below the last encoded byte must be zero, so each byte string has one spelling.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0)) return std::nullopt;
        // Each padding character drops one byte from the low end.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace engine::Cipher
