#include "formats/detect.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tolvek::formats
