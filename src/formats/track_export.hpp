#pragma once

#include <string>

#include "formats/export_time.hpp"
#include "formats/options.hpp"
#include "formats/records.hpp"
#include "formats/track_output.hpp"

namespace tolvek::formats {

// A GPS or INS track written for other programs, record by record as it is
// read: CSV (a header row of names with units), GeoJSON (a FeatureCollection
// of one Point feature per record, the CSV's columns as its properties), KML
// (one LineString, altitudes absolute) or GPX 1.1 (one track segment).
// Positions are WGS84 with 9 decimals of a degree, longitudes in
// [-180, 180); heights in metres as read (ellipsoidal).
class TrackExport {
  public:
    // The track is named in the file after the input file (without its directory).
    TrackExport(TrackOutput& out, const Options& o, const LeapSeconds& leap);

    // week: the GPS week the record's time counts from, -1 when the input
    // names none.
    void put(const GpsFix& fix, long week);
    // in_hours: the record's time is in hours rather than seconds.
    void put(const InsRecord& rec, long week, bool in_hours);

    // Writes the closing text; returns a one-line warning naming `input` when
    // the times could not be dated, or --date named a day other than the
    // first record's of the same GPS week; else nothing.
    std::string finish(const std::string& input);

    struct Row;

  private:
    void put(Row row, long week);

    TrackOutput& out_;
    Target to_;
    ExportClock clock_;
    std::string name_;
    bool started_ = false;
};

}  // namespace tolvek::formats
