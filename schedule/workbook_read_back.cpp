#include "schedule/workbook_read_back.h"

#include <algorithm>
#include <cstdint>

#include <QCoreApplication>
#include <QString>
#include <QXmlStreamReader>

#include <zlib.h>

namespace veltrane::ui {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("WorkbookReadBack", text); }

// The ZIP records this reads, by their signatures and fixed sizes.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kCentralSize = 46;
constexpr qsizetype kLocalSize = 30;
constexpr qsizetype kLongestComment = 0xFFFF;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// What a workbook's parts may unpack to together: at most this many times
// the workbook's own size, and never more than the absolute bound. A
// schedule's workbook unpacks to about 9 times its size (3.5 MB from 385 KB
// for 12,000 payments); more is a damaged record or an archive made to take
// the memory.
constexpr qsizetype kMostUnpackedPerByte = 100;
constexpr qsizetype kMostUnpacked = qsizetype{64} << 20;

// Little-endian fields of `bytes`, 0 where they would run past its end.
class Fields {
 public:
  explicit Fields(const QByteArray& bytes) : bytes_(bytes) {}
  bool Has(qsizetype at, qsizetype size) const { return at >= 0 && size >= 0 && at <= bytes_.size() - size; }
  std::uint32_t At(qsizetype at, int size) const {
    if (!Has(at, size)) return 0;
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes_[at + i]);
    return value;
  }
  std::uint16_t U16(qsizetype at) const { return static_cast<std::uint16_t>(At(at, 2)); }
  std::uint32_t U32(qsizetype at) const { return At(at, 4); }

 private:
  const QByteArray& bytes_;
};

// The member's bytes unpacked, or empty with `ok` false; `size`, its recorded
// size, is the most it is unpacked to.
QByteArray Unpack(const QByteArray& packed, std::uint16_t method, std::uint32_t size, bool& ok) {
  ok = false;
  if (method == kStored) {
    ok = packed.size() == static_cast<qsizetype>(size);
    return packed;
  }
  if (method != kDeflated) return {};
  QByteArray unpacked(static_cast<qsizetype>(size), Qt::Uninitialized);
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(unpacked.data());
  stream.avail_out = static_cast<uInt>(unpacked.size());
  const int result = inflate(&stream, Z_FINISH);
  ok = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  return unpacked;
}

}  // namespace

SaveResult CheckWorkbookWhole(const QByteArray& workbook) {
  const Fields fields(workbook);
  // The end record, searched from the end past a comment of any length.
  qsizetype end = -1;
  for (qsizetype at = workbook.size() - kEndSize;
       at >= 0 && at >= workbook.size() - kEndSize - kLongestComment; --at)
    if (fields.U32(at) == kEndSignature) {
      end = at;
      break;
    }
  if (end < 0) return SaveResult::Failed(Tr("it has no ZIP directory"));
  const std::uint16_t members = fields.U16(end + 10);
  qsizetype at = fields.U32(end + 16);
  if (members == 0) return SaveResult::Failed(Tr("it holds nothing"));
  const qsizetype most_unpacked = std::min(kMostUnpacked, kMostUnpackedPerByte * workbook.size());
  qsizetype packed_in_all = 0;
  qsizetype unpacked_in_all = 0;
  for (std::uint16_t member = 0; member < members; ++member) {
    if (!fields.Has(at, kCentralSize) || fields.U32(at) != kCentralSignature)
      return SaveResult::Failed(Tr("its ZIP directory is damaged"));
    const std::uint16_t method = fields.U16(at + 10);
    const std::uint32_t crc = fields.U32(at + 16);
    const std::uint32_t packed_size = fields.U32(at + 20);
    const std::uint32_t size = fields.U32(at + 24);
    const qsizetype name_length = fields.U16(at + 28);
    const qsizetype local = fields.U32(at + 42);
    const QString name = QString::fromUtf8(workbook.mid(at + kCentralSize, name_length));
    at += kCentralSize + name_length + fields.U16(at + 30) + fields.U16(at + 32);
    const QString damaged = Tr("its part “%1” is damaged").arg(name);
    if (!fields.Has(local, kLocalSize) || fields.U32(local) != kLocalSignature)
      return SaveResult::Failed(damaged);
    const qsizetype data = local + kLocalSize + fields.U16(local + 26) + fields.U16(local + 28);
    if (!fields.Has(data, packed_size)) return SaveResult::Failed(damaged);
    // Each part's recorded sizes count before the part is unpacked: the
    // memory and time taken stay within the bounds whatever the records say.
    // The parts of an archive lie one after another, each once.
    packed_in_all += packed_size;
    if (packed_in_all > workbook.size())
      return SaveResult::Failed(Tr("its parts are recorded over one another (“%1”)").arg(name));
    unpacked_in_all += size;
    if (unpacked_in_all > most_unpacked)
      return SaveResult::Failed(
          Tr("its parts would unpack to more than %1 bytes by “%2”, more than a workbook of its size holds")
              .arg(most_unpacked)
              .arg(name));
    bool ok = false;
    const QByteArray unpacked = Unpack(workbook.mid(data, packed_size), method, size, ok);
    if (!ok || crc32(0, reinterpret_cast<const Bytef*>(unpacked.constData()),
                     static_cast<uInt>(unpacked.size())) != crc)
      return SaveResult::Failed(damaged);
    if (!name.endsWith(QStringLiteral(".xml")) && !name.endsWith(QStringLiteral(".rels"))) continue;
    QXmlStreamReader reader(unpacked);
    while (!reader.atEnd()) reader.readNext();
    if (reader.hasError()) {
      QString why = reader.errorString();  // "Premature end of document."
      if (why.endsWith(QLatin1Char('.'))) why.chop(1);
      return SaveResult::Failed(Tr("its part “%1” is cut off or not XML (%2)").arg(name, why));
    }
  }
  return SaveResult::Done();
}

}  // namespace veltrane::ui
