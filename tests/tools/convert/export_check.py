"""Reads a track tolvek-convert exported, with the standard library's own
parsers, and prints its name and one line per point: latitude, longitude,
height, and the UTC time where the format carries one (`lat lon h|utc`)."""

import csv
import json
import sys
import xml.etree.ElementTree as ET

KML = {"k": "http://www.opengis.net/kml/2.2"}
GPX = {"g": "http://www.topografix.com/GPX/1/1"}


def points(form, path):
    if form == "csv":
        with open(path, newline="") as f:
            for r in csv.DictReader(f):
                yield "", (r["lat_deg"], r["lon_deg"], r["height_m"], r.get("time_utc", ""))
    elif form == "geojson":
        with open(path) as f:
            d = json.load(f)
        assert d["type"] == "FeatureCollection"
        for feature in d["features"]:
            assert feature["geometry"]["type"] == "Point"
            lon, lat, h = feature["geometry"]["coordinates"]
            p = feature["properties"]
            assert (p["lat_deg"], p["lon_deg"], p["height_m"]) == (lat, lon, h)
            yield d["name"], (lat, lon, h, p.get("time_utc", ""))
    elif form == "kml":
        root = ET.parse(path).getroot()
        name = root.find("k:Document/k:Placemark/k:name", KML).text
        line = root.find("k:Document/k:Placemark/k:LineString", KML)
        assert line.find("k:altitudeMode", KML).text == "absolute"
        for triple in line.find("k:coordinates", KML).text.split():
            lon, lat, h = triple.split(",")
            yield name, (lat, lon, h, "")
    elif form == "gpx":
        root = ET.parse(path).getroot()
        assert root.get("version") == "1.1"
        name = root.find("g:trk/g:name", GPX).text
        for p in root.iterfind("g:trk/g:trkseg/g:trkpt", GPX):
            t = p.find("g:time", GPX)
            ele = p.find("g:ele", GPX).text
            yield name, (p.get("lat"), p.get("lon"), ele, "" if t is None else t.text)


names = set()
lines = []
for name, (lat, lon, h, utc) in points(sys.argv[1], sys.argv[2]):
    names.add(name)
    lines.append("%.9f %.9f %.4f|%s" % (float(lat), float(lon), float(h), utc))
print(*names, sep="\n")
print(*lines, sep="\n")
