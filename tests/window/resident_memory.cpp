/*
 * Turns the kernel's resident page count into bytes, and separately trims the malloc heap; neither
 * function keeps state between calls.
 */
#include "tests/window/resident_memory.h"

#include <malloc.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>

namespace veltrane::ui::testing {

std::int64_t ResidentBytes() {
  // statm holds sizes in pages: total, resident, shared, ...
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
  if (fields.size() < 2) return 0;
  bool ok = false;
  const qlonglong pages = fields[1].toLongLong(&ok);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (!ok || pages < 0 || page_size <= 0) return 0;
  // Widened before multiplying, so a 32-bit long cannot overflow: 2560 pages of 4096 bytes give
  // 10485760.
  return std::int64_t(pages) * page_size;
}

// 0 leaves no spare room at the heap's top.
void ReturnFreeMemoryToSystem() { malloc_trim(0); }

}  // namespace veltrane::ui::testing
