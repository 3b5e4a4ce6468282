#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace tolvek::formats {

enum class Delimiter : char { blanks = ' ', comma = ',', semicolon = ';', tab = '\t' };

// The fields of one line. Blank-separated fields are split at every run of
// blanks and tabs; the other delimiters split at each occurrence, and each
// field loses its surrounding blanks (so an empty field stays a field).
class Fields {
  public:
    static constexpr std::size_t capacity = 64;  // further fields of a line are ignored

    Fields(std::string_view line, Delimiter d);

    std::size_t size() const { return n_; }
    std::string_view operator[](std::size_t i) const {
        return i < n_ ? line_.substr(f_[i].begin, f_[i].size) : std::string_view{};
    }

  private:
    // Where each field lies in the line; left unset beyond n_, so a line
    // costs only the fields it has.
    struct Place {
        std::uint32_t begin, size;
    };
    void add(std::string_view field) {
        f_[n_++] = {static_cast<std::uint32_t>(field.data() - line_.data()),
                    static_cast<std::uint32_t>(field.size())};
    }

    std::string_view line_;
    Place f_[capacity];
    std::size_t n_ = 0;
};

// The fields of a line as Fields splits them, however many, into `out`;
// at most `limit` of them (the further ones are not looked at). `out` keeps
// its room, so a reader that reuses it allocates nothing per line.
void split_fields(std::string_view line, Delimiter d, std::vector<std::string_view>& out,
                  std::size_t limit = std::numeric_limits<std::size_t>::max());

std::string_view trimmed(std::string_view t);

// A whole field as a finite real in the core's number grammar.
bool to_real(std::string_view t, double& v);
// A whole field as a signed integer within 32 bits.
bool to_int(std::string_view t, long& v);

}  // namespace tolvek::formats
