/*
 * Keeps two lists behind one mutex: the current drawing order, which SetLayers replaces, and the
 * id names, which only grow. A dropped layer keeps its id but is treated as unknown until its name
 * is listed again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

struct Table {
    std::vector<std::string> order{"Default"};
    std::vector<std::string> idNames{"Default"};  // index is the id; ids never move
};

// A function-local static is built on first use, so static initialisers elsewhere can call in
// safely.
Table& table() {
    static Table t;
    return t;
}
std::mutex& lock() {
    static std::mutex m;
    return m;
}

// The caller must hold the lock; std::mutex is not recursive, so locking again here would be an
// error.
int IdLocked(std::string_view name) {
    auto& ids = table().idNames;
    auto it = std::find(ids.begin(), ids.end(), name);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

}  // namespace

// Repeated names keep their first place. From a fresh table, {"Back", "Default", "Front"} gives
// Back id 1 and order -1, Default 0 and 0, Front 2 and 1.
void SortingLayers::SetLayers(const std::vector<std::string>& namesInOrder) {
    std::lock_guard g(lock());
    Table& t = table();
    t.order.clear();
    for (const std::string& n : namesInOrder)
        if (std::find(t.order.begin(), t.order.end(), n) == t.order.end()) t.order.push_back(n);
    if (std::find(t.order.begin(), t.order.end(), "Default") == t.order.end())
        t.order.insert(t.order.begin(), "Default");
    for (const std::string& n : t.order)
        if (IdLocked(n) < 0) t.idNames.push_back(n);
}

std::vector<std::string> SortingLayers::Names() {
    std::lock_guard g(lock());
    return table().order;
}

int SortingLayers::IdOf(std::string_view name) {
    std::lock_guard g(lock());
    const auto& order = table().order;
    if (std::find(order.begin(), order.end(), name) == order.end()) return -1;
    return IdLocked(name);
}

std::string SortingLayers::NameOf(int id) {
    std::lock_guard g(lock());
    const Table& t = table();
    if (id < 0 || id >= static_cast<int>(t.idNames.size())) return {};
    const std::string& n = t.idNames[id];
    return std::find(t.order.begin(), t.order.end(), n) == t.order.end() ? std::string{} : n;
}

int SortingLayers::OrderOf(int id) {
    std::lock_guard g(lock());
    const Table& t = table();
    if (id < 0 || id >= static_cast<int>(t.idNames.size())) return 0;
    auto it = std::find(t.order.begin(), t.order.end(), t.idNames[id]);
    // A dropped layer sorts with "Default".
    if (it == t.order.end()) return 0;
    auto def = std::find(t.order.begin(), t.order.end(), "Default");
    return static_cast<int>(it - def);
}

bool SortingLayers::IsValid(int id) { return !NameOf(id).empty(); }

}  // namespace engine
