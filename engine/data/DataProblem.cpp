/*
 * Builds one line for the log, showing (data) when no file is given.
 */
#include "engine/data/DataProblem.h"

namespace engine {

std::string DataProblem::ToString() const {
    std::string out = file.empty() ? std::string("(data)") : file;
    if (!pointer.empty()) out += " at " + pointer;
    return out + ": " + message;
}

}  // namespace engine
