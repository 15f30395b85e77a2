/*
 * Checks password encryption of text together with the SHA-256 hash and the Base64 coding that go
 * with it. An encrypted text is Base64 over salt, cipher blocks and tag; a sample made by another
 * tool pins that layout, and round trips cover lengths around the 16-byte block. The refusal cases
 * mostly decode that sample, change its raw bytes and encode it again, so that Decrypt meets
 * well-formed Base64 with wrong content. Others spoil the text itself, and the Base64 tables at
 * the end test that strictness on its own.
 */
#include "engine/store/Cipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Made outside the engine with the openssl command-line tool: PBKDF2-HMAC-SHA256 (1000 rounds,
// salt 00..0f, password "zentrix-test", 80 bytes) for key, IV and tag key, then AES-256-CBC of
// "level=7;coins=1250", then HMAC-SHA256 of salt and cipher bytes.
// Pins the stored format: settings written by an earlier build must still decipher.
constexpr const char* kKnownCipherText =
    "AAECAwQFBgcICQoLDA0ODzapaZZ2xu3tMatWCQgszzOT1M4Hx7KHobS1hWO16YQ0OqZNRVXbQ4TJzUk6ZnnCfVo3kuDAA0"
    "YSKbUxEzBaaJs=";
constexpr const char* kKnownPassword = "zentrix-test";
constexpr const char* kKnownClearText = "level=7;coins=1250";

// Copies by length, so nul bytes and bytes above 0x7f are kept.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Applies an edit to the raw bytes and returns valid Base64 again, so a refusal comes from the
// content and not from the spelling. The input must itself be valid Base64. `edit` is a plain
// function pointer, so a lambda passed here cannot capture anything.
std::string WithRawBytes(std::string_view cipherText, void (*edit)(std::vector<std::uint8_t>&)) {
    auto raw = Cipher::FromBase64(cipherText);
    EXPECT_TRUE(raw.has_value());
    edit(*raw);
    return Cipher::ToBase64(*raw);
}

TEST(CipherTest, DecryptsTextMadeByAnIndependentTool) {
    // Decrypt returns an optional; an empty one never equals the text, so a refusal fails this
    // check too.
    EXPECT_EQ(Cipher::Decrypt(kKnownCipherText, kKnownPassword), kKnownClearText);
}

TEST(CipherTest, RoundTripsAcrossLengthsAndContent) {
    struct Case {
        const char* name;
        std::string clear;
        std::string password;
    };
    // The lengths 15, 16 and 17 sit on both sides of a block border. The unicode literal is split
    // because "\xb8" would otherwise take the following "de" as more hex digits, and the binary
    // text gives its length because a literal alone would end at the nul.
    const std::vector<Case> cases = {
        {"empty text", "", "pw"},
        {"one byte", "x", "pw"},
        {"one short of a block", std::string(15, 'a'), "pw"},
        {"exactly one block", std::string(16, 'b'), "pw"},
        {"one past a block", std::string(17, 'c'), "pw"},
        {"unicode",
         "\xc3\xbcnic\xc3\xb8"
         "de \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xae",
         "pw"},
        {"embedded nul and binary", std::string("a\0b\xff\x80", 5), "pw"},
        {"long text", std::string(200000, 'z') + "end", "pw"},
        {"empty password", "secret", ""},
        {"unicode password", "secret", "p\xc3\xa4ss\xe2\x82\xac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cipherText = Cipher::Encrypt(c.clear, c.password);
        // salt + whole blocks (padding always adds at least one byte) + tag
        const std::size_t rawSize =
            Cipher::kSaltSize + (c.clear.size() / 16 + 1) * 16 + Cipher::kTagSize;
        // Base64 writes 4 characters for every 3 bytes begun: 80 raw bytes give (80 + 2) / 3 = 27
        // groups, or 108 characters. A clear text of 15 bytes takes one cipher block, one of 16
        // already takes two.
        EXPECT_EQ(cipherText.size(), (rawSize + 2) / 3 * 4);
        EXPECT_EQ(Cipher::Decrypt(cipherText, c.password), c.clear);
    }
}

TEST(CipherTest, EqualInputsEncryptDifferentlyUnderFreshSalt) {
    const std::string a = Cipher::Encrypt("same text", "pw");
    const std::string b = Cipher::Encrypt("same text", "pw");
    EXPECT_NE(a, b);
    const auto rawA = Cipher::FromBase64(a);
    const auto rawB = Cipher::FromBase64(b);
    // Both must have decoded before the salts are read from them.
    ASSERT_TRUE(rawA && rawB);
    // The salt is the leading part of the raw bytes. Comparing it alone shows that the salt itself
    // is new each time, not just the text that depends on it.
    EXPECT_NE(std::vector(rawA->begin(), rawA->begin() + Cipher::kSaltSize),
              std::vector(rawB->begin(), rawB->begin() + Cipher::kSaltSize));
    EXPECT_EQ(Cipher::Decrypt(a, "pw"), "same text");
    EXPECT_EQ(Cipher::Decrypt(b, "pw"), "same text");
}

// Every alteration and every other password is caught by the tag.
TEST(CipherTest, RejectsAnythingButTheRightPasswordOnIntactText) {
    struct Case {
        const char* name;
        std::string cipherText;
        std::string password;
    };
    const std::string known = kKnownCipherText;
    // In CBC a flipped bit in one cipher block flips the same bit in the next clear block. The
    // sample's 18 bytes fill two blocks with 14 bytes of padding, so changing the last byte of the
    // first cipher block turns the final padding byte from 14 into 15. The tag covers salt and
    // cipher bytes and so catches that as well.
    const std::vector<Case> cases = {
        {"wrong password", known, "zentrix-tesT"},
        {"empty password", known, ""},
        {"password with trailing space", known, "zentrix-test "},
        {"salt byte changed",
         WithRawBytes(known, [](std::vector<std::uint8_t>& r) { r[0] ^= 0x01; }), kKnownPassword},
        {"padding byte changed via the previous block",
         WithRawBytes(known, [](std::vector<std::uint8_t>& r) { r[Cipher::kSaltSize + 15] ^= 1; }),
         kKnownPassword},
        {"last cipher byte changed",
         WithRawBytes(
             known,
             [](std::vector<std::uint8_t>& r) { r[r.size() - Cipher::kTagSize - 1] ^= 0x80; }),
         kKnownPassword},
        {"one byte dropped",
         WithRawBytes(known, [](std::vector<std::uint8_t>& r) { r.pop_back(); }), kKnownPassword},
        {"salt only",
         WithRawBytes(known, [](std::vector<std::uint8_t>& r) { r.resize(Cipher::kSaltSize); }),
         kKnownPassword},
        {"shorter than the salt",
         WithRawBytes(known, [](std::vector<std::uint8_t>& r) { r.resize(5); }), kKnownPassword},
        {"empty input", "", kKnownPassword},
        {"base64 cut short", known.substr(0, known.size() - 1), kKnownPassword},
        {"not base64", "this is not base64 at all!", kKnownPassword},
        {"line break inside", known.substr(0, 32) + "\n" + known.substr(32), kKnownPassword},
        {"url-safe alphabet",
         "AAECAwQFBgcICQoLDA0ODzapaZZ2xu3tMatWCQgszzOT1M4Hx7KHobS1hWO16YQ0OqZNRVXbQ4TJzUk6ZnnCfVo3k"
         "uDAA0YSKbUxEzBaaJs-",
         kKnownPassword},
        {"tag byte changed",
         WithRawBytes(known, [](std::vector<std::uint8_t>& r) { r[r.size() - 1] ^= 0x01; }),
         kKnownPassword},
        {"tag dropped",
         WithRawBytes(known,
                      [](std::vector<std::uint8_t>& r) { r.resize(r.size() - Cipher::kTagSize); }),
         kKnownPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every kind of failure gives the same nullopt, so a caller cannot tell a wrong password
        // from damaged text.
        EXPECT_EQ(Cipher::Decrypt(c.cipherText, c.password), std::nullopt);
    }
}

TEST(CipherTest, HashMatchesPublishedSha256Values) {
    struct Case {
        std::string text;
        const char* hex;
    };
    const std::vector<Case> cases = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cipher::HashHex(c.text), c.hex);
        // HashHex and Hash are checked separately against the same value; the digits are built
        // here by hand so that the raw digest does not depend on HashHex.
        const auto digest = Cipher::Hash(Bytes(c.text));
        ASSERT_EQ(digest.size(), 32u);
        std::string hex;
        for (std::uint8_t b : digest) {
            static constexpr char kDigits[] = "0123456789abcdef";
            // High half first: the byte 0xba becomes "b", then "a".
            hex += kDigits[b >> 4];
            hex += kDigits[b & 0xF];
        }
        EXPECT_EQ(hex, c.hex);
    }
}

TEST(CipherTest, Base64MatchesStandardVectorsBothWays) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The prefixes of "foobar" cover groups with two, one and no padding characters. The last row
    // splits into the 6-bit values 62, 63, 62, 63 and so uses both special characters of the
    // alphabet.
    const std::vector<Case> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cipher::ToBase64(Bytes(c.bytes)), c.text);
        // Empty text decodes to an empty vector, which is a valid result and differs from nullopt.
        EXPECT_EQ(Cipher::FromBase64(c.text), Bytes(c.bytes));
    }

    // Covers all byte values once. 256 is 85 * 3 + 1, so the text also ends in a group with two
    // padding characters.
    std::vector<std::uint8_t> every(256);
    for (int i = 0; i < 256; ++i) every[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Cipher::FromBase64(Cipher::ToBase64(every)), every);
}

TEST(CipherTest, Base64RejectsMalformedText) {
    // Each byte sequence has exactly one accepted spelling. In "Zg==" the g stands for 32, whose
    // low four bits are zero; the h in "Zh==" is 33 and sets a bit that belongs to no byte. In the
    // same way "Zm8=" is accepted and "Zm9=" is not.
    const std::vector<std::string> bad = {
        "Zg",                     // padding missing
        "Zg=",                    // length not a multiple of four
        "Z===",                   // too much padding
        "====",                   // padding only
        "Zh==",                   // trailing bits set: a second spelling of "f"
        "Zm9=",                   // trailing bits set with one pad
        "Zg==Zm8=",               // padding before the end
        "Zm=v",                   // padding inside a group
        "Zm9v\n",                 // whitespace
        " Zm9v",                  // whitespace
        "Zm9-",                   // url-safe alphabet
        "Zm9_",                   // url-safe alphabet
        std::string("Zm\0v", 4),  // nul byte
        "Zm9\xc3",                // non-ascii byte
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Cipher::FromBase64(text), std::nullopt);
    }
}

}  // namespace
}  // namespace engine
