#pragma once
// One thing wrong with a data file: which file, where inside it (a JSON pointer), and what.

#include <string>

namespace engine {

struct DataProblem {
    std::string file;     // relative to the resource root, "scenes/Level1.json"
    std::string pointer;  // "/objects/0/components/1/fields/speed"; empty for the whole file
    std::string message;

    // "scenes/Level1.json at /objects/0/name: expected a string"
    std::string ToString() const;
};

}  // namespace engine
