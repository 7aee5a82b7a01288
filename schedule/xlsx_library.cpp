/*
 * Loads libxlsxwriter and fills functions_ with addresses looked up by name. A failed load ends
 * the constructor early; a failed lookup is noted in error_, and functions() then gives null, so a
 * caller gets a complete table or none.
 */
#include "schedule/xlsx_library.h"

#include <type_traits>

namespace veltrane::ui {

XlsxLibrary::XlsxLibrary() : library_(QStringLiteral("xlsxwriter"), QStringLiteral(LXW_SOVERSION)) {
  if (!library_.load()) {
    error_ = library_.errorString();
    return;
  }
  const auto resolve = [this](auto& function, const char* name) {
    // The cast takes its type from the member passed in, which has the signature the header
    // declares.
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library_.resolve(name));
    // Only the first failure is kept, so error() tells of the earliest name missing.
    if (function == nullptr && error_.isEmpty()) error_ = library_.errorString();
  };
  resolve(functions_.workbook_new_opt, "workbook_new_opt");
  resolve(functions_.workbook_add_format, "workbook_add_format");
  resolve(functions_.workbook_add_worksheet, "workbook_add_worksheet");
  resolve(functions_.workbook_close, "workbook_close");
  resolve(functions_.format_set_num_format, "format_set_num_format");
  resolve(functions_.format_set_bold, "format_set_bold");
  resolve(functions_.format_set_align, "format_set_align");
  resolve(functions_.worksheet_write_string, "worksheet_write_string");
  resolve(functions_.worksheet_write_number, "worksheet_write_number");
  resolve(functions_.worksheet_write_datetime, "worksheet_write_datetime");
  resolve(functions_.worksheet_set_column, "worksheet_set_column");
  resolve(functions_.worksheet_freeze_panes, "worksheet_freeze_panes");
  resolve(functions_.lxw_strerror, "lxw_strerror");
}

}  // namespace veltrane::ui
