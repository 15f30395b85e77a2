#pragma once
// Plain structs to and from JSON text, for saves and settings:
//
//   struct Progress { int level = 1; std::vector<int> stars; };
//   r.Record<Progress>("Progress").Field("level", &Progress::level).Field("stars", ...);
//   std::string text = Json::ToJson(progress);
//   Json::FromJson(text, progress);
//
// A struct that is not registered may bring nlohmann's to_json / from_json instead. Fields
// missing from the text keep their values, unknown ones are skipped (older or newer saves);
// on a syntax error or a wrong value type nothing changes, a line is logged and false returned.

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/data/DataProblem.h"
#include "engine/data/TypeRegistry.h"

namespace engine::Json {

namespace detail {
bool ParseRecordText(std::string_view text, std::type_index type, nlohmann::json& out);
void ReportRecordProblems(std::type_index type, const std::vector<DataProblem>& problems);
std::string RecordLabel(std::type_index type);
std::string Dump(const nlohmann::json& j, bool pretty);
}  // namespace detail

template <class R>
requires std::is_class_v<R> std::string ToJson(const R& record, bool pretty = false) {
    FieldWriter out;
    return detail::Dump(field::Write(record, out), pretty);
}

template <class R>
requires std::is_class_v<R> && std::is_copy_assignable_v<R>
bool FromJson(std::string_view text, R& record) {
    nlohmann::json doc;
    if (!detail::ParseRecordText(text, typeid(R), doc)) return false;
    FieldReader in(detail::RecordLabel(typeid(R)));
    in.strictFields = false;
    R value = record;
    field::Read(value, doc, in);
    in.RunDeferred();
    if (!in.problems().empty()) {
        detail::ReportRecordProblems(typeid(R), in.problems());
        return false;
    }
    record = std::move(value);
    return true;
}

}  // namespace engine::Json
