/*
 * Runs the calls that a file has wired to an event, and reads and writes those calls as JSON.
 * Reading has two stages: Read checks the shape of the list and stores the calls without targets,
 * then deferred steps resolve the target, look the method up in the type registry and read the
 * constant for the parameter kind found there. Invoke skips a call whose target is null, so the
 * target is filled in last. Stored calls run before the listeners added from code.
 */
#include "engine/data/BoundEvent.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldCodec.h"

namespace engine {

// Stores a constant call; AddDynamicCall and Read set the dynamic flag on the new entry
// afterwards.
void BoundEventBase::AddPersistentCall(Ref<Object> target, std::string method,
                                       MessageArg argument) {
    _calls.push_back({std::move(target), std::move(method), std::move(argument), false});
}

// Looks the method up by name on every run, in the game object table or in the component's
// registered type, because a stored call keeps just the name. An unknown method is reported and
// the loop goes on with the next call.
void BoundEventBase::InvokePersistent(const MessageArg& dynamicArg) {
    TypeRegistry& registry = TypeRegistry::Instance();
    // Keeps an event that fires often from flooding the log. The key joins owner and method, so
    // one method missing on two differently named owners gives two lines.
    auto reportOnce = [this](const std::string& owner, const std::string& method) {
        std::string key = owner + "." + method;
        if (std::find(_reported.begin(), _reported.end(), key) != _reported.end()) return;
        _reported.push_back(key);
        Debug::LogError("Bound event: " + owner + " has no method '" + method + "'");
    };
    // A call may change the list (or destroy this event's owner): work from a copy.
    std::vector<PersistentCall> calls = _calls;
    for (const PersistentCall& call : calls) {
        Object* target = call.target.get();
        if (!target) continue;  // destroyed targets are skipped silently
        const MessageArg& arg = call.dynamic ? dynamicArg : call.argument;
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            const GameObjectMethodInfo* m = registry.FindGameObjectMethod(call.method);
            if (!m) {
                reportOnce("game object '" + go->name + "'", call.method);
                continue;
            }
            // The raw pointer was taken from the handle earlier, so the handle is tested again
            // right before the pointer is used.
            Guarded(go, call.method, [&] {
                if (call.target) m->call(*go, arg);
            });
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            const TypeInfo* type = registry.TypeOf(*c);
            const MethodInfo* m = type ? type->FindMethod(call.method) : nullptr;
            if (!m) {
                reportOnce(c->TypeName() + " on '" + c->DisplayName() + "'", call.method);
                continue;
            }
            Guarded(c, call.method, [&] {
                if (call.target) m->call(*c, arg);
            });
        }
    }
}

// Gives the BoundEventOf template access to the guard without BoundEvent.h having to include
// Guard.h. A listener is a plain function, so there is no owner object to pass.
void InvokeListenerGuarded(const std::function<void()>& call) {
    Guarded(nullptr, "event listener", call);
}

void BoundEvent::Invoke() {
    InvokePersistent({});
    // Iterates over a copy, since a listener that adds or removes listeners would invalidate the
    // loop. A listener added during this run is first called on the next Invoke.
    auto listeners = _listeners;
    for (auto& fn : listeners) InvokeListenerGuarded(fn);
}

// ---------------------------------------------------------------- file form

namespace field {

namespace {

// Words for the mismatch error in Read, as in "'SetVolume' takes a number; the event carries a
// whole number".
std::string_view ArgName(MethodArg a) {
    switch (a) {
        case MethodArg::None:
            return "no argument";
        case MethodArg::Int:
            return "a whole number";
        case MethodArg::Float:
            return "a number";
        case MethodArg::String:
            return "a string";
        case MethodArg::Bool:
            return "true or false";
        case MethodArg::Object:
            return "an object reference";
    }
    return "?";
}

// Reads an object argument: a reference into the file, a template or an asset.
bool ReadObjectArg(const Json& j, FieldReader& in, MessageArg& out) {
    // Null is a valid argument: it stores an empty object handle, which still counts as an object
    // and not as a missing argument.
    if (j.is_null()) return out = Ref<Object>(), true;
    if (j.is_object() && j.size() == 1) {
        if (j.contains("ref")) {
            RefPath ref;
            if (!ParseRefPath(j, in, ref)) return false;
            Object* o = in.Resolve(ref);
            out = Ref<Object>(o);
            return o != nullptr;
        }
        if (j.contains("template") && j["template"].is_string()) {
            GameObject* t = in.LoadTemplate(j["template"].get<std::string>());
            out = Ref<Object>(t);
            return t != nullptr;
        }
        // The key names the asset kind, because an Object parameter does not say which kind to
        // look for. The size test above rules out objects with two keys, where the choice would be
        // ambiguous.
        for (AssetKind k : {AssetKind::Sprite, AssetKind::AudioClip, AssetKind::Font,
                            AssetKind::Text, AssetKind::AnimatorController, AssetKind::Skeleton}) {
            std::string key(AssetKindKey(k));
            if (j.contains(key) && j[key].is_string()) {
                Asset* a = in.FindAsset(k, j[key].get<std::string>());
                out = Ref<Object>(a);
                return a != nullptr;
            }
        }
    }
    in.Error("expected {\"ref\": ...}, {\"template\": ...}, an asset {\"sprite\": ...} or null");
    return false;
}

// Reads the constant into the MessageArg alternative that the method's parameter calls for. With j
// null the result is 0, an empty string, false or a null object. An explicit JSON null differs
// from that: it is an error for the number, string and bool kinds.
bool ReadConstant(MethodArg kind, const Json* j, FieldReader& in, MessageArg& out) {
    if (kind == MethodArg::None) {
        if (j && !j->is_null()) return in.Error("the method takes no argument"), false;
        out = std::monostate{};
        return true;
    }
    // A missing argument is the parameter's default, as a fresh editor entry would be.
    static const Json kNull;
    // An absent argument becomes JSON null for the Object case; the other cases test j and skip
    // the read.
    const Json& v = j ? *j : kNull;
    FieldReader::Scope at(in, "arg");
    switch (kind) {
        case MethodArg::Int: {
            int i = 0;
            if (j && !Read(i, v, in)) return false;
            return out = i, true;
        }
        // A whole number in the file is accepted too: 3 is stored as 3.0f, so the argument holds a
        // float as the method's kind demands.
        case MethodArg::Float: {
            float f = 0;
            if (j && !Read(f, v, in)) return false;
            return out = f, true;
        }
        case MethodArg::String: {
            std::string s;
            if (j && !Read(s, v, in)) return false;
            return out = s, true;
        }
        case MethodArg::Bool: {
            bool b = false;
            if (j && !Read(b, v, in)) return false;
            return out = b, true;
        }
        case MethodArg::Object:
            return ReadObjectArg(v, in, out);
        case MethodArg::None:
            break;
    }
    return false;
}

}  // namespace

// The result covers the shape of the list alone. Problems with targets, methods and constants show
// up later, when the deferred steps run, and are reported through the reader.
bool Read(BoundEventBase& v, const Json& j, FieldReader& in) {
    v.ClearPersistentCalls();
    if (!j.is_array()) {
        in.Error("expected a list of calls [{\"target\", \"method\", \"arg\"}]");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        FieldReader::Scope at(in, i);
        const Json& c = j[i];
        if (!c.is_object()) {
            in.Error("expected a call {\"target\", \"method\", \"arg\"}");
            ok = false;
            continue;
        }
        // Gathers the problems of one call before dropping it, so a single load reports them
        // together.
        bool callOk = true;
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "arg" &&
                it.key() != "dynamic") {
                FieldReader::Scope key(in, it.key());
                in.Error("unknown key '" + it.key() + "' in a call");
                callOk = false;
            }
        RefPath ref;
        {
            FieldReader::Scope key(in, "target");
            if (!c.contains("target"))
                in.Error("the call has no target"), callOk = false;
            else if (!ParseRefPath(c["target"], in, ref))
                callOk = false;
        }
        bool dynamic = false;
        if (c.contains("dynamic")) {
            FieldReader::Scope key(in, "dynamic");
            // Read stands first in the condition so that it still runs, and reports, when callOk
            // is already false.
            callOk = Read(dynamic, c["dynamic"], in) && callOk;
        }
        if (!c.contains("method") || !c["method"].is_string() ||
            c["method"].get<std::string>().empty()) {
            in.Error("the call needs a \"method\" name");
            callOk = false;
        }
        if (!callOk) {
            ok = false;
            continue;
        }
        std::string method = c["method"].get<std::string>();
        // The null target keeps the call inactive until the deferred step has checked it.
        v.AddPersistentCall(nullptr, method);
        // An index is kept because adding later calls may move the vector's elements. It can
        // differ from i, since malformed entries are not stored: with a bad entry followed by a
        // good one, the good one has i 1 and index 0.
        size_t index = v.persistentCalls().size() - 1;
        v.persistentCalls()[index].dynamic = dynamic;
        // The optional tells a missing "arg" from an explicit null, and holds a copy so the
        // deferred step does not depend on j.
        std::optional<Json> arg;
        if (c.contains("arg")) arg = c["arg"];
        if (dynamic && arg) {
            in.Error("a dynamic call takes the event's value, not an \"arg\"");
            ok = false;
            // The entry is stored already, but without a deferred step it keeps its null target
            // and Invoke passes over it.
            continue;
        }
        BoundEventBase* event = &v;
        FieldReader* reader = &in;
        // The event and the reader are captured as raw pointers, so both must stay where they are,
        // and the call list must not shrink, until the deferred steps have run.
        in.Defer([event, index, ref, method, arg, dynamic, reader] {
            Object* target = reader->Resolve(ref);
            if (!target) return;
            MethodArg kind = MethodArg::None;
            if (dynamic_cast<GameObject*>(target)) {
                const GameObjectMethodInfo* m =
                    TypeRegistry::Instance().FindGameObjectMethod(method);
                if (!m) return reader->Error("unknown method '" + method + "' on a game object");
                kind = m->arg;
            } else if (auto* comp = dynamic_cast<Component*>(target)) {
                const TypeInfo* type = TypeRegistry::Instance().TypeOf(*comp);
                const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
                if (!m)
                    return reader->Error("unknown method '" + method + "' on " + comp->TypeName());
                kind = m->arg;
            }
            PersistentCall& call = event->persistentCalls()[index];
            if (dynamic) {
                // Kinds must match exactly, with no conversion: an event carrying an int cannot
                // drive a method that takes a float. BoundEvent carries None, so dynamic calls are
                // refused there.
                MethodArg carried = event->DynamicArgKind();
                if (carried == MethodArg::None || carried != kind)
                    return reader->Error("'" + method + "' takes " + std::string(ArgName(kind)) +
                                         "; the event carries " + std::string(ArgName(carried)));
            } else if (!ReadConstant(kind, arg ? &*arg : nullptr, *reader, call.argument)) {
                return;
            }
            // Set after the checks have passed, because this is what makes the call live.
            call.target = Ref<Object>(target);
        });
    }
    return ok;
}

// The variant's held type selects the form of "arg". An empty argument writes no key, which
// ReadConstant accepts for methods that take none.
Json Write(const BoundEventBase& v, FieldWriter& out) {
    Json calls = Json::array();
    for (const PersistentCall& call : v.persistentCalls()) {
        Json c = Json::object();
        c["target"] = out.RefTo(call.target.get());
        c["method"] = call.method;
        if (call.dynamic) {
            c["dynamic"] = true;
        } else if (auto* i = std::get_if<int>(&call.argument)) {
            c["arg"] = *i;
        } else if (auto* f = std::get_if<float>(&call.argument)) {
            c["arg"] = Write(*f, out);
        } else if (auto* s = std::get_if<std::string>(&call.argument)) {
            c["arg"] = *s;
        } else if (auto* b = std::get_if<bool>(&call.argument)) {
            c["arg"] = *b;
        } else if (auto* r = std::get_if<Ref<Object>>(&call.argument)) {
            Object* o = r->get();
            // Assets are written by kind and name, such as {"sprite": "cat"}, the form
            // ReadObjectArg looks for; other objects go through RefTo.
            if (auto* a = dynamic_cast<Asset*>(o))
                c["arg"] = Json{{std::string(AssetKindKey(a->kind())), a->name}};
            else
                c["arg"] = o ? out.RefTo(o) : Json(nullptr);
        }
        calls.push_back(std::move(c));
    }
    return calls;
}

}  // namespace field
}  // namespace engine
