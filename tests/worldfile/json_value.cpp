/*
 * Turns a line of JSON into a tree of values by recursive descent. One position, at_, moves
 * forward through the text: value() looks at the next character and hands over to the reader for
 * that kind, and arrays and objects call value() again for their contents. A false result goes
 * straight up and may leave the output half filled, so Parse() drops it and returns nullopt.
 */
#include "json_value.h"

#include <charconv>

namespace testing_json {

namespace {

class Parser
{
public:
    explicit Parser(std::string_view text)
        : text_(text)
    {}

    // On success at_ is just past the value. Whatever starts no other kind goes to number(), which
    // also turns away stray characters: in "[1,]" the comma calls for another value, number()
    // meets the "]" and the parse fails.
    bool value(Value &out)
    {
        skipBlanks();
        if (at_ >= text_.size())
            return false;
        char c = text_[at_];
        if (c == '"') {
            out.kind = Value::Kind::String;
            return string(out.text);
        }
        if (c == '[')
            return array(out);
        if (c == '{')
            return object(out);
        if (text_.substr(at_, 4) == "null") {
            at_ += 4;
            out.kind = Value::Kind::Null;
            return true;
        }
        return number(out);
    }

    // Parse() needs this after value(): "1 2" reads as 1 and is refused because the 2 is left
    // over.
    bool atEnd()
    {
        skipBlanks();
        return at_ == text_.size();
    }

private:
    void skipBlanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }

    bool take(char c)
    {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // The lead byte takes the top bits and each later byte six more: 0xE9 becomes 0xC3 (0xC0 | 3)
    // and 0xA9 (0x80 | 0x29).
    static void appendUtf8(unsigned code, std::string &out)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool escape(std::string &out)
    {
        if (at_ >= text_.size())
            return false;
        char c = text_[at_++];
        switch (c) {
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'u': {
            unsigned code = 0;
            auto [end, error] =
                std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
            if (error != std::errc() || end != text_.data() + at_ + 4)
                return false;
            at_ += 4;
            appendUtf8(code, out);
            return true;
        }
        default:
            out += c;
            return true; // \" \\ \/
        }
    }

    // Expects at_ on the opening quote. escape() consumes the character after a backslash, so an
    // escaped quote doesn't end the string.
    bool string(std::string &out)
    {
        ++at_;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"')
                return true;
            if (c != '\\')
                out += c;
            else if (!escape(out))
                return false;
        }
        return false;
    }

    bool number(Value &out)
    {
        out.kind = Value::Kind::Number;
        auto [end, error] =
            std::from_chars(text_.data() + at_, text_.data() + text_.size(), out.number);
        if (error != std::errc())
            return false;
        // from_chars stops at the first character outside the number, so for "12,3" at_ lands on
        // the comma that array() takes next.
        at_ = static_cast<std::size_t>(end - text_.data());
        return true;
    }

    bool array(Value &out)
    {
        out.kind = Value::Kind::Array;
        ++at_;
        if (take(']'))
            return true;
        do {
            if (!value(out.items.emplace_back()))
                return false;
        } while (take(','));
        return take(']');
    }

    bool object(Value &out)
    {
        out.kind = Value::Kind::Object;
        ++at_;
        if (take('}'))
            return true;
        do {
            std::string name;
            skipBlanks();
            if (at_ >= text_.size() || text_[at_] != '"' || !string(name) || !take(':'))
                return false;
            if (!value(out.members[name]))
                return false;
        } while (take(','));
        return take('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

const Value &Value::operator[](const std::string &name) const
{
    // Static, so the returned reference outlives the call. It has no members itself, so a chained
    // lookup such as v["a"]["b"] also ends here when "a" is missing.
    static const Value null;
    auto found = members.find(name);
    return found == members.end() ? null : found->second;
}

std::optional<Value> Parse(std::string_view line)
{
    Parser parser(line);
    Value value;
    if (!parser.value(value) || !parser.atEnd())
        return std::nullopt;
    return value;
}

} // namespace testing_json
