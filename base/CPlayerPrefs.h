#pragma once
// Stored settings kept as enciphered text: each value's text form is enciphered under a password
// made from its key and the install's salt, and stored as a string entry under the key itself.
// Doubles are the exception and are stored as plain round-trip text.
//
// A value that does not decipher or parse reads as the given default, with one error line.

#include <cstdint>
#include <string>
#include <string_view>

class CPlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    static void SetInt(std::string_view key, int val);
    static int GetInt(std::string_view key, int defaultValue = 0);

    static void SetLong(std::string_view key, int64_t val);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);

    static void SetString(std::string_view key, std::string_view val);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetFloat(std::string_view key, float val);
    static float GetFloat(std::string_view key, float defaultValue = 0);

    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key, double defaultValue = 0);

    // Mixed into every password; a deployment setting ("salt" in the config file).
    static int salt();

private:
    static constexpr bool _useRijndael = true;
    // Keys are stored as they are and values are not xor-mixed, so neither step has a cache.
    static constexpr bool _useHashKey = false;
    static constexpr bool _useXor = false;

    // Built on every use and never stored.
    static std::string Password(std::string_view key);
    // The deciphered text, or nothing (logged) when the entry is not ours to read.
    static bool ReadClearText(std::string_view key, std::string& clearText);
};
