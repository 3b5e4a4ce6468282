// The library's messages name its own parameters (min_quality, date, ...),
// never a program's options, and hold no asterisks: every string literal of
// the library's sources (src/ without the programs' src/run and src/convert)
// is free of "--" before a name and of "***".
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal {
    std::string text;
    int line;
};

// The string literals of C++ source text, comments, character literals and
// digit separators passed over; raw strings taken whole.
std::vector<Literal> string_literals(const std::string& s) {
    std::vector<Literal> found;
    int line = 1;
    auto count_lines = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < s.size(); ++k) line += s[k] == '\n';
    };
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t start = i;
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2) + 2;
        } else if (s.compare(i, 2, "R\"") == 0) {
            const std::size_t open = s.find('(', i);
            const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = s.find(close, open);
            found.push_back({s.substr(open + 1, end - open - 1), line});
            i = end + close.size();
        } else if (s[i] == '"' ||
                   (s[i] == '\'' &&
                    !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            const char quote = s[i++];
            while (i < s.size() && s[i] != quote) i += s[i] == '\\' ? 2 : 1;
            if (quote == '"') found.push_back({s.substr(start + 1, i - start - 1), line});
            ++i;
        } else {
            ++i;
        }
        if (i > s.size()) i = s.size();
        count_lines(start, i);
    }
    return found;
}

// What a message of the library must not hold, or an empty text.
std::string fault(const std::string& literal) {
    if (literal.starts_with("--")) return "an option's \"--\"";
    for (std::size_t at = literal.find("--"); at != std::string::npos;
         at = literal.find("--", at + 1))
        if (at + 2 < literal.size() && literal[at + 2] >= 'a' && literal[at + 2] <= 'z')
            return "an option";
    if (literal.find("***") != std::string::npos) return "asterisks";
    return {};
}

TEST(LibraryWords, ScannerFindsLiteralsOutsideComments) {
    const auto found = string_literals(
        "// \"--gps\" in a comment\n/* \"***\" */ f('\"', \"a \\\"--x\\\" b\");\n"
        "g(R\"x(--raw\n)x\", 1'000, \"--\");\n");
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[0].text, "a \\\"--x\\\" b");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].text, "--raw\n");
    EXPECT_EQ(found[2].line, 4);
    EXPECT_FALSE(fault(found[0].text).empty());
    EXPECT_EQ(fault("a -- b, x--, 12**3"), "");
}

TEST(LibraryWords, NoOptionOrAsterisksInTheLibrarysLiterals) {
    const fs::path src = LIBRARY_SOURCE_DIR;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        const std::string folder = path.parent_path().filename().string();
        // src/report/accuracy prints tolvek-accuracy's table and verdict in that program's words.
        if (folder == "run" || folder == "convert" || folder == "accuracy" ||
            path.filename() == "main.cpp")
            continue;
        if (path.extension() != ".cpp" && path.extension() != ".hpp") continue;
        ++files;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        for (const Literal& l : string_literals(text.str())) {
            const std::string why = fault(l.text);
            EXPECT_TRUE(why.empty()) << fs::relative(path, src).string() << ":" << l.line << ": "
                                     << why << " in \"" << l.text << "\"";
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
