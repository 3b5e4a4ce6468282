#include "api/dialogue.hpp"

#include <array>

#include "formats/input.hpp"
#include "grid/constants.hpp"
#include "text/console.hpp"
#include "text/failure.hpp"
#include "text/shown.hpp"

namespace tolvek {
namespace {

// The source is named as its reader names it ("standard input" for a run), so
// a helper program reading a dialogue file gets the file's name here.
[[noreturn]] void early_end(const FreeReader& in, const std::string& missing) {
    throw RunFailure{
        exit_file, in.name() + " ended before the dialogue was complete (" + missing + " missing)"};
}

// A name line may be longer than the name field. Blanks beyond the field (a
// blank-padded line, however long) are no cut; anything else is, and the run
// says so once it goes on.
std::string read_name(FreeReader& in, const char* role, long line_number, HeldWarnings& held) {
    std::array<char, name_width> line;
    std::size_t length;
    std::size_t whole;  // the line without its trailing blanks
    switch (in.read_line(line, length, whole)) {
        case ReadStatus::end_of_file:
            early_end(in, std::string("the ") + role + " file name");
        case ReadStatus::bad_value:
            throw RunFailure{exit_bad_value, in.bad_message()};
        case ReadStatus::complete:
            break;
    }
    std::string name = file_name(line.data(), name_width);
    if (whole > name_width) {
        held.add(in.name() + ", line " + std::to_string(line_number) + ": the " + role +
                 " file name is " + std::to_string(whole) +
                 " characters long and was cut at character " + std::to_string(name_width) +
                 " to \"" + shown(name) + "\"; names given with ins and gps are taken whole");
    }
    return name;
}

}  // namespace

std::string file_name(const char* line, std::size_t width) {
    while (width > 0 && line[width - 1] == ' ') --width;
    return std::string(line, width);
}

Dialogue read_dialogue(FreeReader& in, HeldWarnings& held) {
    Dialogue p;
    p.ins_file = read_name(in, "INS", 1, held);
    p.gps_file = read_name(in, "GPS", 2, held);
    const std::array<Target, 6> values = {real_var(p.t0),
                                          real_var(p.t1),
                                          real_var(p.tshift),
                                          real_var(p.tau),
                                          logical_var(p.gps_numbered),
                                          logical_var(p.alt_height)};
    switch (in.read(values)) {
        case ReadStatus::end_of_file:
            early_end(in, "t0, t1, tshift, tau, gpshead, insalth");
        case ReadStatus::bad_value:
            throw RunFailure{exit_bad_value, in.bad_message()};
        default:
            break;
    }
    return p;
}

Dialogue read_dialogue(const std::string& path, const Messages& messages) {
    return with_errors([&] {
        formats::Input in(path, "dialogue file");
        FreeReader reader(in.block());
        HeldWarnings held;
        const Dialogue d = read_dialogue(reader, held);
        Console con(messages);
        held.release(con);
        return d;
    });
}

}  // namespace tolvek
