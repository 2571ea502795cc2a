// Help files as data: what each construct of the format parses to, the
// broken files it refuses with their line, and the program's own help file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "help/help_file.h"

namespace {

using win16::help::Block;
using win16::help::HelpFile;
using win16::help::parse_help_file;
using win16::help::Span;
using win16::help::Text;

// Feeds help text to parse_help_file and checks the result as plain data, with no window. Good
// input goes through this helper, which records a failure with the parser's line and message and
// then hands back an empty HelpFile, so callers have to assert the number of topics before they
// index them. Broken input calls the parser directly and looks at the error instead. The last two
// tests cover the topic built from an error and the help file on disk.
HelpFile parsed(const std::string& text)
{
    auto result = parse_help_file(text);
    EXPECT_TRUE(result.file.has_value()) << "line " << result.error.line << ": " << result.error.message;
    return result.file.value_or(HelpFile {});
}

// The two empty members are the rows of a table and the lines of an example, which text blocks
// leave unused.
Block paragraph(Text text) { return Block {Block::Kind::paragraph, std::move(text), {}, {}}; }
Block item(Text text) { return Block {Block::Kind::list_item, std::move(text), {}, {}}; }

TEST(HelpFileTest, TopicsWithTheirTitlesKeywordsAndText)
{
    const HelpFile file = parsed(
        "; a comment\r\n"
        ".title Some Help\r\n"
        ".topic contents Contents\r\n"
        ".keywords index;  start here ; contents\r\n"
        "First line\r\n"
        "second line, see {the other|other}.\r\n"
        "\r\n"
        "- one {{braced}}\r\n"
        "  carried on\r\n"
        "- two\r\n"
        "After.\r\n"
        "\r\n"
        ".topic other The Other Topic\r\n"
        "| A | {B|contents} |\r\n"
        "|  | d |\r\n"
        "Below the table.\r\n"
        ".example\r\n"
        "[Section]\r\n"
        "   Key={not|a jump}\r\n"
        "\r\n"
        ".end\r\n");
    EXPECT_EQ(file.title, "Some Help");
    ASSERT_EQ(file.topics.size(), 2u);
    EXPECT_EQ(file.topics[0].name, "contents");
    EXPECT_EQ(file.topics[0].title, "Contents");
    EXPECT_EQ(file.topics[0].keywords, (std::vector<std::string> {"index", "start here", "contents"}));
    // Neighbouring lines join with one space, and a jump splits the text into spans whose second
    // member is the target, empty for plain text. "After." follows "- two" with no blank line
    // between, so it carries on that item instead of starting a paragraph.
    const std::vector<Block> first = {
        paragraph({{"First line second line, see ", ""}, {"the other", "other"}, {".", ""}}),
        item({{"one {braced} carried on", ""}}),
        item({{"two After.", ""}}),
    };
    EXPECT_EQ(file.topics[0].blocks, first);

    const auto& blocks = file.topics[1].blocks;
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].kind, Block::Kind::table);
    // Cells lose the blanks at their edges, and a cell with nothing in it is a Text without spans,
    // not one span of empty text.
    const std::vector<std::vector<Text>> rows = {
        {{{"A", ""}}, {{"B", "contents"}}},
        {{}, {{"d", ""}}},
    };
    EXPECT_EQ(blocks[0].rows, rows);
    EXPECT_EQ(blocks[1], paragraph({{"Below the table.", ""}}));
    EXPECT_EQ(blocks[2].kind, Block::Kind::example);
    // Lines of an example are kept as written: the indent, the braces and the empty line before
    // .end all survive, and no jump is read from them.
    EXPECT_EQ(blocks[2].lines, (std::vector<std::string> {"[Section]", "   Key={not|a jump}", ""}));
    EXPECT_EQ(file.find("other"), &file.topics[1]);
    EXPECT_EQ(file.find("missing"), nullptr);
}

struct BrokenCase {
    const char* text;
    int line;
    const char* message_part;
};

TEST(HelpFileTest, BrokenFilesAreRefusedWithTheirLine)
{
    const BrokenCase cases[] = {
        /* 0 */ {"", 0, "no topics"},
        /* 1 */ {"; only a comment\n", 0, "no topics"},
        /* 2 */ {"text first\n.topic a A\n", 1, "before the first .topic"},
        /* 3 */ {".topic a A\nsee {this|a\n", 2, "not closed"},
        /* 4 */ {".topic a A\nsee {this\n", 2, "not closed"},
        /* 5 */ {".topic a A\nsee {this}\n", 2, "not closed"},
        /* 6 */ {".topic a A\n\nsee {this|b}\n", 3, "not there: b"},
        /* 7 */ {".topic a A\nsee {|a}\n", 2, "needs its text"},
        /* 8 */ {".topic a A\nsee {x|}\n", 2, "name of a topic"},
        /* 9 */ {".topic a A\nsee {x|Upper}\n", 2, "name of a topic"},
        /* 10 */ {".topic a A\na } here\n", 2, "outside a jump"},
        /* 11 */ {".topic a A\n.topic a B\n", 2, "second topic named a"},
        /* 12 */ {".topic Bad Title\n", 1, "name"},
        /* 13 */ {".topic a\n", 1, "needs a title"},
        /* 14 */ {".topic a A\n.example\nx\n", 2, "no .end"},
        /* 15 */ {".topic a A\n.end\n", 2, "without .example"},
        /* 16 */ {".topic a A\n.bold x\n", 2, "unknown command: .bold"},
        /* 17 */ {".topic a A\n.keywords one;;two\n", 2, "keyword"},
        /* 18 */ {".topic a A\n.keywords\n", 2, "keyword"},
        /* 19 */ {".topic a A\n| x | y |\n| z |\n", 3, "1 cells in a table of 2"},
        /* 20 */ {".topic a A\n| x | y\n", 2, "ends with '|'"},
        /* 21 */ {".topic a A\n.title Late\n", 2, ".title comes once"},
        /* 22 */ {".title One\n.title Two\n.topic a A\n", 2, ".title comes once"},
        /* 23 */ {".keywords x\n.topic a A\n", 1, "before the first .topic"},
        /* 24 */ {".topic a A\nt\tab\n", 2, "tab"},
        /* 25 */ {".topic a A\ncaf\xC3\xA9\n", 2, "not plain ASCII"},
        /* 26 */ {".topic a A\nbell \x07 here\n", 2, "not plain ASCII"},
        /* 27 */ {".topic a A\n| {x|a} | {y|b} |\n", 2, "not there: b"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const BrokenCase& c = cases[i];
        const auto result = parse_help_file(c.text);
        EXPECT_FALSE(result.file.has_value()) << "case " << i;
        EXPECT_EQ(result.error.line, c.line) << "case " << i;
        EXPECT_NE(result.error.message.find(c.message_part), std::string::npos)
            << "case " << i << ": " << result.error.message;
    }
}

TEST(HelpFileTest, AFileTooLargeIsRefusedUnread)
{
    // The heading adds 11 bytes to a body that already has the maximum size, so the text is 11
    // bytes over.
    const std::string text = ".topic a A\n" + std::string(win16::help::max_help_file_size, 'x');
    const auto result = parse_help_file(text);
    EXPECT_FALSE(result.file.has_value());
    EXPECT_NE(result.error.message.find("larger"), std::string::npos);
}

TEST(HelpFileTest, AnErrorBecomesATopicThatSaysWhereItIs)
{
    // The first block names the file and the line, the second carries the parser's message
    // unchanged.
    const HelpFile file = win16::help::help_file_error("TAPESTRO.HLP", {12, "The jump is not closed."});
    ASSERT_EQ(file.topics.size(), 1u);
    ASSERT_EQ(file.topics[0].blocks.size(), 2u);
    EXPECT_EQ(file.topics[0].blocks[0].text[0].text,
              "The help file TAPESTRO.HLP cannot be shown. There is an error on line 12:");
    EXPECT_EQ(file.topics[0].blocks[1].text[0].text, "The jump is not closed.");
}

// The help that ships: it parses, every topic can be reached from the
// contents, and every topic has keywords for Search.
TEST(HelpFileTest, TheProgramsHelpFileParsesAndEveryTopicIsReachable)
{
    // Binary mode hands the parser the line ends just as they are on disk.
    std::ifstream in(HELP_SOURCE_FILE, std::ios::binary);
    ASSERT_TRUE(in) << HELP_SOURCE_FILE;
    std::stringstream text;
    text << in.rdbuf();
    const HelpFile file = parsed(text.str());
    ASSERT_FALSE(file.topics.empty());
    EXPECT_EQ(file.title, "Tapestro Help");
    // Only jumps in the first topic's own text are gathered, one step deep. A topic linked solely
    // from another topic, or from a table cell in the contents, would fail here. The first topic
    // counts as reached without a jump.
    std::vector<std::string> reached = {file.topics[0].name};
    for (const Block& block : file.topics[0].blocks)
        for (const Span& span : block.text)
            if (!span.jump.empty())
                reached.push_back(span.jump);
    for (const auto& topic : file.topics) {
        EXPECT_NE(std::find(reached.begin(), reached.end(), topic.name), reached.end()) << topic.name;
        EXPECT_FALSE(topic.keywords.empty()) << topic.name;
    }
}

}  // namespace
