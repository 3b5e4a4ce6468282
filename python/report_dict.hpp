#pragma once

// A run's report as the dict both drapes return: DrapeResult.report and
// drape_files().
#include "binding.hpp"
#include "tolvek/drape.hpp"

namespace tolvek_python {

py::dict report_dict(const tolvek::DrapeReport& r);

}  // namespace tolvek_python
