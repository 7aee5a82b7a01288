// A workbook (.xlsx) read back before it is saved: the spreadsheet library
// writes each part of it to a temporary file first and does not see a write
// to one fail (a full disk, a file-size limit), so a part can be cut off and
// the workbook still made and closed without an error. Each part is unpacked
// and checked to be a whole XML document.
#pragma once

#include <QByteArray>

#include "schedule/save_result.h"

namespace veltrane::ui {

// Done where `workbook` is a ZIP archive whose every member unpacks to its
// recorded size and checksum, each XML member (".xml", ".rels") well formed,
// each stored once, and whose members' sizes together are no more than a
// workbook of its size holds (100 times its size, 64 MiB at most), asked
// before any is unpacked;
// else what is wrong: "its part “xl/worksheets/sheet2.xml” is cut off or not
// XML (Premature end of document.)".
SaveResult CheckWorkbookWhole(const QByteArray& workbook);

}  // namespace veltrane::ui
