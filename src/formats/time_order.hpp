#pragma once

#include <string>

#include "formats/exit_codes.hpp"
#include "formats/summary.hpp"
#include "formats/tally.hpp"

namespace tolvek::formats {

// The first record passed over as out of line, for the warning.
struct OutOfLine {
    long line = 0;
    double time = 0;
    double ahead = 0;  // its time less that of the record after it
};

// The records of a reading in the order of their times, with one record of
// lookahead, so that one record whose time jumps far ahead does not make every
// record after it look backwards. Each record with a usable position is
// pushed; the ones in line come out, one record later.
//
// With `a` the last record let out, `b` the one held and `c` the next:
// - c after b: b is in line; it comes out and c is held.
// - c at or before a: c goes backwards and is passed over.
// - c between a and b, much nearer to a than to b (b - c > 4 (c - a)), or
//   at or before b while no record came out yet: either b jumped ahead or
//   c went back; c waits for the record `d` after it to decide:
//   - d after b: c went back (passed over), b comes out, d is held;
//   - d after c, not after b: b jumped ahead (out of line, passed over),
//     c comes out, d is held;
//   - else d goes backwards, and the next record decides.
// - else c goes backwards, as ordinary jitter of the times.
// Two records after b must agree before b is passed over, so that a single
// stray record never costs one in line.
template <class Record>
class TimeOrder {
  public:
    explicit TimeOrder(Tally& tally) : tally_(tally) {}

    // Takes the next record; true when one comes out in line into `out`.
    bool push(const Record& rec, Record& out) {
        ++taken_;
        if (!held_) {
            b_ = rec;
            held_ = true;
            return false;
        }
        if (waiting_) return settle(rec, out);
        if (rec.time > b_.time) return let_out(rec, out);
        if (may_jump_ahead_of(rec.time)) {
            c_ = rec;
            waiting_ = true;
            return false;
        }
        tally_.skip(Skip::backwards, rec.line);
        return false;
    }

    // At the end of the input: the record still held comes out.
    bool finish(Record& out) {
        if (!held_) return false;
        if (waiting_) tally_.skip(Skip::backwards, c_.line);
        held_ = waiting_ = false;
        out = b_;
        return true;
    }

    // Records pushed: those with a usable position.
    long taken() const { return taken_; }
    const OutOfLine& first_out_of_line() const { return first_; }

  private:
    static constexpr double nearer = 4.0;

    bool may_jump_ahead_of(double t) const {
        if (!out_) return true;
        return t > last_ && b_.time - t > nearer * (t - last_);
    }

    bool settle(const Record& rec, Record& out) {
        if (rec.time > b_.time) {
            tally_.skip(Skip::backwards, c_.line);
            waiting_ = false;
            return let_out(rec, out);
        }
        if (rec.time > c_.time) {
            if (tally_.skipped[static_cast<std::size_t>(Skip::out_of_line)].count == 0)
                first_ = {b_.line, b_.time, b_.time - c_.time};
            tally_.skip(Skip::out_of_line, b_.line);
            b_ = c_;
            waiting_ = false;
            return let_out(rec, out);
        }
        tally_.skip(Skip::backwards, rec.line);
        return false;
    }

    bool let_out(const Record& next, Record& out) {
        out = b_;
        last_ = b_.time;
        out_ = true;
        b_ = next;
        return true;
    }

    Tally& tally_;
    Record b_{};
    Record c_{};
    bool held_ = false;
    bool waiting_ = false;
    bool out_ = false;  // a record came out
    double last_ = 0;   // the time of the last record out
    long taken_ = 0;
    OutOfLine first_;
};

// The warning on the records passed over as out of line, naming the first;
// empty when there is none.
std::string out_of_line_warning(const std::string& input, const Tally& tally,
                                const SummaryFacts& facts, const OutOfLine& first);

// Refuses a reading (exit 4) in which more than half of the `taken` records
// with a usable position were passed over as backwards or out of line.
void check_time_order(const std::string& input, long taken, const Tally& tally,
                      const SummaryFacts& facts);

// The failure of a reading stopped after max_unusable_run records in a row
// were skipped (exit 4).
RunFailure unusable_run_failure(const std::string& input, const UnusableRun& run,
                                const Tally& tally, const SummaryFacts& facts);

}  // namespace tolvek::formats
