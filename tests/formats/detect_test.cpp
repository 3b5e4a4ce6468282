#include "formats/detect.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "formats/columns.hpp"
#include "formats/exit_codes.hpp"

namespace tolvek::formats {
namespace {

// Comments are looked past for a table's header row; heads that hold nothing
// else have no format, whatever ends their last line.
TEST(Detect, CommentsBeforeAHeaderRowOrNothing) {
    EXPECT_EQ(detect("# exported\n# by logger\ntime,lat,lon,h\n1,2,3,4\n", Target::gps, "", "f"),
              Format::table);
    EXPECT_EQ(detect("#time lat lon h\n1 2 3 4\n", Target::ins, "", "f"), Format::table);
    for (const char* head :
         {"# exported by logger", "# exported by logger\n", "# exported\r\n#  by logger  ", "#"}) {
        try {
            detect(head, Target::gps, "", "f");
            ADD_FAILURE() << "a format for \"" << head << "\"";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.code, exit_contradiction) << head;
            EXPECT_NE(f.message.find("cannot tell the format of f"), std::string::npos)
                << f.message;
        }
    }
}

// A phone's fix table is a table, its text columns first; a phone's log
// that comments the names of each record kind, fixes among them, is not:
// its first record is another kind, short of the columns.
TEST(Detect, PhoneFixTablesButNotPhoneLogs) {
    const std::string fix_names =
        "Fix,Provider,LatitudeDegrees,LongitudeDegrees,AltitudeMeters,SpeedMps,AccuracyMeters,"
        "BearingDegrees,UnixTimeMillis";
    EXPECT_EQ(detect("MessageType" + fix_names.substr(3) +
                         "\nFix,GT,37.39,-122.10,-4.48,0.0,0.1,118.0,1619735725999\n",
                     Target::gps, "", "f"),
              Format::table);
    const std::string log =
        "# Version: v2.0.4.2\n#\n# Gyro,utcTimeMillis,elapsedRealtimeNanos,"
        "GyroXRadPerSec,GyroYRadPerSec,GyroZRadPerSec\n# " +
        fix_names + "\n#\nGyro,1589494244844,19637939874074,-0.0035,0.0236,-0.0828\n";
    EXPECT_THROW(detect(log, Target::gps, "", "f"), RunFailure);
    // Without records after it the commented names are the table's.
    EXPECT_EQ(detect("# " + fix_names + "\n", Target::gps, "", "f"), Format::table);
}

// XML whose root is gpx is GPX, after a declaration or a comment; other XML
// and an Android GnssLogger log are not, the log said to be one.
TEST(Detect, GpxAndGnssLoggerLogs) {
    for (const char* head : {"<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<trk>",
                             "\xEF\xBB\xBF  <gpx version=\"1.0\"><trk>", "<!-- x -->\n<gpx>"})
        EXPECT_EQ(detect(head, Target::gps, "", "f"), Format::gpx) << head;
    const struct {
        const char* head;
        const char* said;
    } refused[] = {
        {"<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n",
         "cannot tell the format of f"},
        {"# \n# Header Description:\n#\n# Raw,utcTimeMillis,TimeNanos\n# Fix,Provider,"
         "LatitudeDegrees\nGyro,1589494244844,19637939874074,-0.0035\n",
         "f is an Android GnssLogger log"},
    };
    for (const auto& r : refused) {
        try {
            detect(r.head, Target::gps, "", "f");
            ADD_FAILURE() << "a format for \"" << r.head << "\"";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.code, exit_contradiction) << r.head;
            EXPECT_NE(f.message.find(r.said), std::string::npos) << f.message;
        }
    }
}

// Header rows whose units hold the delimiter, or that give it after some
// names only, are split into their names all the same.
TEST(Detect, HeaderUnitsHoldingCommas) {
    const struct {
        const char* header;
        std::vector<std::string_view> names;
    } cases[] = {
        {"time [s], latitude [deg, +ve = towards North]   longitude [deg, +ve = towards East]   "
         "altitude [m]",
         {"time [s]", "latitude [deg, +ve = towards North]", "longitude [deg, +ve = towards East]",
          "altitude [m]"}},
        {"t (s, GPS),lat,lon,,h", {"t (s, GPS)", "lat", "lon", "", "h"}},
        // A name that goes on after its unit stays one name.
        {"time,height (m) above ellipsoid", {"time", "height (m) above ellipsoid"}},
        // Brackets that do not pair leave the plain split.
        {"time (s,lat,lon", {"time (s", "lat", "lon"}},
    };
    std::vector<std::string_view> names;
    for (const auto& c : cases) {
        split_header(c.header, Delimiter::comma, names);
        EXPECT_EQ(names, c.names) << c.header;
    }
    EXPECT_EQ(detect("# time [s],   latitude [deg, +ve = towards North]   longitude [deg, +ve = "
                     "towards East]   altitude [m]\n1536097405.9,45.5,-73.4,25.7\n",
                     Target::gps, "", "f"),
              Format::table);
}

// A head that tells no format is named by the line past its comments that
// does not: its number and its text, or the first line when it is that one.
TEST(Detect, NamesTheLineThatTellsNothing) {
    const struct {
        const char* head;
        const char* said;
    } cases[] = {
        {"# logger\n\n# chip\n&\x82\x83 noise\n$GNGGA,1\n",
         "from its line 4 \"&\\x82\\x83 noise\""},
        {"noise\n$GNGGA,1\n", "from its first line \"noise\""},
        {"# logger\n# chip\n", "from its first line \"# logger\""},
    };
    for (const auto& c : cases) {
        try {
            detect(c.head, Target::gps, "", "f");
            ADD_FAILURE() << "a format for \"" << c.head << "\"";
        } catch (const RunFailure& f) {
            EXPECT_NE(f.message.find(c.said), std::string::npos) << f.message;
        }
    }
}

// Loggers' comment lines before sentences, solution records or numbers, and
// GnssLogger's sentences behind "NMEA,".
TEST(Detect, LooksPastCommentLines) {
    const struct {
        const char* head;
        Format format;
    } cases[] = {
        {"# logger v2\n# port ttyUSB0\n$GPGGA,120000.00,4807.038,N\n", Format::nmea},
        {"NMEA,$GPGGA,120000.00,4807.038,N*3A,1699400577561\n", Format::nmea},
        {"#comment\n%  GPST latitude(deg)\n", Format::solution},
        {"# tolvek layout\n36000 50 8 100\n", Format::plain},
    };
    for (const auto& c : cases) EXPECT_EQ(detect(c.head, Target::gps, "", "f"), c.format) << c.head;
}

// A byte-order mark is looked past; a '%' line between commas is a robot
// log's header row, not a solution file's; tolvek.pos is told by its
// columns for either target (the GPS reading then refuses it).
TEST(Detect, MarksRobotLogsAndTolvekPos) {
    const std::string pos_line =
        " 14.0000972  55.6000050   12.5000147   120.19  -0.068  -0.480   47.070\r\n";
    const struct {
        std::string head;
        Target to;
        Format format;
    } cases[] = {
        {"\xEF\xBB\xBFtime,lat,lon,h\n1,2,3,4\n", Target::gps, Format::table},
        {"%time,field.latitude,field.longitude,field.altitude\n1,2,3,4\n", Target::gps,
         Format::table},
        {"%  GPST latitude(deg) longitude(deg) height(m)\n", Target::gps, Format::solution},
        {pos_line + pos_line, Target::ins, Format::draped},
        {pos_line, Target::gps, Format::draped},
        // Seven numbers in other columns are not tolvek.pos.
        {"14.0000972 55.6000050 12.5000147 120.19 -0.068 -0.480 47.070 1\n", Target::ins,
         Format::ins_plain},
    };
    for (const auto& c : cases) EXPECT_EQ(detect(c.head, c.to, "", "f"), c.format) << c.head;
}

std::string trajectory(std::size_t records, double first_time, double lon = 0.16) {
    std::string bytes;
    for (std::size_t k = 0; k < records; ++k) {
        double v[17] = {first_time + 0.005 * k, 0.78, lon, 300.0};
        bytes.append(reinterpret_cast<const char*>(v), sizeof v);
    }
    return bytes;
}

// A CSV saved as UTF-16, with or without a byte order mark, is named so, with
// the command that makes it UTF-8.
TEST(Detect, Utf16TextIsNamedWithItsConversion) {
    const std::string csv = "time,lat,lon,height\n1,2,3,4\n";
    std::string le, be;
    for (char c : csv) {
        le += std::string{c, '\0'};
        be += std::string{'\0', c};
    }
    const struct {
        const char* what;
        std::string head;
        const char* encoding;
    } cases[] = {
        {"little-endian", le, "UTF-16LE"},
        {"big-endian", be, "UTF-16BE"},
        {"little-endian with its mark", "\xff\xfe" + le, "UTF-16"},
        {"big-endian with its mark", "\xfe\xff" + be, "UTF-16"},
    };
    for (const auto& c : cases) {
        for (Target to : {Target::gps, Target::ins}) {
            try {
                detect(c.head, to, "", "GPS file \"g.csv\"", true);
                ADD_FAILURE() << c.what << " detected";
            } catch (const RunFailure& f) {
                EXPECT_EQ(f.code, exit_contradiction) << c.what;
                EXPECT_EQ(f.message, std::string("GPS file \"g.csv\" is ") + c.encoding +
                                         " text, which tolvek does not read: convert it to "
                                         "UTF-8 first, e.g. iconv -f " +
                                         c.encoding + " -t UTF-8 FILE > FILE.utf8")
                    << c.what;
            }
        }
    }
}

// A binary file is taken as a trajectory only when its first records look
// like one; receiver logs, wide-character text and noise are refused.
TEST(Detect, BinaryOnlyWhenItLooksLikeATrajectory) {
    EXPECT_EQ(detect(trajectory(10, 138000.0), Target::ins, "", "f", true), Format::sbet);
    // West of Greenwich (-74.5 degrees), and at the date line's both sides.
    for (double lon : {-1.3, -std::numbers::pi, std::numbers::pi})
        EXPECT_EQ(detect(trajectory(10, 138000.0, lon), Target::ins, "", "f", true), Format::sbet)
            << lon;
    // Saturday's last records, then the next week's first.
    EXPECT_EQ(detect(trajectory(2, 604799.99) + trajectory(2, 0.0), Target::ins, "", "f", true),
              Format::sbet);
    // A file cut short in its last record, as a recording that stopped leaves it.
    EXPECT_EQ(detect(trajectory(3, 1000.0).substr(0, 300), Target::ins, "", "f", true),
              Format::sbet);
    EXPECT_EQ(detect(trajectory(2, 1000.0).substr(0, 271), Target::ins, "", "f", true),
              Format::sbet);
    std::string noise(4096, '\0');
    for (std::size_t k = 0; k < noise.size(); ++k) noise[k] = static_cast<char>((k * 7919) % 251);
    // A receiver's binary frames with a sentence between them.
    const std::string log = std::string("\xb5\x62\x01\x07\x5c\x00", 6) + std::string(92, '\x01') +
                            "$GPGGA,1*00\r\n" + std::string("\xb5\x62\x01\x07", 4);
    const struct {
        const char* what;
        std::string head;
        bool whole;
    } refused[] = {
        {"noise", noise, true},
        {"receiver log", log, true},
        {"less than a record", trajectory(1, 1000.0).substr(0, 100), true},
        {"a cut record's time going back",
         trajectory(2, 5000.0) + trajectory(1, 10.0).substr(0, 40), true},
        {"time going back", trajectory(2, 5000.0) + trajectory(1, 10.0), true},
        {"time beyond a week", trajectory(2, 1e9), true},
    };
    for (const auto& c : refused) {
        try {
            detect(c.head, Target::ins, "", "f", c.whole);
            ADD_FAILURE() << c.what << " taken as a trajectory";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.code, exit_contradiction) << c.what;
            EXPECT_NE(f.message.find("not a trajectory of 17 doubles"), std::string::npos)
                << c.what << ": " << f.message;
            EXPECT_NE(f.message.find("the format of the INS track (from)"), std::string::npos)
                << f.message;
        }
    }
}

}  // namespace
}  // namespace tolvek::formats
