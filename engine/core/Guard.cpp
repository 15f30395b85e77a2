/*
 * Turns an exception caught around game code into one error line: kind, message, the callback's
 * name and, where known, the component or object.
 */
#include "engine/core/Guard.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void ReportCallbackError(const Object* context, std::string_view what, std::exception_ptr error) {
    std::string kind = "exception";
    std::string message;
    try {
        // An exception_ptr reveals its type only by being rethrown; the last handler takes thrown
        // values that are not standard exceptions.
        std::rethrow_exception(error);
    } catch (const MissingReferenceException& e) {
        kind = "MissingReferenceException";
        message = e.what();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    std::string where;
    if (auto* c = dynamic_cast<const Component*>(context)) {
        where = c->TypeName();
        // A component not yet added to an object has no name to give.
        if (c->gameObject()) where += " on '" + c->gameObject()->name + "'";
    } else if (auto* go = dynamic_cast<const GameObject*>(context)) {
        where = "'" + go->name + "'";
    }
    std::string line = kind + ": " + message + " (" + std::string(what);
    if (!where.empty()) line += " of " + where;
    line += ")";
    Debug::LogError(line);
}

}  // namespace engine
