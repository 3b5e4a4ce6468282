#pragma once

// The tolvek library: read GNSS and INS tracks in the formats users have,
// drape an INS track onto a GPS track, and write the results.
#include "tolvek/drape.hpp"
#include "tolvek/interrupt.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/read.hpp"
#include "tolvek/report.hpp"
#include "tolvek/tracks.hpp"
#include "tolvek/version.hpp"
