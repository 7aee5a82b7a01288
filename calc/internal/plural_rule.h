// A catalogue's plural rule: the C expression of its Plural-Forms header
// ("n==1 ? 0 : n==2 ? 1 : ..."), which picks the form of a message for a
// count. Kept as its text and evaluated at each use; the expressions are
// short, and a count's form is asked for once per sentence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane {

class PluralRule {
 public:
  // English's: "n != 1", two forms.
  PluralRule() = default;
  // nullopt where `expression` is not one the rule reads: the operators
  // ?: || && == != < > <= >= + - * / % ! and parentheses, on n and numbers.
  static std::optional<PluralRule> Parse(std::string_view expression, std::size_t forms);

  // The form for `n`, below forms(); a form the expression gives out of
  // range, or a division by zero, reads as the last form.
  std::size_t Form(std::uint64_t n) const;
  std::size_t forms() const { return forms_; }

 private:
  std::string expression_ = "n != 1";
  std::size_t forms_ = 2;
};

}  // namespace veltrane
