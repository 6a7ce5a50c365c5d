/*
 * Parses JSON text into a document, throwing SceneError for problems it refuses, and writes
 * documents back as text. The library's parser calls Builder for each value, key and bracket;
 * Builder first updates its own record of where it is, then passes the event to the library's
 * document builder, which fills the caller's result. That record gives the depth limit its count
 * and a duplicate key its JSON pointer. Syntax errors and excess depth are placed by line and
 * column instead, by scanning the text again from its start.
 */
#include "platform/core/json_text.h"

#include <set>

#include "platform/core/errors.h"

namespace ta {

namespace {

std::string lineAndColumn(std::string_view text, size_t byte, int firstLine) {
    size_t line = static_cast<size_t>(firstLine), column = 1;
    size_t end = std::min(byte, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// The library's own document builder, with every error (syntax and number overflow alike)
/// turned into a SceneError at its place, and a depth limit.
class Builder {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;
    // The text and the label are kept by reference, so both must outlive the builder.
    Builder(Json& result, std::string_view text, const std::string& label, int firstLine,
            std::vector<std::string>* duplicates)
        : dom_(result), text_(text), label_(label), firstLine_(firstLine), duplicates_(duplicates) {}

    // Values go through value() first, so that an enclosing array's count already includes them;
    // it returns true and so never stops the parse.
    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return value() && dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return value() && dom_.string(v); }
    bool binary(Json::binary_t& v) { return value() && dom_.binary(v); }
    bool start_object(size_t n) {
        // Must come before the new level is added: the object counts as a value of the array
        // around it, not of itself.
        value();
        levels_.emplace_back().array = false;
        return enter() && dom_.start_object(n);
    }
    bool key(Json::string_t& v) {
        Level& level = levels_.back();
        // Stored ahead of the check, so that pointer() ends in the duplicate key itself.
        level.key = v;
        // The set belongs to one object, so the same key in a nested or sibling object is no
        // duplicate.
        if (!level.keys.insert(v).second) {
            std::string problem = "duplicate key '" + v + "': the object gives it twice";
            if (!duplicates_) throw SceneError(label_, pointer(), problem);
            duplicates_->push_back("at " + pointer() + ": " + problem);
        }
        return dom_.key(v);
    }
    bool end_object() {
        levels_.pop_back();
        return leave() && dom_.end_object();
    }
    bool start_array(size_t n) {
        value();
        levels_.emplace_back().array = true;
        return enter() && dom_.start_array(n);
    }
    bool end_array() {
        levels_.pop_back();
        return leave() && dom_.end_array();
    }

    // Throws rather than returning false, so no half-built document reaches the caller.
    bool parse_error(size_t byte, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        // Drop the library's prefix and keep its description of the problem.
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        if (auto pos = what.find("syntax error "); pos != std::string::npos) what = what.substr(pos);
        const char* kind = e.id == 406                 ? "number too large for a double"
                           : e.id >= 100 && e.id < 200 ? "syntax error"
                                                       : "bad value";
        // The library counts the byte it stopped on; people count the one before it.
        std::string where = lineAndColumn(text_, byte > 0 ? byte - 1 : 0, firstLine_);
        throw SceneError(label_, "", std::string(kind) + " at " + where + ": " + what);
    }

private:
    /// Where the parser is, for a duplicate key: the keys and array places that lead there.
    struct Level {
        bool array = false;
        size_t next = 0;  // an array's count of values so far
        std::string key;
        std::set<std::string> keys;
    };
    bool value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().next;
        return true;
    }
    // In {"list":[{"a":1},{"a":1,"a":2}]} the second "a" of the second object gives "/list/1/a".
    // The array has counted two values by then, hence the minus one. Stepping by two in the escape
    // loop passes over the '~' just written, so "a/b" becomes "a~1b" and is not escaped again.
    std::string pointer() const {
        std::string out;
        for (const Level& level : levels_) {
            std::string part = level.array ? std::to_string(level.next - 1) : level.key;
            // JSON pointers escape '~' and '/' inside keys.
            for (size_t at = 0; (at = part.find_first_of("~/", at)) != std::string::npos; at += 2)
                part.replace(at, 1, part[at] == '~' ? "~0" : "~1");
            out += "/" + part;
        }
        return out;
    }

    bool enter() {
        // 256 open brackets pass and the 257th throws, before the document builder opens that
        // level.
        if (++depth_ > kMaxJsonDepth)
            throw SceneError(label_, "",
                             "nesting too deep at " + lineAndColumn(text_, depthErrorByte(), firstLine_) +
                                 ": more than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects");
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }
    /// The opening bracket that went one level too deep (the library reports no place for it).
    size_t depthErrorByte() const {
        // Brackets inside strings do not nest, so the scan follows quotes and backslash escapes.
        // The parser has already accepted everything before the bracket sought, so simple matching
        // is enough.
        int depth = 0;
        bool inString = false, escaped = false;
        for (size_t i = 0; i < text_.size(); ++i) {
            char c = text_[i];
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > kMaxJsonDepth) return i;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return text_.size();
    }

    Dom dom_;
    std::string_view text_;
    const std::string& label_;
    int firstLine_;
    std::vector<std::string>* duplicates_;
    std::vector<Level> levels_;
    int depth_ = 0;
};

}  // namespace

std::string jsonText(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json parseJsonFile(std::string_view text, const std::string& label, int firstLine,
                   std::vector<std::string>* duplicates) {
    Json result;
    Builder builder(result, text, label, firstLine, duplicates);
    // The returned flag can be ignored, since parse_error throws instead of reporting false.
    Json::sax_parse(text.begin(), text.end(), &builder);
    return result;
}

}  // namespace ta
