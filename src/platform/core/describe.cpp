/*
 * Holds the registry of described classes and uses it to create objects, call their messages by
 * name and move their fields to and from JSON. Registration fills indexes by name and by C++ type;
 * creation then ties each object to its type record, which the later field and message calls look
 * up. Errors in values travel up as FieldError, and each level puts its own step in front of the
 * pointer.
 */
#include "platform/core/describe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/sequence.h"

namespace ta {

const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MessageInfo* TypeInfo::message(const std::string& messageName) const {
    auto it = messages.find(messageName);
    return it == messages.end() ? nullptr : &it->second;
}

const char* messageArgTypeName(const MessageArg& arg) {
    // The cases follow the order of the alternatives in MessageArg, so a change of that order must
    // be made here too.
    switch (arg.index()) {
        case 0: return "no argument";
        case 1: return "an int";
        case 2: return "a bool";
        case 3: return "a float";
        default: return "a string";
    }
}

void reportBadMessageArgument(const std::string& message, const MessageArg& arg) {
    Log::error("message '" + message + "' was sent with " + messageArgTypeName(arg) + " that its handler cannot take");
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}
TypeInfo* TypeRegistry::find(const std::string& name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}
const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}
const TypeInfo& TypeRegistry::require(std::type_index type) const {
    // For callers that cannot go on without the class: a missing registration is a programming
    // error here, where find() just gives null.
    if (auto* info = find(type)) return *info;
    throw std::logic_error(std::string("class not registered with the describe-registry: ") + type.name());
}

std::unique_ptr<Described> TypeRegistry::create(const TypeInfo& info) const {
    auto made = info.create();
    // Set after construction, so a constructor cannot rely on its type record. The object keeps a
    // pointer to `info`, which must outlive it.
    made->type_ = &info;
    return made;
}

void TypeRegistry::checkMessageName(const std::string& name) {
    // insert() reports false for a name already warned about, so each unknown name is logged once.
    // The prefix keeps the kinds apart in the shared set: an unknown "jump" can be reported once
    // as a message and once as a sequence.
    if (messageNames_.count(name) || !warnedNames_.insert("message " + name).second) return;
    Log::warning("no registered class answers the message '" + name + "'");
}

void TypeRegistry::checkSequenceName(const std::string& name) {
    if (sequenceNames_.count(name) || !warnedNames_.insert("sequence " + name).second) return;
    Log::warning("no registered class has a sequence named '" + name + "'");
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // The reference is taken before the pointer moves into byName_. The record itself stays where
    // it is on the heap, so the address put in byType_ remains good.
    TypeInfo& ref = *info;
    for (auto& [name, message] : ref.messages) messageNames_.insert(name);
    for (auto& [name, sequence] : ref.sequences) sequenceNames_.insert(name);
    byType_[ref.type] = &ref;
    byName_[ref.name] = std::move(info);
    return ref;
}

bool invokeOperation(Described& target, const std::string& name, const MessageArg& arg) {
    const MessageInfo* m = target.typeInfo().message(name);
    // False means only that the class has no such message; once a handler is called the answer is
    // true, whatever it did with the argument.
    if (!m) return false;
    m->call(target, arg);
    return true;
}

std::string describeJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "a number with a fraction";
        default: return "an integer";
    }
}

void throwWrongType(const char* expected, const Json& got) {
    throw FieldError(std::string("wrong type: expected ") + expected + ", got " + describeJson(got));
}

float readFloat(const Json& j) {
    constexpr auto kLargest = static_cast<long long>(kLargestFileNumber);
    if (!j.is_number()) throwWrongType("number", j);
    double v = j.get<double>();
    // Checked as a double, before the narrowing to float. The negated comparison also refuses NaN,
    // which `>` would let through; the limit itself is accepted.
    if (!(std::abs(v) <= kLargestFileNumber))
        throw FieldError("out of range: " + j.dump() + " is outside " + std::to_string(-kLargest) + " to " + std::to_string(kLargest));
    return static_cast<float>(v);
}

void readNumbers(const Json& j, float* out, int n) {
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        throw FieldError("wrong type: expected an array of " + std::to_string(n) + " numbers, got " + describeJson(j));
    for (int i = 0; i < n; ++i) {
        try {
            out[i] = readFloat(j[i]);
        } catch (FieldError& e) {
            // Puts the index in front while the error passes: a bad third number gives "/2", and
            // applyFields() turns that into "/position/2" for a field named position. Numbers
            // before it have already been written to `out`.
            e.pointer = "/" + std::to_string(i) + e.pointer;
            throw;
        }
    }
}

// Stops at the first bad key, and the fields applied before it keep their new values. Fields
// without a key in `values` are left untouched.
void applyFields(Described& target, const Json& values, LoadContext& ctx, const std::vector<std::string>& skipKeys) {
    const TypeInfo& type = target.typeInfo();
    for (auto& [key, value] : values.items()) {
        if (std::find(skipKeys.begin(), skipKeys.end(), key) != skipKeys.end()) continue;
        const FieldInfo* f = type.field(key);
        if (!f) throw FieldError("unknown field '" + key + "' of " + type.name, "/" + key);
        if (!f->settable) throw FieldError("'" + key + "' of " + type.name + " is internal state and cannot be set", "/" + key);
        try {
            f->load(target, value, ctx);
        } catch (FieldError& e) {
            e.pointer = "/" + key + e.pointer;
            throw;
        }
    }
}

Json dumpFields(const Described& target) {
    Json out = Json::object();
    // Internal fields are written as well, so the result cannot always be given back to
    // applyFields(), which refuses those that are not settable.
    for (auto& f : target.typeInfo().fields) out[f.name] = f.save(target);
    return out;
}

}  // namespace ta
