// libxlsxwriter, loaded when a workbook is first made rather than with the
// schedule's library: it brings OpenSSL's libcrypto, whose loading was a
// sixth of the instructions of the schedule window's first opening. The
// functions the spreadsheet calls, resolved by name from the library of the
// version whose header the program is built with.
#pragma once

#include <QLibrary>
#include <QString>

#include <xlsxwriter.h>

namespace veltrane::ui {

struct XlsxFunctions {
  decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
  decltype(&::workbook_add_format) workbook_add_format = nullptr;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
  decltype(&::workbook_close) workbook_close = nullptr;
  decltype(&::format_set_num_format) format_set_num_format = nullptr;
  decltype(&::format_set_bold) format_set_bold = nullptr;
  decltype(&::format_set_align) format_set_align = nullptr;
  decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
  decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
  decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
  decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
  decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
  decltype(&::lxw_strerror) lxw_strerror = nullptr;
};

// The library, loaded on construction; it stays loaded once loaded.
class XlsxLibrary {
 public:
  XlsxLibrary();
  XlsxLibrary(const XlsxLibrary&) = delete;
  XlsxLibrary& operator=(const XlsxLibrary&) = delete;

  // Null where the library or one of its functions could not be found;
  // error() then says which, and why.
  const XlsxFunctions* functions() const { return error_.isEmpty() ? &functions_ : nullptr; }
  const QString& error() const { return error_; }

 private:
  QLibrary library_;
  XlsxFunctions functions_;
  QString error_;
};

}  // namespace veltrane::ui
