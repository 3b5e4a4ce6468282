// One record whose time jumps far ahead, in every format the converter reads:
// it alone is passed over, with a warning naming it, by tolvek-convert and by
// tolvek alike. Files mostly out of time order are refused, and endless
// inputs stop.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>

#include "run_convert.hpp"

namespace {

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// `text` with `from` replaced by `to` in its line `number` (1-based).
std::string changed_line(const std::string& text, long number, const std::string& from,
                         const std::string& to) {
    std::size_t start = 0;
    for (long n = 1; n < number; ++n) start = text.find('\n', start) + 1;
    const std::size_t at = text.find(from, start);
    EXPECT_LT(at, text.find('\n', start)) << "line " << number << " has no " << from;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// The line of the `n`-th line (1-based) holding `part`.
long line_holding(const std::string& text, const std::string& part, long n) {
    std::istringstream in(text);
    long line = 0;
    for (std::string l; std::getline(in, l);) {
        ++line;
        if (mentions(l, part) && --n == 0) return line;
    }
    return 0;
}

// The line `number` (1-based) of `text`, without its line end.
std::string line_text(const std::string& text, long number) {
    std::istringstream in(text);
    std::string line;
    for (long n = 0; n < number; ++n) std::getline(in, line);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// An NMEA sentence with its checksum made again after a change.
std::string checksummed(std::string sentence) {
    sentence.resize(sentence.find('*'));
    unsigned char sum = 0;
    for (std::size_t i = 1; i < sentence.size(); ++i)
        sum ^= static_cast<unsigned char>(sentence[i]);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return sentence + tail;
}

// The number after `label` in `text`, -1 when there is none.
long number_after(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + label.size());
}

// A ten-minute simulated flight in every format.
class TimeOrderFlight : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto sim = run_program(
            dir_, SIM_BINARY,
            {"--out", ".", "--duration", "600", "--outages", "0", "--no-truth", "--formats"});
        ASSERT_EQ(sim.code, 0) << sim.err;
    }

    ProgramRun drape(const std::vector<std::string>& files) const {
        std::vector<std::string> args = files;
        args.insert(args.end(), {"--tau", "60", "--output-dir", "out"});
        return run_program(dir_, TOLVEK_BINARY, args);
    }
    std::string file(const std::string& name) const { return read_file(dir_.file(name)); }

    TempDir dir_;
};

struct Jump {
    const char* file;  // of the flight
    bool ins;
    bool through_tolvek;  // tolvek reads it as the converter does
    // The file with one record a day (or a week) late, and the line or
    // record the warning names.
    std::function<std::string(const std::string&, std::string&)> late;
};

std::string late_sbet_record(std::string bytes, long record, double by) {
    double t;
    char* at = bytes.data() + (record - 1) * 17 * sizeof(double);
    std::memcpy(&t, at, sizeof t);
    t += by;
    std::memcpy(at, &t, sizeof t);
    return bytes;
}

// The hundredth record of each file a day late (the solution file's a week):
// every other record kept, the warning naming it, and tolvek interpolates no
// second but that of a GPS record passed over.
TEST_F(TimeOrderFlight, OneRecordJumpingAheadCostsOnlyItself) {
    const Jump jumps[] = {
        {"ins.sbet", true, true,
         [](const std::string& t, std::string& at) {
             at = "record 101";
             return late_sbet_record(t, 101, 86400);
         }},
        {"ins.csv", true, true,
         [](const std::string& t, std::string& at) {
             at = "line 102";
             return changed_line(t, 102, "36002.000000", "122402.000000");
         }},
        {"ins.txt", true, false,
         [](const std::string& t, std::string& at) {
             at = "line 101";
             return changed_line(t, 101, "10.0", "34.0");
         }},
        {"draped.pos", true, true,
         [](const std::string& t, std::string& at) {
             at = "line 101";
             return changed_line(t, 101, " 10.0", " 34.0");
         }},
        {"gps.pos", false, true,
         [](const std::string& t, std::string& at) {
             const long line = line_holding(t, "2300 ", 101);
             at = "line " + std::to_string(line);
             return changed_line(t, line, "2300 ", "2301 ");
         }},
        {"gps.csv", false, true,
         [](const std::string& t, std::string& at) {
             at = "line 102";
             return changed_line(t, 102, "2024-02-04", "2024-02-05");
         }},
        {"gps.nmea", false, true,
         [](const std::string& t, std::string& at) {
             const long rmc = line_holding(t, "$GPRMC", 101);
             at = "line " + std::to_string(rmc - 1);  // the GGA it dates
             const std::string sentence = line_text(t, rmc);
             return changed_line(t, rmc, sentence,
                                 checksummed(changed_line(sentence, 1, ",040224,", ",050224,")));
         }},
        {"gps.gpx", false, true,
         [](const std::string& t, std::string& at) {
             const long line = line_holding(t, "<time>", 101);
             at = "line " + std::to_string(line_holding(t, "<trkpt", 101));
             return changed_line(t, line, "2024-02-04", "2024-02-05");
         }},
        {"gps.txt", false, false,
         [](const std::string& t, std::string& at) {
             at = "line 101";
             return changed_line(t, 101, "36100.0000", "122500.0000");
         }},
    };
    ASSERT_EQ(run_convert(dir_, {"gps.pos", "--to", "gpx", "-o", "gps.gpx"}).code, 0);
    ASSERT_EQ(drape({"--ins", "ins.txt", "--gps", "gps.txt"}).code, 0);
    std::filesystem::rename(dir_.file("out/tolvek.pos"), dir_.file("draped.pos"));
    const std::string warning =
        "1 record whose time jumps ahead of the records around it passed over, at ";
    for (const Jump& j : jumps) {
        SCOPED_TRACE(j.file);
        const std::string name = std::string("late_") + j.file;
        std::string at;
        dir_.write(name, j.late(file(j.file), at));
        std::vector<std::string> args{j.file, "-o", "clean.txt"};
        if (j.ins) args.insert(args.begin(), {"--to", "ins"});
        const ProgramRun c = run_convert(dir_, args);
        ASSERT_EQ(c.code, 0) << c.err;
        EXPECT_FALSE(mentions(c.err, "warning")) << c.err;
        args[j.ins ? 2 : 0] = name;
        const ProgramRun late = run_convert(dir_, args);
        EXPECT_EQ(late.code, 0) << late.err;
        EXPECT_TRUE(mentions(late.err, warning + at + " (")) << late.err;
        EXPECT_EQ(number_after(late.err, "written: "), number_after(c.err, "written: ") - 1)
            << late.err;
        if (!j.through_tolvek) continue;
        auto tolvek_on = [&](const std::string& track) {
            return j.ins ? drape({"--ins", track, "--gps", "gps.pos"})
                         : drape({"--ins", "ins.sbet", "--gps", track});
        };
        const ProgramRun clean_run = tolvek_on(j.file);
        const ProgramRun run = tolvek_on(name);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(mentions(run.err, "tolvek: warning: ")) << run.err;
        EXPECT_TRUE(mentions(run.err, warning + at + " (")) << run.err;
        // Only the second of the GPS record passed over is interpolated.
        const char* filled = "no of interpolated values in gps file:";
        EXPECT_EQ(number_after(run.out, filled), number_after(clean_run.out, filled) + !j.ins);
        const char* read =
            j.ins ? "number of ins data read in wanted time interval:" : "no of gps data read:";
        EXPECT_EQ(number_after(run.out, read), number_after(clean_run.out, read) - 1) << run.out;
    }
}

// A first record far ahead (a time of 1e9 s) is passed over, not kept alone.
// Detection already refuses such a file; read as a trajectory it is given,
// the rest of it is read.
TEST_F(TimeOrderFlight, ABadFirstRecordIsPassedOver) {
    dir_.write("first.sbet", late_sbet_record(file("ins.sbet"), 1, 1e9));
    const auto detected = run_convert(dir_, {"--to", "ins", "first.sbet", "-o", "x.txt"});
    EXPECT_EQ(detected.code, 3) << detected.err;
    const auto c =
        run_convert(dir_, {"--to", "ins", "--from", "sbet", "first.sbet", "-o", "x.txt"});
    EXPECT_EQ(c.code, 0) << c.err;
    EXPECT_TRUE(mentions(c.err, "jumps ahead of the records around it passed over, at record 1 ("))
        << c.err;
    EXPECT_TRUE(mentions(c.err, "records: 30001 read, 30000 kept, 1 skipped")) << c.err;
    const auto run = drape({"--ins", "first.sbet", "--ins-from", "sbet", "--gps", "gps.pos"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(
        mentions(run.err, "read as binary trajectory (17 doubles per record): 30000 records"))
        << run.err;
}

// More than half the records out of time order refuses the file (exit 4);
// every record given twice is half, read as before.
TEST_F(TimeOrderFlight, AFileMostlyOutOfOrderIsRefused) {
    std::istringstream in(file("gps.csv"));
    std::string header, line, reversed, doubled;
    std::getline(in, header);
    while (std::getline(in, line)) {
        reversed.insert(0, line + "\n");
        doubled += line + "\n" + line + "\n";
    }
    dir_.write("reversed.csv", header + "\n" + reversed);
    dir_.write("doubled.csv", header + "\n" + doubled);
    for (const auto& program : {CONVERT_BINARY, TOLVEK_BINARY}) {
        const bool tolvek = std::strcmp(program, TOLVEK_BINARY) == 0;
        const auto r = tolvek ? drape({"--ins", "ins.sbet", "--gps", "reversed.csv"})
                              : run_convert(dir_, {"reversed.csv", "-o", "x.txt"});
        EXPECT_EQ(r.code, 4) << r.err;
        EXPECT_TRUE(mentions(r.err,
                             "\"reversed.csv\": 600 of the 601 records with a position are "
                             "out of time order (600 going backwards, 0 jumping ahead); is "
                             "the file sorted by time?"))
            << r.err;
    }
    const auto doubled_run = run_convert(dir_, {"doubled.csv", "-o", "x.txt"});
    EXPECT_EQ(doubled_run.code, 0) << doubled_run.err;
    EXPECT_TRUE(mentions(doubled_run.err, "written: 601 records")) << doubled_run.err;
}

// Endless inputs stop after a long run of records none of which is usable
// (exit 4), and a line never ended stops at 1 MiB.
TEST_F(TimeOrderFlight, EndlessInputsStop) {
    const struct {
        std::vector<std::string> args;
        bool tolvek;
        const char* said;
    } runs[] = {
        {{"--ins", "/dev/zero", "--gps", "gps.txt"},
         true,
         "\"/dev/zero\": 1048576 records in a row from record 3 on hold no usable record"},
        {{"--from", "nmea", "/dev/urandom", "-o", "x.txt"},
         false,
         "\"/dev/urandom\": 1048576 lines in a row from line 1 on hold no usable record"},
        {{"--from", "gpx", "/dev/urandom", "-o", "x.txt"},
         false,
         "\"/dev/urandom\": no track point (trkpt) in 16777216 characters from the start"},
        {{"--from", "nmea", "/dev/zero", "-o", "x.txt"},
         false,
         "\"/dev/zero\", line 1: a line longer than 1048576 characters"},
    };
    for (const auto& r : runs) {
        const auto got = r.tolvek ? drape(r.args) : run_convert(dir_, r.args);
        EXPECT_EQ(got.code, 4) << r.args[1];
        EXPECT_TRUE(mentions(got.err, r.said)) << got.err;
    }
}

}  // namespace
