// Numbers are stored in one form whatever locale the process runs under.
#include <clocale>
#include <locale>
#include <sstream>

#include "ShellFixture.h"
#include "base/CPlayerPrefs.h"

namespace {

// Decimal comma and dot thousands, as a German locale writes numbers.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class LocaleScope {
public:
    LocaleScope()
        : _previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {
        // The C library's own locale too, where the machine has a German one.
        const char* c = std::setlocale(LC_NUMERIC, nullptr);
        _previousC = c ? c : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    ~LocaleScope() {
        std::locale::global(_previous);
        std::setlocale(LC_NUMERIC, _previousC.c_str());
    }

private:
    std::locale _previous;
    std::string _previousC;
};

}  // namespace

namespace shell_test {

class LocaleTest : public ShellFixture {};

TEST_F(LocaleTest, StoredNumbersIgnoreTheProcessLocale) {
    {
        std::ostringstream probe;
        LocaleScope german;
        probe.imbue(std::locale());
        probe << 1.5;
        ASSERT_EQ(probe.str(), "1,5") << "the test locale is in force";

        CPlayerPrefs::SetDouble("double_key", 1234.5678);
        CPlayerPrefs::SetFloat("float_key", 0.25f);
        engine::KeyValueStore::Shared().SetFloat("plain_float", 2.5f);
        // Doubles are plain text: it must be the "C" form.
        EXPECT_EQ(engine::KeyValueStore::Shared().GetString("double_key"), "1234.5678");
        EXPECT_DOUBLE_EQ(CPlayerPrefs::GetDouble("double_key"), 1234.5678);
        EXPECT_FLOAT_EQ(CPlayerPrefs::GetFloat("float_key"), 0.25f);
    }
    // Read back under the "C" locale, as another run of the game would.
    EXPECT_DOUBLE_EQ(CPlayerPrefs::GetDouble("double_key"), 1234.5678);
    EXPECT_FLOAT_EQ(CPlayerPrefs::GetFloat("float_key"), 0.25f);
    EXPECT_FLOAT_EQ(engine::KeyValueStore::Shared().GetFloat("plain_float"), 2.5f);
}

}  // namespace shell_test
