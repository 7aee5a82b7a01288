// The shipped catalogues, as the build compiles them: per language a few of
// the core's texts written out by hand, which show that its catalogue was
// read and its plural rule applied, and the order in which languages fall
// back to one another and to English.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/catalogue.h"
#include "calc/error.h"
#include "calc/messages.h"
#include "calc/payment.h"
#include "calc/plan.h"
#include "calc/terms_text.h"

namespace veltrane {
namespace {

Catalogue CatalogueOf(const std::vector<std::string>& languages) {
  return ReadCatalogue(languages, VELTRANE_LOCALE_DIR);
}

std::string RefusalOf(const char* amount, const char* rate, const char* years, const Locale& locale) {
  try {
    ComputeMonthlyPayment(amount, rate, years, locale);
  } catch (const CalculationError& error) {
    return PlainText(error.Message(locale.catalogue()));
  }
  return "no error";
}

struct LanguageCase {
  const char* language;
  const char* numbers;  // the numeric and monetary locale
  const char* empty_amount;
  const char* years_wrong;
  std::vector<std::pair<std::int32_t, const char*>> time_saved;  // months sooner, the text
  const char* terms;                                             // 100,000 at 6 % over 30 years
};

const LanguageCase kCases[] = {
    {"de",
     "de_DE",
     "Der Darlehensbetrag ist leer. Geben Sie eine Zahl ein; dieses Gebietsschema schreibt das "
     "Dezimaltrennzeichen als „,“ (Komma) und kann die Ziffern davor mit „.“ (Punkt) gruppieren.",
     // The ordinal as German writes it, "1.".
     "Die Laufzeit in Jahren “x” ist ab “x”, dem 1. Zeichen, nicht lesbar: dieses Gebietsschema schreibt das "
     "Dezimaltrennzeichen als „,“ (Komma) und kann die Ziffern davor mit „.“ (Punkt) gruppieren; ein "
     "Exponent, ein Prozentzeichen oder ein Währungszeichen ist nicht erlaubt.",
     {{1, "1 Monat früher"},
      {2, "2 Monate früher"},
      {12, "1 Jahr früher"},
      {25, "2 Jahre 1 Monat früher"},
      {-13, "1 Jahr 1 Monat später"},
      {0, "nicht früher"}},
     "100.000,00\u00A0€ zu 6\u00A0% p. a., 360 Monatsraten"},
    // Arabic words with the numbers of an en_US user.
    {"ar",
     "en_US",
     "مبلغ القرض فارغ. اكتب عددًا؛ تكتب هذه اللغة المحلية الفاصلة العشرية «.» (نقطة) ويجوز أن تجمع الأرقام "
     "قبلها بـ«,» (فاصلة).",
     "تتعذر قراءة عدد السنوات “x” بدءًا من “x”، الحرف رقم 1: تكتب هذه اللغة المحلية الفاصلة العشرية «.» "
     "(نقطة) ويجوز أن تجمع الأرقام قبلها بـ«,» (فاصلة)، ولا تقبل أسًّا ولا علامة نسبة مئوية ولا علامة عملة.",
     // Arabic's forms: one, two, three to ten, eleven to ninety-nine.
     {{1, "أبكر بـ1 شهر"},
      {2, "أبكر بـ2 شهران"},
      {3, "أبكر بـ3 أشهر"},
      {11, "أبكر بـ11 شهرًا"},
      {24, "أبكر بـ2 سنتان"},
      {-36, "متأخرًا بـ3 سنوات"},
      {40, "أبكر بـ3 سنوات و4 أشهر"}},
     // 360 takes the form of 11 to 99 (its last two digits, 60).
     "$100,000.00 بفائدة 6% سنويًّا، 360 قسطًا شهريًّا"},
    // The languages below with an en_US user's numbers, too.
    {"fr",
     "en_US",
     "Le montant du prêt est vide. Saisissez un nombre\u00A0; ces paramètres régionaux écrivent le "
     "séparateur "
     "décimal «\u00A0.\u00A0» (point) et peuvent grouper les chiffres qui le précèdent avec «\u00A0,\u00A0» "
     "(virgule).",
     "La durée en années “x” ne se lit pas à partir de “x”, le caractère n°\u00A01\u00A0: ces paramètres "
     "régionaux écrivent le séparateur décimal «\u00A0.\u00A0» (point) et peuvent grouper les chiffres qui "
     "le "
     "précèdent avec «\u00A0,\u00A0» (virgule), et n’acceptent ni exposant, ni signe pour cent, ni symbole "
     "monétaire.",
     // French counts 0 and 1 as singular.
     {{1, "1 mois plus tôt"},
      {12, "1 an plus tôt"},
      {25, "2 ans et 1 mois plus tôt"},
      {-24, "2 ans plus tard"}},
     "$100,000.00 à 6% par an, 360 mensualités"},
    {"es",
     "en_US",
     "El importe del préstamo: el campo está vacío. Escriba un número; esta configuración regional escribe "
     "el separador decimal como «.» (punto) y puede agrupar las cifras anteriores con «,» (coma).",
     "El plazo en años “x” no se puede leer a partir de “x”, el 1.er carácter: esta configuración regional "
     "escribe el separador decimal como «.» (punto) y puede agrupar las cifras anteriores con «,» (coma), y "
     "no admite exponentes, signos de porcentaje ni símbolos de moneda.",
     {{1, "1 mes antes"}, {14, "1 año y 2 meses antes"}, {-2, "2 meses más tarde"}, {0, "no antes"}},
     "$100,000.00 al 6% anual, 360 cuotas mensuales"},
    {"ja",
     "en_US",
     "借入額が入力されていません。数値を入力してください。このロケールでは小数点を「.」（ピリオド）と書き、"
     "その前の桁を「,」（カンマ）で区切ることがあります。",
     "返済期間（年）の“x”は1文字目の“x”から先を読み取れません。このロケールでは小数点を「."
     "」（ピリオド）と書き、"
     "その前の桁を「,」（カンマ）で区切ることがあります。指数、パーセント記号、通貨記号は使えません。",
     // One form for every count.
     {{1, "1か月短縮"}, {2, "2か月短縮"}, {25, "2年1か月短縮"}, {-12, "1年延長"}},
     "$100,000.00、年利6%、毎月360回払い"},
    {"he",
     "en_US",
     "סכום ההלוואה: השדה ריק. הקלידו מספר; הגדרות אזור אלה כותבות את המפריד העשרוני „.” (נקודה) ועשויות "
     "לקבץ את הספרות שלפניו ב־„,” (פסיק).",
     "לא ניתן לקרוא את מספר השנים “x” החל מ־“x”, התו מס׳ 1: הגדרות אזור אלה כותבות את המפריד העשרוני „.” "
     "(נקודה) ועשויות לקבץ את הספרות שלפניו ב־„,” (פסיק), ואינן מקבלות מעריך, סימן אחוז או סימן מטבע.",
     // Hebrew's forms: one, two, other.
     {{1, "1 חודש מוקדם יותר"},
      {2, "2 חודשים מוקדם יותר"},
      {12, "1 שנה מוקדם יותר"},
      {26, "2 שנים ו־2 חודשים מוקדם יותר"}},
     "$100,000.00 בריבית 6% לשנה, 360 תשלומים חודשיים"},
};

TEST(Translation, WritesTheCoresTextsInEachLanguage) {
  for (const LanguageCase& c : kCases) {
    SCOPED_TRACE(c.language);
    const Catalogue catalogue = CatalogueOf({c.language});
    ASSERT_EQ(catalogue.languages(), std::vector<std::string>{c.language});
    const Locale locale = Locale::FromName(c.numbers).WithCatalogue(catalogue);
    EXPECT_EQ(RefusalOf("", "6", "30", locale), c.empty_amount);
    EXPECT_EQ(RefusalOf("100000", "6", "x", locale), c.years_wrong);
    for (const auto& [months, text] : c.time_saved) EXPECT_EQ(PlainText(TimeSavedText(months, locale)), text);
    LoanTerms terms;
    terms.amount = Currency::FromCount(100000 * Currency::kCountsPerUnit);
    terms.rate_as_typed = 6;
    terms.years = 30;
    EXPECT_EQ(PlainText(TermsDescription(terms, locale)), c.terms);
  }
}

// A refusal made where it was thrown, in English, written again in the
// catalogue's language from what it keeps.
TEST(Translation, WritesAThrownRefusalAgainInTheLanguage) {
  const CalculationError error(ErrorCode::kBelowZero, Entry::kUpfrontFee, "-5", WritingHint{});
  EXPECT_EQ(PlainText(error.what()),
            "The upfront fee “-5” is below zero. Type 0 or more, or leave it empty for no fee.");
  struct Case {
    const char* language;
    const char* message;
  };
  const Case cases[] = {
      {"de",
       "Die Bearbeitungsgebühr “-5” ist kleiner als null. Geben Sie 0 oder mehr ein, oder lassen Sie das "
       "Feld für keine Gebühr leer."},
      {"ja", "事務手数料の“-5”が0未満です。0以上を入力するか、手数料がなければ空欄にしてください。"},
      {"he", "עמלת פתיחת התיק “-5”: הערך קטן מאפס. הקלידו 0 או יותר, או השאירו ריק אם אין עמלה."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlainText(error.Message(CatalogueOf({c.language}))), c.message) << c.language;
}

// A field of the plan and a payment solved for, whose messages also name
// what they were checked against.
TEST(Translation, WritesThePlansAndTheSolvingsRefusals) {
  const CalculationError before(ErrorCode::kBeforeFirstPayment, Entry::kOneOffExtraPayment, "2026-05",
                                "2027-01");
  const CalculationError short_of_interest(ErrorCode::kPaymentShortOfInterest, Entry::kGivenPayment,
                                           "$400.00", "$500.00");
  EXPECT_EQ(PlainText(before.what()),
            "The payment the one-off extra goes with “2026-05” is before the first payment, in 2027-01.");
  EXPECT_EQ(PlainText(before.Message(CatalogueOf({"de"}))),
            "Die Rate der einmaligen Sondertilgung “2026-05” liegt vor der ersten Rate im Monat 2027-01.");
  EXPECT_EQ(PlainText(short_of_interest.Message(CatalogueOf({"de"}))),
            "$400.00 deckt die Zinsen des ersten Monats in Höhe von $500.00 nicht: Das Darlehen würde nie "
            "getilgt. Geben "
            "Sie eine Monatsrate über $500.00 ein.");
  EXPECT_EQ(PlainText(short_of_interest.Message(CatalogueOf({"ar"}))),
            "$400.00 لا يغطي فائدة الشهر الأول وهي $500.00: لن يُسدَّد القرض أبدًا. اكتب قسطًا شهريًّا أكبر من "
            "$500.00.");
}

// The check of a solved loan, by the plural of its years: whole, and a
// fraction, which takes the general form.
TEST(Translation, ChecksASolvedLoanByItsYearsPlural) {
  struct Case {
    const char* language;
    const char* years_text;
    double years;
    const char* sentence;
  };
  const Case cases[] = {
      {"de", "1", 1, "Bei $700.00 im Monat: 9,000.00 über 1 Jahr zu 6%"},
      {"de", "30", 30, "Bei $700.00 im Monat: 9,000.00 über 30 Jahre zu 6%"},
      {"ar", "3", 3, "بقسط $700.00 شهريًّا: 9,000.00 على 3 سنوات بفائدة 6%"},
      {"ar", "2", 2, "بقسط $700.00 شهريًّا: 9,000.00 على 2 سنتين بفائدة 6%"},
      {"ar", "1.5", 1.5, "بقسط $700.00 شهريًّا: 9,000.00 على 1.5 سنة بفائدة 6%"},
      {"fr", "1.5", 1.5, "À $700.00 par mois\u00A0: 9,000.00 sur 1.5 ans à 6%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlainText(SolutionCheckSentence("$700.00", "9,000.00", c.years_text, c.years, "6%",
                                              CatalogueOf({c.language}))),
              c.sentence)
        << c.language << " " << c.years_text;
}

TEST(Translation, FallsBackAlongTheListThenToEnglish) {
  struct Case {
    std::vector<std::string> wanted;
    std::vector<std::string> read;
  };
  const Case cases[] = {
      {{"de_DE.UTF-8"}, {"de"}},                    // the language of a locale name
      {{"de_AT@euro"}, {"de"}},                     // its territory and modifier aside
      {{"xx", "ar_EG.UTF-8", "de"}, {"ar", "de"}},  // languages without a catalogue passed over
      {{"en_US.UTF-8", "de"}, {"de"}},              // English has no catalogue: it ends every list
      {{"C", "POSIX", "zz_ZZ"}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CatalogueOf(c.wanted).languages(), c.read);
  // A message the first language lacks comes from the next; none lacks one
  // here, so the German after Arabic shows in no text, and English remains.
  EXPECT_EQ(CatalogueOf({"ar", "de"}).Text("Loan Amount"), "مبلغ القرض");
  EXPECT_EQ(CatalogueOf({"de", "ar"}).Text("Loan Amount"), "Darlehensbetrag");
  EXPECT_EQ(CatalogueOf({"zz"}).Text("Loan Amount"), "Loan Amount");
}

TEST(Translation, EnglishWhatAndTheEnglishMessageAgree) {
  try {
    ComputeMonthlyPayment("", "6", "30", Locale::FromName("de_DE"));
    FAIL() << "no error";
  } catch (const CalculationError& error) {
    EXPECT_EQ(error.Message(Catalogue()), error.what());
    EXPECT_NE(error.Message(CatalogueOf({"de"})), error.what());
  }
}

}  // namespace
}  // namespace veltrane
