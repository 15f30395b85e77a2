#include "engine/data/JsonRecord.h"

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"

namespace engine::Json::detail {

std::string RecordLabel(std::type_index type) { return "JSON record " + field::TypeNameOf(type); }

bool ParseRecordText(std::string_view text, std::type_index type, nlohmann::json& out) {
    std::string error;
    if (ParseJsonText(text, out, error)) return true;
    Debug::LogError(RecordLabel(type) + ": " + error);
    return false;
}

void ReportRecordProblems(std::type_index, const std::vector<DataProblem>& problems) {
    for (const DataProblem& p : problems) Debug::LogError(p.ToString());
}

std::string Dump(const nlohmann::json& j, bool pretty) {
    // Invalid UTF-8 in a string must not throw through the game: it is replaced.
    return j.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine::Json::detail
