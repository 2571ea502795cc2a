/*
 * Parses a help file line by line in one pass and stops at the first error. run() cuts the lines,
 * line() decides what each one is, and command(), text_line() and table_row() add to the last
 * topic, with inline_text() splitting text into plain spans and jumps. Jumps are collected on the
 * way and checked at the end, because a topic may be named before it is defined. An error can
 * itself be turned into a one-topic help file, so a viewer has something to show either way.
 */
#include "help/help_file.h"

#include <algorithm>

namespace win16::help {

namespace {

constexpr std::size_t max_name_length = 32;
constexpr std::size_t max_title_length = 80;
constexpr std::size_t max_keyword_length = 60;

// A jump kept with its line, so that a missing topic can still be reported where it was named.
struct JumpUse {
    std::string name;
    int line;
};

// Strips spaces only; line() has refused tabs by then. The result is a view into the same text.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool is_name(std::string_view name)
{
    return !name.empty() && name.size() <= max_name_length && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Adds text to the end of a paragraph's spans, joining plain text to plain text.
void append(Text& text, Span span)
{
    // Jumps at the start or end of a text leave empty plain pieces around them, which are dropped
    // here.
    if (span.text.empty())
        return;
    if (!text.empty() && text.back().jump.empty() && span.jump.empty())
        text.back().text += span.text;
    else
        text.push_back(std::move(span));
}

// The state of one parse. A parser is used for one text only, as nothing is reset.
class Parser {
public:
    ParsedHelpFile run(std::string_view text);

private:
    // Returns false in every case, so a caller can record the error and give up in one statement.
    // The error gets the line in m_line.
    bool fail(std::string message)
    {
        m_error = {m_line, std::move(message)};
        return false;
    }
    bool line(std::string_view text);
    bool command(std::string_view text);
    bool text_line(std::string_view text);
    bool table_row(std::string_view text);
    // Reads the inline text of one line (jumps and doubled braces) onto out.
    bool inline_text(std::string_view text, Text& out);
    // Needs at least one topic; line() and command() check for that before anything calls it.
    Topic& topic() { return m_file.topics.back(); }
    // The block itself stays in the topic; only the next line is kept from joining it.
    void end_block() { m_open = false; }

    HelpFile m_file;
    HelpFileError m_error;
    int m_line = 0;
    bool m_open = false;  // the last block takes more lines
    int m_example_line = 0;  // where an open .example began; 0 for none
    std::vector<JumpUse> m_jumps;
};

ParsedHelpFile Parser::run(std::string_view text)
{
    if (text.size() > max_help_file_size)
        return {std::nullopt, {0, "The file is larger than 1 MB."}};
    while (!text.empty()) {
        ++m_line;
        // For a last line without a newline, end is npos and substr takes the rest. A newline at
        // the very end adds no further line.
        const auto end = text.find('\n');
        std::string_view current = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!current.empty() && current.back() == '\r')
            current.remove_suffix(1);
        if (!line(current))
            return {std::nullopt, m_error};
    }
    if (m_example_line) {
        // The error is to name the line where the example began, not the last line of the file.
        m_line = m_example_line;
        fail("The .example has no .end.");
        return {std::nullopt, m_error};
    }
    if (m_file.topics.empty())
        return {std::nullopt, {0, "The file has no topics."}};
    // In file order, so the first bad jump is the one reported.
    for (const JumpUse& jump : m_jumps)
        if (!m_file.find(jump.name))
            return {std::nullopt, {jump.line, "The jump goes to a topic that is not there: " + jump.name + "."}};
    return {std::move(m_file), {}};
}

bool Parser::line(std::string_view text)
{
    // Checked before the kind of line is known, so it holds for comments and examples too.
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E)
            return fail(c == '\t' ? "A tab: use spaces." : "A character that is not plain ASCII text.");
    // Trailing blanks are dropped in examples as well, so ".end  " still closes one.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);

    // This comes before the other tests: inside an example, blank lines and lines that begin with
    // ';', '.' or '|' are content, and only ".end" is special.
    if (m_example_line) {
        if (text == ".end") {
            m_example_line = 0;
            end_block();
        } else {
            topic().blocks.back().lines.emplace_back(text);
        }
        return true;
    }
    // A comment does not end the block, so a paragraph goes on after it.
    if (text.starts_with(';'))
        return true;
    if (text.empty()) {
        end_block();
        return true;
    }
    if (text.starts_with('.'))
        return command(text);
    if (m_file.topics.empty())
        return fail("Text before the first .topic.");
    if (text.starts_with('|'))
        return table_row(text);
    return text_line(text);
}

bool Parser::command(std::string_view text)
{
    // ".topic contents Contents" gives the word ".topic" and the rest "contents Contents".
    const auto space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trimmed(text.substr(space));
    end_block();
    if (word == ".title") {
        // A title is never accepted empty, so a non-empty one means .title has been seen.
        if (!m_file.topics.empty() || !m_file.title.empty())
            return fail(".title comes once, before the first topic.");
        if (rest.empty() || rest.size() > max_title_length)
            return fail("The .title needs a title of 1 to 80 characters.");
        m_file.title = rest;
        return true;
    }
    if (word == ".topic") {
        const auto gap = rest.find(' ');
        const std::string_view name = rest.substr(0, gap);
        const std::string_view title = gap == std::string_view::npos ? std::string_view() : trimmed(rest.substr(gap));
        if (!is_name(name))
            return fail("A topic's name is 1 to 32 lower-case letters, digits or '-'.");
        if (title.empty() || title.size() > max_title_length)
            return fail("The topic needs a title of 1 to 80 characters.");
        // Names must be unique, as find() returns the first match and a jump has nothing but the
        // name.
        if (m_file.find(name))
            return fail("A second topic named " + std::string(name) + ".");
        m_file.topics.push_back(Topic {std::string(name), std::string(title), {}, {}});
        return true;
    }
    if (m_file.topics.empty())
        return fail(std::string(word) + " before the first .topic.");
    if (word == ".keywords") {
        std::string_view list = rest;
        // "contents; index" gives "contents" and then "index". An empty piece, such as one after a
        // final ';', is an error. A second .keywords line adds to the first.
        while (true) {
            const auto semicolon = list.find(';');
            const std::string_view keyword = trimmed(list.substr(0, semicolon));
            if (keyword.empty() || keyword.size() > max_keyword_length)
                return fail("A keyword is 1 to 60 characters, keywords separated by ';'.");
            topic().keywords.emplace_back(keyword);
            if (semicolon == std::string_view::npos)
                return true;
            list = list.substr(semicolon + 1);
        }
    }
    // With text after it, .example falls through and is reported as an unknown command.
    if (word == ".example" && rest.empty()) {
        topic().blocks.push_back(Block {Block::Kind::example, {}, {}, {}});
        m_example_line = m_line;
        return true;
    }
    // The .end of an open example is taken by line() and does not get here.
    if (word == ".end")
        return fail(".end without .example.");
    return fail("An unknown command: " + std::string(word) + ".");
}

bool Parser::text_line(std::string_view text)
{
    const bool item = text.starts_with("- ");
    // A new item starts a block even when one is open, and text right after a table starts a
    // paragraph of its own.
    if (item || !m_open || topic().blocks.back().kind == Block::Kind::table) {
        topic().blocks.push_back(Block {item ? Block::Kind::list_item : Block::Kind::paragraph, {}, {}, {}});
        m_open = true;
        if (item)
            text = trimmed(text.substr(2));
    } else {
        // The line break becomes one space: "one" and "two" on two lines read "one two".
        append(topic().blocks.back().text, Span {" ", ""});
    }
    return inline_text(trimmed(text), topic().blocks.back().text);
}

bool Parser::table_row(std::string_view text)
{
    // A single '|' cannot be both the first bar and the last, hence the length test.
    if (text.size() < 2 || text.back() != '|')
        return fail("A table row begins and ends with '|'.");
    // The cells lie between the bars outside jumps.
    std::vector<std::string_view> cells;
    // In "| Key | What |" the bar at 6 ends the cell " Key ", and start moves to 7; the last cell,
    // " What ", is added after the loop.
    std::size_t start = 1;
    bool in_jump = false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        // A doubled brace is skipped as a pair, so it does not count as the start or end of a
        // jump. The bar in {text|topic} does not split a cell.
        if (!in_jump && (c == '{' || c == '}') && text[i + 1] == c)
            ++i;
        else if (c == '{')
            in_jump = true;
        else if (c == '}')
            in_jump = false;
        else if (c == '|' && !in_jump) {
            cells.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(text.substr(start, text.size() - 1 - start));

    // m_open is tested first because a new topic has no last block to look at.
    const bool continues = m_open && topic().blocks.back().kind == Block::Kind::table;
    if (!continues) {
        topic().blocks.push_back(Block {Block::Kind::table, {}, {}, {}});
        m_open = true;
    }
    // Taken only after the push_back, which may move the blocks.
    Block& table = topic().blocks.back();
    // A table that continues has its first row, since a row that fails ends the parse.
    if (continues && cells.size() != table.rows.front().size())
        return fail("A table row with " + std::to_string(cells.size()) + " cells in a table of "
                    + std::to_string(table.rows.front().size()) + ".");
    std::vector<Text> row(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!inline_text(trimmed(cells[i]), row[i]))
            return false;
    table.rows.push_back(std::move(row));
    return true;
}

bool Parser::inline_text(std::string_view text, Text& out)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Pairs are tested before single braces, so "{{x}}" reads "{x}" and is no jump.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            plain.push_back(c);
            ++i;
            continue;
        }
        if (c == '}')
            return fail("A '}' outside a jump: write }} for a brace.");
        if (c != '{') {
            plain.push_back(c);
            continue;
        }
        // For "A {jump|settings}", i is 2, bar 7 and close 16: the shown text is the 4 characters
        // from 3, the name the 8 from 8.
        const auto close = text.find('}', i);
        const auto bar = text.find('|', i);
        if (close == std::string_view::npos || bar == std::string_view::npos || bar > close)
            return fail("The jump is not closed: write {text|topic} on one line.");
        const std::string_view shown = trimmed(text.substr(i + 1, bar - i - 1));
        const std::string_view name = trimmed(text.substr(bar + 1, close - bar - 1));
        if (shown.empty() || shown.find('{') != std::string_view::npos)
            return fail("A jump needs its text: {text|topic}.");
        if (!is_name(name))
            return fail("A jump needs the name of a topic: {text|topic}.");
        append(out, Span {std::move(plain), ""});
        // A moved-from string has no certain content, so it is emptied before it is used again.
        plain.clear();
        append(out, Span {std::string(shown), std::string(name)});
        m_jumps.push_back(JumpUse {std::string(name), m_line});
        i = close;
    }
    append(out, Span {std::move(plain), ""});
    return true;
}

}  // namespace

// The pointer goes into topics and holds only while that vector is unchanged.
const Topic* HelpFile::find(std::string_view name) const
{
    const auto it = std::find_if(topics.begin(), topics.end(), [name](const Topic& t) { return t.name == name; });
    return it == topics.end() ? nullptr : &*it;
}

ParsedHelpFile parse_help_file(std::string_view text) { return Parser().run(text); }

HelpFile help_file_error(std::string_view file_name, const HelpFileError& error)
{
    std::string where = "The help file " + std::string(file_name) + " cannot be shown.";
    if (error.line > 0)
        where += " There is an error on line " + std::to_string(error.line) + ":";
    Topic topic {"error", "Help File Error", {}, {}};
    topic.blocks.push_back(Block {Block::Kind::paragraph, {Span {where, ""}}, {}, {}});
    topic.blocks.push_back(Block {Block::Kind::paragraph, {Span {error.message, ""}}, {}, {}});
    return HelpFile {"Help", {std::move(topic)}};
}

}  // namespace win16::help
