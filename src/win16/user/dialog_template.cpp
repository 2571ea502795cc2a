#include "user/dialog_template.h"

#include <strings.h>

#include <cctype>
#include <cstdint>

namespace win16 {

namespace {

struct Name {
    const char* name;
    DWORD value;
};

constexpr Name kStyles[] = {
    {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD}, {"WS_VISIBLE", WS_VISIBLE}, {"WS_DISABLED", WS_DISABLED},
    {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER}, {"WS_DLGFRAME", WS_DLGFRAME},
    {"WS_SYSMENU", WS_SYSMENU}, {"WS_VSCROLL", WS_VSCROLL}, {"WS_GROUP", WS_GROUP}, {"WS_TABSTOP", WS_TABSTOP},
    {"DS_ABSALIGN", DS_ABSALIGN}, {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME},
    {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER}, {"SS_RIGHT", SS_RIGHT}, {"SS_ICON", SS_ICON},
    {"SS_WHITEFRAME", SS_WHITEFRAME},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON}, {"BS_CHECKBOX", BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX}, {"BS_RADIOBUTTON", BS_RADIOBUTTON}, {"BS_GROUPBOX", BS_GROUPBOX},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"ES_LEFT", ES_LEFT}, {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST}, {"CBS_SORT", CBS_SORT},
};

constexpr const char* kClasses[] = {"Static", "Button", "Edit", "ComboBox"};

struct Token {
    enum Kind { word, number, string, comma, bar } kind;
    std::string text;        // a word or a string's content
    std::int64_t value = 0;  // a number
};

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A decimal or 0x hexadecimal number with an optional minus, of at most ten
// digits; nullopt for anything else.
std::optional<std::int64_t> number_of(std::string_view text)
{
    const bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        int digit = -1;
        if (std::isdigit(u))
            digit = u - '0';
        else if (base == 16 && std::isxdigit(u))
            digit = std::tolower(u) - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
    }
    return negative ? -value : value;
}

// The tokens of one line; nullopt when it holds something no token starts with.
std::optional<std::vector<Token>> tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else if (c == ',' || c == '|') {
            tokens.push_back(Token {c == ',' ? Token::comma : Token::bar, {}});
            ++at;
        } else if (c == '"') {
            std::string text;
            for (++at;; ++at) {
                if (at >= line.size())
                    return std::nullopt;  // unterminated
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        text.push_back('"');
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                text.push_back(line[at]);
            }
            tokens.push_back(Token {Token::string, std::move(text)});
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t end = at + 1;
            while (end < line.size() && is_word_char(line[end]))
                ++end;
            const std::optional<std::int64_t> value = number_of(line.substr(at, end - at));
            if (!value)
                return std::nullopt;
            tokens.push_back(Token {Token::number, {}, *value});
            at = end;
        } else if (is_word_char(c)) {
            std::size_t end = at;
            while (end < line.size() && is_word_char(line[end]))
                ++end;
            tokens.push_back(Token {Token::word, std::string(line.substr(at, end - at))});
            at = end;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// Reads the tokens of one statement in order; any misfit makes it fail, and
// it stays failed.
class Reader {
public:
    explicit Reader(const std::vector<Token>& tokens) : m_tokens(tokens) { }

    bool ok() const { return m_ok; }
    bool at_end() const { return m_at == m_tokens.size(); }
    bool done() const { return m_ok && at_end(); }

    bool word(const char* expected)
    {
        const Token* token = next(Token::word);
        return token && strcasecmp(token->text.c_str(), expected) == 0 ? true : fail();
    }
    std::string string()
    {
        const Token* token = next(Token::string);
        return token ? token->text : std::string();
    }
    std::int64_t number(std::int64_t low, std::int64_t high)
    {
        const Token* token = next(Token::number);
        if (token && token->value >= low && token->value <= high)
            return token->value;
        fail();
        return 0;
    }
    void comma() { next(Token::comma); }
    // Style names and numbers joined by '|'.
    DWORD style()
    {
        DWORD style = style_term();
        while (m_ok && !at_end() && m_tokens[m_at].kind == Token::bar) {
            ++m_at;
            style |= style_term();
        }
        return style;
    }
    std::string class_name()
    {
        const Token* token = next(Token::word);
        if (token)
            for (const char* name : kClasses)
                if (strcasecmp(token->text.c_str(), name) == 0)
                    return name;
        fail();
        return {};
    }

private:
    const Token* next(Token::Kind kind)
    {
        if (!m_ok || at_end() || m_tokens[m_at].kind != kind) {
            fail();
            return nullptr;
        }
        return &m_tokens[m_at++];
    }
    bool fail()
    {
        m_ok = false;
        return false;
    }
    DWORD style_term()
    {
        if (!m_ok || at_end())
            return fail();
        if (m_tokens[m_at].kind == Token::number)
            return static_cast<DWORD>(number(0, UINT32_MAX));
        const Token* token = next(Token::word);
        if (token)
            for (const Name& name : kStyles)
                if (token->text == name.name)
                    return name.value;
        return fail();
    }

    const std::vector<Token>& m_tokens;
    std::size_t m_at = 0;
    bool m_ok = true;
};

constexpr std::int64_t kLeast = INT16_MIN;
constexpr std::int64_t kMost = INT16_MAX;

// x, y, cx, cy after a comma each but the first.
bool read_rectangle(Reader& reader, int& x, int& y, int& cx, int& cy)
{
    x = static_cast<int>(reader.number(kLeast, kMost));
    reader.comma();
    y = static_cast<int>(reader.number(kLeast, kMost));
    reader.comma();
    cx = static_cast<int>(reader.number(0, kMost));
    reader.comma();
    cy = static_cast<int>(reader.number(0, kMost));
    return reader.ok();
}

std::optional<DialogItemTemplate> read_control(Reader& reader)
{
    DialogItemTemplate item;
    reader.word("CONTROL");
    item.text = reader.string();
    reader.comma();
    item.id = static_cast<WORD>(reader.number(-1, UINT16_MAX));
    reader.comma();
    item.class_name = reader.class_name();
    reader.comma();
    item.style = reader.style();
    reader.comma();
    read_rectangle(reader, item.x, item.y, item.cx, item.cy);
    if (!reader.done())
        return std::nullopt;
    return item;
}

bool starts_with_word(const std::vector<Token>& tokens, const char* word)
{
    return tokens.front().kind == Token::word && strcasecmp(tokens.front().text.c_str(), word) == 0;
}

}  // namespace

std::optional<DialogTemplate> parse_dialog_template(std::string_view script)
{
    enum class Part { header, options, controls, after };
    Part part = Part::header;
    DialogTemplate result;
    bool have_style = false;
    bool have_caption = false;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line.substr(first, 2) == "//")
            continue;
        const std::optional<std::vector<Token>> tokens = tokenize(line);
        if (!tokens)
            return std::nullopt;
        Reader reader(*tokens);
        switch (part) {
        case Part::header:
            result.id = static_cast<WORD>(reader.number(1, UINT16_MAX));
            reader.word("DIALOG");
            if (!read_rectangle(reader, result.x, result.y, result.cx, result.cy) || !reader.done())
                return std::nullopt;
            part = Part::options;
            break;
        case Part::options:
            if (starts_with_word(*tokens, "STYLE") && !have_style) {
                reader.word("STYLE");
                result.style = reader.style();
                have_style = true;
            } else if (starts_with_word(*tokens, "CAPTION") && !have_caption) {
                reader.word("CAPTION");
                result.caption = reader.string();
                have_caption = true;
            } else {
                reader.word("BEGIN");
                part = Part::controls;
            }
            if (!reader.done())
                return std::nullopt;
            break;
        case Part::controls:
            if (tokens->size() == 1 && starts_with_word(*tokens, "END")) {
                part = Part::after;
                break;
            }
            if (result.items.size() == max_dialog_items)
                return std::nullopt;
            if (std::optional<DialogItemTemplate> item = read_control(reader))
                result.items.push_back(std::move(*item));
            else
                return std::nullopt;
            break;
        case Part::after:
            return std::nullopt;
        }
    }
    if (part != Part::after)
        return std::nullopt;
    return result;
}

DialogItemTemplate visible_control(std::string text, WORD id, std::string class_name, DWORD style, int x, int y,
                                   int cx, int cy)
{
    const DWORD visible_child = static_cast<DWORD>(style | WS_CHILD | WS_VISIBLE);
    return DialogItemTemplate {std::move(text), id, std::move(class_name), visible_child, x, y, cx, cy};
}

}  // namespace win16
