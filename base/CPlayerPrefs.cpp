/*
 * Turns typed values into text, enciphers the text and keeps it in the shared store; the getters
 * go back the same way and fall back to the default at the first step that fails. Setters other
 * than SetDouble end in SetString, so they share one format. The password depends on both key and
 * salt, so changing the salt or copying an entry to another key makes it unreadable.
 */
#include "base/CPlayerPrefs.h"

#include "base/AppConfig.h"
#include "base/NumberText.h"
#include "engine/core/Log.h"
#include "engine/store/Cipher.h"
#include "engine/store/KeyValueStore.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Shared(); }

void LogUnreadable(std::string_view key) {
    engine::Debug::LogError("CPlayerPrefs",
                            "stored value unreadable, using default: " + std::string(key));
}

}  // namespace

int CPlayerPrefs::salt() {
    // The salt is asked for on each password, so the flag keeps a missing one to a single error
    // line.
    static bool reported = false;
    if (!AppConfig::HasKey("salt") && !reported) {
        reported = true;
        engine::Debug::LogError("CPlayerPrefs", "no salt in the settings file");
    }
    return static_cast<int>(AppConfig::GetInt("salt", 0));
}

std::string CPlayerPrefs::Password(std::string_view key) {
    // Key "coins" with salt 12 hashes the text "coins12".
    std::string text = std::string(key) + std::to_string(salt());
    std::string hex = engine::Cipher::HashHex(text);
    // Left padding with zeros guarantees at least 32 digits even if the hash text comes out
    // shorter.
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

bool CPlayerPrefs::ReadClearText(std::string_view key, std::string& clearText) {
    std::string stored = Store().GetString(key);
    auto plain = engine::Cipher::Decrypt(stored, Password(key));
    // The cipher text carries a tag, so a wrong salt or an altered entry never reads as a value.
    if (!plain) {
        LogUnreadable(key);
        return false;
    }
    clearText = std::move(*plain);
    return true;
}

bool CPlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void CPlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void CPlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void CPlayerPrefs::Save() { Store().Save(); }

void CPlayerPrefs::SetString(std::string_view key, std::string_view val) {
    // Flipping one of these flags stops the build, rather than letting entries be written in a
    // form ReadClearText does not expect.
    static_assert(_useRijndael && !_useHashKey && !_useXor);
    Store().SetString(key, engine::Cipher::Encrypt(val, Password(key)));
}

std::string CPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string text;
    // An absent key gives the default silently; only an entry that is present but unreadable is
    // logged.
    if (!HasKey(key) || !ReadClearText(key, text)) return std::string(defaultValue);
    return text;
}

void CPlayerPrefs::SetInt(std::string_view key, int val) { SetString(key, std::to_string(val)); }

int CPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::string text;
    if (!HasKey(key) || !ReadClearText(key, text)) return defaultValue;
    if (auto value = NumberText::ParseInt(text)) return *value;
    // Reached when the entry deciphers but is no int, as when text was stored under the same key.
    LogUnreadable(key);
    return defaultValue;
}

void CPlayerPrefs::SetLong(std::string_view key, int64_t val) {
    SetString(key, NumberText::Format(val));
}

int64_t CPlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
    std::string text;
    if (!HasKey(key) || !ReadClearText(key, text)) return defaultValue;
    if (auto value = NumberText::ParseInt64(text)) return *value;
    LogUnreadable(key);
    return defaultValue;
}

void CPlayerPrefs::SetFloat(std::string_view key, float val) {
    SetString(key, NumberText::Format(val));
}

float CPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::string text;
    if (!HasKey(key) || !ReadClearText(key, text)) return defaultValue;
    if (auto value = NumberText::ParseFloat(text)) return *value;
    LogUnreadable(key);
    return defaultValue;
}

void CPlayerPrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

bool CPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    std::string text;
    if (!HasKey(key) || !ReadClearText(key, text)) return defaultValue;
    // Any number other than 1 reads as false, not as the default.
    if (auto value = NumberText::ParseInt(text)) return *value == 1;
    LogUnreadable(key);
    return defaultValue;
}

void CPlayerPrefs::SetDouble(std::string_view key, double value) {
    // Goes around SetString, so the entry must be read with GetDouble; GetInt would try to
    // decipher the plain text.
    Store().SetString(key, NumberText::Format(value));
}

double CPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    if (!HasKey(key)) return defaultValue;
    std::string text = Store().GetString(key, NumberText::Format(defaultValue));
    // An empty entry counts as 0, without the default or a log line.
    if (text.empty()) return 0;
    if (auto value = NumberText::ParseDouble(text)) return *value;
    LogUnreadable(key);
    return defaultValue;
}
