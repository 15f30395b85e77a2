/*
 * Turns the text of a comma-separated table into parallel lists and answers lookups by store level
 * from them. ReadExcel hands its last text asset to ReadTable when it wakes; ReadTable clears the
 * lists and then pushes one entry per row onto all five, so an index means the same row in each.
 * The getters and WhyNoLevel turn a store level into that index through Position. The lists are
 * static, so a lookup made before a table is read finds them empty and gives 0 or false.
 */
#include "base/LevelMapping.h"

#include <charconv>

#include "base/Const.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace {

// Carriage return counts as white space, so the last field of a row with Windows line ends still
// reads. Once the first search finds a character the second must find one too, so it needs no
// check.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Keeps empty pieces and returns at least one: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece. The pieces are views into s and last only as long as its text.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t end = s.find(sep, start);
        if (end == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
}

// Lowers A to Z in the first argument only, so b must be passed in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

void LevelMapping::Clear() {
    levelMapping.clear();
    isCanvasMapping.clear();
    isLevelV3.clear();
    tableLine.clear();
    rowProblem.clear();
}

std::string LevelMapping::WhyNoLevel(int storeLevel) {
    const size_t p = Position(storeLevel);
    const std::string store = "store level " + std::to_string(storeLevel);
    if (p >= levelMapping.size()) {
        return "level mapping: the table has no row for " + store + " (it has " +
               std::to_string(levelMapping.size()) + " rows)";
    }
    const std::string line = "level mapping line " + std::to_string(tableLine[p]) + ": ";
    // This test comes before the one on the number, since a row that did not read also holds dev
    // level 0 and would otherwise be reported as naming level 0.
    if (!rowProblem[p].empty()) return line + store + " did not read: " + rowProblem[p];
    if (levelMapping[p] < 1) {
        return line + store + " has dev level " + std::to_string(levelMapping[p]) +
               ", which names no level (dev levels start at 1)";
    }
    return {};
}

// The result can lie past the end of a short or empty list, so callers compare it with the size
// before indexing.
size_t LevelMapping::Position(int storeLevel) {
    if (storeLevel < 1 || storeLevel > Const::NUM_LEVEL_IN_GAME) return 0;
    return static_cast<size_t>(storeLevel - 1);
}

int LevelMapping::GetCorrespondLevelDev(int storeLevel) {
    size_t p = Position(storeLevel);
    return p < levelMapping.size() ? levelMapping[p] : 0;
}

bool LevelMapping::GetCorrespondIsCanvas(int storeLevel) {
    size_t p = Position(storeLevel);
    return p < isCanvasMapping.size() && isCanvasMapping[p];
}

bool LevelMapping::GetCorrespondIsLevelV3(int storeLevel) {
    size_t p = Position(storeLevel);
    return p < isLevelV3.size() && isLevelV3[p];
}

std::optional<int> LevelMapping::ReadInt(std::string_view field) {
    field = Trim(field);
    // from_chars takes a minus sign but no plus, so a plus is dropped first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Turns down a number too large for int, and one with text after it: "12a" stops at the a,
    // short of the end.
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<bool> LevelMapping::ReadBool(std::string_view field) {
    field = Trim(field);
    if (EqualsNoCase(field, "true")) return true;
    if (EqualsNoCase(field, "false")) return false;
    return std::nullopt;
}

namespace {

// The first field of a row that does not read, with what was found there.
std::string RowProblem(const std::vector<std::string_view>& fields) {
    if (fields.size() < 4) {
        return "it has " + std::to_string(fields.size()) + " field" +
               (fields.size() == 1 ? "" : "s") + " (a row is store,dev,canvas,v3)";
    }
    if (!LevelMapping::ReadInt(fields[1]))
        return "dev level '" + std::string(Trim(fields[1])) + "' is not a whole number";
    if (!LevelMapping::ReadBool(fields[2]))
        return "canvas flag '" + std::string(Trim(fields[2])) + "' is not true or false";
    // The caller comes here only for a row that failed, so with the other fields good it must be
    // this one.
    return "V3 flag '" + std::string(Trim(fields[3])) + "' is not true or false";
}

}  // namespace

void LevelMapping::ReadTable(std::string_view text) {
    std::vector<std::string_view> rows = Split(text, '\n');
    Clear();
    // Split returns at least one piece, so the subtraction cannot wrap. The first line is skipped,
    // and rows beyond the game's level count are ignored.
    const size_t last = std::min(rows.size() - 1, static_cast<size_t>(Const::NUM_LEVEL_IN_GAME));
    for (size_t r = 1; r <= last; ++r) {
        std::vector<std::string_view> fields = Split(rows[r], ',');
        // The first field is not read: a row's store level is its place in the table. Fields after
        // the fourth are ignored.
        std::optional<int> dev = fields.size() > 1 ? ReadInt(fields[1]) : std::nullopt;
        std::optional<bool> canvas = fields.size() > 2 ? ReadBool(fields[2]) : std::nullopt;
        std::optional<bool> v3 = fields.size() > 3 ? ReadBool(fields[3]) : std::nullopt;
        tableLine.push_back(static_cast<int>(r) + 1);
        if (dev && canvas && v3) {
            AddLevel(*dev);
            AddIsCanvas(*canvas);
            AddIsLevelV3(*v3);
            rowProblem.emplace_back();
        } else {
            engine::Debug::LogError("asdasd");
            // The row must be in the lists before WhyNoLevel is called below, as that looks it up
            // at position r - 1.
            rowProblem.push_back(RowProblem(fields));
            AddLevel(0);
            AddIsCanvas(false);
            AddIsLevelV3(false);
            engine::Debug::LogError(WhyNoLevel(static_cast<int>(r)));
        }
    }
    if (levelMapping.empty())
        engine::Debug::LogError("level mapping: the table has no rows, so no store level loads");
}

void ReadExcel::Awake() {
    // A later component leaves instance alone but still reads its own table over the lists.
    if (!instance) instance = this;
    testRead();
}

void ReadExcel::testRead() {
    if (lstLvs.empty() || !lstLvs.back()) {
        engine::Debug::LogError("ReadExcel: no level-mapping table");
        // The lists may still hold rows from an earlier table; clearing them makes lookups give 0
        // and false instead.
        LevelMapping::Clear();
        return;
    }
    LevelMapping::ReadTable(lstLvs.back()->text);
}

void ReadExcel::Register(engine::TypeRegistry& r) {
    r.Add<ReadExcel>("ReadExcel")
        .Field("lstLvs", &ReadExcel::lstLvs)
        .Method("testRead", &ReadExcel::testRead);
}

void Level::Awake() {
    if (!Instance) Instance = this;
}

void Level::Register(engine::TypeRegistry& r) { r.Add<Level>("Level"); }
