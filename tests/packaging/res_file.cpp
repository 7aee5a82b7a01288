/*
 * Turns the raw bytes of a .res file into a list of resources, and the data of a version resource
 * into a tree of nodes. Both readers step through the bytes with a bounded cursor that returns
 * false rather than read past its end, so one chain of || covers a header cut short at any field.
 * A failure puts the byte offset or the node's key in `problem` and comes back as an empty
 * optional. The tree is built by recursion, each child confined to the range of its parent.
 */
#include "res_file.h"

namespace veltrane::testing {
namespace {

std::size_t AlignTo4(std::size_t at) { return (at + 3u) & ~std::size_t{3}; }

// Reads little-endian values and stops at the end of its range.
class Cursor {
 public:
  // Needs at <= end <= bytes.size(): the checks below take end_ - at_ unsigned, which would wrap
  // otherwise. The bytes are held by reference and must outlive the cursor.
  Cursor(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t end)
      : bytes_(bytes), at_(at), end_(end) {}

  std::size_t at() const { return at_; }
  bool Skip(std::size_t count) {
    if (count > end_ - at_) return false;
    at_ += count;
    return true;
  }
  bool AlignTo4() { return Skip(testing::AlignTo4(at_) - at_); }
  bool U16(std::uint32_t& value) {
    if (end_ - at_ < 2) return false;
    value = LittleEndian16(bytes_, at_);
    at_ += 2;
    return true;
  }
  bool U32(std::uint32_t& value) {
    if (end_ - at_ < 4) return false;
    value = LittleEndian32(bytes_, at_);
    at_ += 4;
    return true;
  }
  bool Utf16(std::u16string& text) {
    for (std::uint32_t unit = 0;;) {
      if (!U16(unit)) return false;
      if (unit == 0) return true;
      text.push_back(static_cast<char16_t>(unit));
    }
  }
  // 0xFFFF says that a number follows in the next two bytes. Any other value is already the first
  // unit of a text, so it is read without moving at_ and Utf16 reads it again.
  bool Id(ResourceId& id) {
    std::uint32_t first = 0;
    if (end_ - at_ < 2) return false;
    first = LittleEndian16(bytes_, at_);
    if (first == 0xFFFFu) {
      std::uint32_t number = 0;
      if (!Skip(2) || !U16(number)) return false;
      id.number = static_cast<std::uint16_t>(number);
      return true;
    }
    return Utf16(id.text);
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_;
  std::size_t end_;
};

std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (const char16_t unit : text) narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return narrow;
}

bool ReadNode(const std::vector<std::uint8_t>& data, std::size_t start, std::size_t limit, VersionNode& node,
              std::string& problem) {
  Cursor header(data, start, limit);
  std::uint32_t length = 0;
  std::uint32_t value_length = 0;
  std::uint32_t type = 0;
  // The length includes these six header bytes, so a smaller one would put the node's end before
  // the cursor. One above limit - start would let the node reach past its parent.
  if (!header.U16(length) || !header.U16(value_length) || !header.U16(type) || length < 6 ||
      length > limit - start) {
    problem = "version node at byte " + std::to_string(start) + " has no room for its header";
    return false;
  }
  const std::size_t end = start + length;
  Cursor cursor(data, header.at(), end);
  std::u16string key;
  if (!cursor.Utf16(key) || !cursor.AlignTo4()) {
    problem = "version node at byte " + std::to_string(start) + " has no room for its key";
    return false;
  }
  node.key = Narrow(key);
  node.is_text = type == 1;
  // The length of a text value counts UTF-16 units, that of a binary one bytes: "1.00" with its
  // terminator is 5 units, so 10 bytes.
  const std::size_t value_bytes = node.is_text ? 2u * value_length : value_length;
  const std::size_t value_start = cursor.at();
  if (!cursor.Skip(value_bytes)) {
    problem = "version node \"" + node.key + "\" has a value longer than the node";
    return false;
  }
  node.value.assign(data.begin() + static_cast<std::ptrdiff_t>(value_start),
                    data.begin() + static_cast<std::ptrdiff_t>(value_start + value_bytes));
  for (std::size_t child = AlignTo4(cursor.at()); child < end;) {
    VersionNode next;
    if (!ReadNode(data, child, end, next, problem)) return false;
    // ReadNode has accepted this length as at least 6, so the loop moves on. A child at 40 of
    // length 30 ends at 70, and the next starts at 72.
    child = AlignTo4(child + LittleEndian16(data, child));
    node.children.push_back(std::move(next));
  }
  return true;
}

}  // namespace

std::uint32_t LittleEndian16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes.at(at)) | static_cast<std::uint32_t>(bytes.at(at + 1)) << 8;
}

std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return LittleEndian16(bytes, at) | LittleEndian16(bytes, at + 2) << 16;
}

std::optional<std::vector<Resource>> ReadResources(const std::vector<std::uint8_t>& bytes,
                                                   std::string& problem) {
  std::vector<Resource> resources;
  for (std::size_t start = 0; start < bytes.size();) {
    Cursor cursor(bytes, start, bytes.size());
    std::uint32_t data_size = 0;
    std::uint32_t header_size = 0;
    Resource resource;
    // Reading into this only moves the cursor over the six bytes before the language; header_size
    // passes over whatever follows it.
    std::uint32_t skipped = 0;
    std::uint32_t language = 0;
    if (!cursor.U32(data_size) || !cursor.U32(header_size) || !cursor.Id(resource.type) ||
        !cursor.Id(resource.name) || !cursor.AlignTo4() || !cursor.U32(skipped) || !cursor.U16(skipped) ||
        !cursor.U16(language)) {
      problem = "resource header at byte " + std::to_string(start) + " is cut short";
      return std::nullopt;
    }
    const std::size_t data_start = start + header_size;
    // The order matters: bytes.size() - data_start cannot wrap once the header is known to fit.
    if (header_size > bytes.size() - start || data_size > bytes.size() - data_start) {
      problem = "resource at byte " + std::to_string(start) + " runs past the end of the file";
      return std::nullopt;
    }
    resource.language = static_cast<std::uint16_t>(language);
    resource.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data_start),
                         bytes.begin() + static_cast<std::ptrdiff_t>(data_start + data_size));
    if (resource.type.number != 0 || !resource.type.text.empty()) {
      resources.push_back(std::move(resource));
    }
    // The padding is not part of data_size: 5 bytes of data from 32 end at 37, and the next entry
    // starts at 40.
    start = AlignTo4(data_start + data_size);
  }
  return resources;
}

std::optional<VersionNode> ReadVersionBlock(const std::vector<std::uint8_t>& data, std::string& problem) {
  VersionNode root;
  if (!ReadNode(data, 0, data.size(), root, problem)) return std::nullopt;
  return root;
}

// Gives the first direct child with exactly this key, or null. The pointer leads into `children`,
// so it lasts only while that vector is unchanged.
const VersionNode* VersionNode::Child(const std::string& child_key) const {
  for (const VersionNode& child : children) {
    if (child.key == child_key) return &child;
  }
  return nullptr;
}

std::string VersionNode::Text() const {
  std::u16string text;
  // The bound leaves out an odd last byte, and a value without a terminator is read to its end.
  for (std::size_t at = 0; at + 1 < value.size(); at += 2) {
    const auto unit = static_cast<char16_t>(LittleEndian16(value, at));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return Narrow(text);
}

}  // namespace veltrane::testing
