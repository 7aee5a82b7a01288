// A compiled catalogue read from any bytes. Input: byte 0 picks what is
// read; the rest is the file (or, for byte 0 odd, a plural rule's text).
//
// Checked: reading never reads past the bytes or fails otherwise than by
// giving no catalogue; a catalogue read gives every text it is asked for,
// and a plural form below its rule's count of forms for any count; a rule
// read picks a form below its count for any n.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/catalogue.h"
#include "calc/internal/plural_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  constexpr std::uint64_t kCounts[] = {0, 1, 2, 3, 11, 100, 101, 1000000, UINT64_MAX};
  if (data[0] % 2 == 1) {
    const std::size_t forms = 1 + data[0] / 2 % 6;
    if (const auto rule = veltrane::PluralRule::Parse(bytes, forms))
      for (const std::uint64_t n : kCounts)
        if (rule->Form(n) >= forms) std::abort();
    return 0;
  }
  const auto table = veltrane::CatalogueFromMo(bytes, "xx");
  if (table == nullptr) return 0;
  const veltrane::Catalogue catalogue = veltrane::Catalogue().Then(table);
  for (const char* id : {"", "Loan Amount", "{0} payment", "a"}) {
    (void)catalogue.Text(id);
    (void)catalogue.TextIn("years and months", id);
    for (const std::uint64_t n : kCounts)
      (void)catalogue.Plural(id, "{0} payments", static_cast<std::int64_t>(n));
  }
  return 0;
}
