/*
 * Evaluates a C-like plural expression in n to pick the index of a form. Evaluator reads and
 * computes in one pass: each precedence level calls the next tighter one, and they move the shared
 * position at_ forward as they go. Parse runs it once to check the text, and Form runs it afresh
 * on the stored text for each number.
 */
#include "calc/internal/plural_rule.h"

#include <charconv>

namespace veltrane {
namespace {

// Bounds the recursion through parentheses, "?:" and "!", so a deeply nested text fails instead of
// using up the stack.
constexpr int kMaxDepth = 64;

// A recursive descent over the expression, with C's precedence, giving its
// value for one n. Unsigned arithmetic wraps, as gettext's does.
class Evaluator {
 public:
  Evaluator(std::string_view text, std::uint64_t n) : text_(text), n_(n) {}

  // The value, or nullopt where the text is not an expression read here.
  std::optional<std::uint64_t> Whole() {
    const std::uint64_t value = Conditional(0);
    Blanks();
    // Fail also puts at_ at the end, so failed_ has to be tested as well as the position. Text
    // left over after a full expression fails too.
    if (failed_ || at_ != text_.size()) return std::nullopt;
    return value;
  }
  bool divided_by_zero() const { return divided_by_zero_; }

 private:
  std::uint64_t Conditional(int depth) {
    if (depth > kMaxDepth) return Fail();
    const std::uint64_t condition = Or(depth);
    if (!Take("?")) return condition;
    // Both branches are read whatever the condition, since at_ has to pass them.
    const std::uint64_t then = Conditional(depth + 1);
    if (!Take(":")) return Fail();
    const std::uint64_t otherwise = Conditional(depth + 1);
    return condition != 0 ? then : otherwise;
  }
  std::uint64_t Or(int depth) {
    // The loop joins with |, not ||, and And likewise with &, so the right side is read even where
    // the left settles the result; skipping it would leave its text unread.
    std::uint64_t value = And(depth);
    while (Take("||")) value = (And(depth) != 0) | (value != 0);
    return value;
  }
  std::uint64_t And(int depth) {
    std::uint64_t value = Equality(depth);
    while (Take("&&")) value = (Equality(depth) != 0) & (value != 0);
    return value;
  }
  std::uint64_t Equality(int depth) {
    std::uint64_t value = Relation(depth);
    for (;;) {
      if (Take("==")) value = value == Relation(depth);
      else if (Take("!=")) value = value != Relation(depth);
      else return value;
    }
  }
  std::uint64_t Relation(int depth) {
    std::uint64_t value = Sum(depth);
    for (;;) {
      if (Take("<=")) value = value <= Sum(depth);
      else if (Take(">=")) value = value >= Sum(depth);
      else if (Take("<")) value = value < Sum(depth);
      else if (Take(">")) value = value > Sum(depth);
      else return value;
    }
  }
  std::uint64_t Sum(int depth) {
    std::uint64_t value = Product(depth);
    for (;;) {
      if (Take("+")) value += Product(depth);
      else if (Take("-")) value -= Product(depth);
      else return value;
    }
  }
  std::uint64_t Product(int depth) {
    std::uint64_t value = Unary(depth);
    for (;;) {
      const bool divide = Take("/");
      const bool remainder = !divide && Take("%");
      if (!divide && !remainder && !Take("*")) return value;
      const std::uint64_t right = Unary(depth);
      // Division by zero is undefined in C++, so it is noted and reading goes on with 0; Form then
      // gives the last form.
      if ((divide || remainder) && right == 0) {
        divided_by_zero_ = true;
        value = 0;
      } else if (divide) value /= right;
      else if (remainder) value %= right;
      else value *= right;
    }
  }
  std::uint64_t Unary(int depth) {
    if (depth > kMaxDepth) return Fail();
    if (Take("!")) return Unary(depth + 1) == 0;
    return Primary(depth);
  }
  std::uint64_t Primary(int depth) {
    if (Take("(")) {
      const std::uint64_t value = Conditional(depth + 1);
      if (!Take(")")) return Fail();
      return value;
    }
    if (Take("n")) return n_;
    // from_chars skips no blanks itself. It fails where no digit stands next and where the number
    // exceeds 64 bits.
    Blanks();
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
    if (error != std::errc()) return Fail();
    at_ = static_cast<std::size_t>(end - text_.data());
    return value;
  }

  void Blanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  // Takes `token` where it stands next; "<" does not take the start of "<=",
  // nor "!" that of "!=".
  bool Take(std::string_view token) {
    Blanks();
    if (text_.substr(at_, token.size()) != token) return false;
    const char next = at_ + token.size() < text_.size() ? text_[at_ + token.size()] : '\0';
    if ((token == "<" || token == ">" || token == "!") && next == '=') return false;
    if ((token == "|" || token == "&") && next == token[0]) return false;
    at_ += token.size();
    return true;
  }
  std::uint64_t Fail() {
    failed_ = true;
    // At the end of the text no token matches, so the callers' loops stop and the recursion
    // unwinds.
    at_ = text_.size();
    return 0;
  }

  std::string_view text_;
  std::uint64_t n_;
  std::size_t at_ = 0;
  bool failed_ = false;
  bool divided_by_zero_ = false;
};

}  // namespace

std::optional<PluralRule> PluralRule::Parse(std::string_view expression, std::size_t forms) {
  if (forms < 1 || forms > 6) return std::nullopt;
  // The value for 0 is not looked at. Reading takes the same path for every n, so one run settles
  // whether the text can be read.
  if (!Evaluator(expression, 0).Whole()) return std::nullopt;
  PluralRule rule;
  rule.expression_ = std::string(expression);
  rule.forms_ = forms;
  return rule;
}

std::size_t PluralRule::Form(std::uint64_t n) const {
  Evaluator evaluator(expression_, n);
  const auto form = evaluator.Whole();
  // The last form stands in for a result out of range: "n != 1" with two forms gives 0 for 1 and 1
  // for 5, while "n" with two forms gives 1 for 7.
  if (!form || evaluator.divided_by_zero() || *form >= forms_) return forms_ - 1;
  return static_cast<std::size_t>(*form);
}

}  // namespace veltrane
