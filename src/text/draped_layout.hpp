#pragma once

#include <cstddef>

#include "text/fixed_form.hpp"

namespace tolvek {

// The fields of a tolvek.pos line, after a blank: time (decimal hours),
// latitude and longitude (degrees), height (metres) and the three values
// passed through; 70 characters and CR LF in all.
namespace draped_line {
inline constexpr FixedField time{1, 10, 7};
inline constexpr FixedField lat{11, 12, 7};
inline constexpr FixedField lon{23, 13, 7};
inline constexpr FixedField height{36, 9, 2};
inline constexpr FixedField a1{45, 8, 3};
inline constexpr FixedField a2{53, 8, 3};
inline constexpr FixedField a3{61, 9, 3};
inline constexpr std::size_t width = 70;  // characters before the line end
inline constexpr FixedField fields[] = {time, lat, lon, height, a1, a2, a3};
}  // namespace draped_line

}  // namespace tolvek
