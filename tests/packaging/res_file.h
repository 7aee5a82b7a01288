// Reads a compiled Windows resource file (.res) for the tests: its resources,
// and the tree of a version block.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrane::testing {

inline constexpr std::uint16_t kIconType = 3;        // RT_ICON
inline constexpr std::uint16_t kIconGroupType = 14;  // RT_GROUP_ICON
inline constexpr std::uint16_t kVersionType = 16;    // RT_VERSION

// A resource type or name: a number, or a text when `text` is not empty.
struct ResourceId {
  std::uint16_t number = 0;
  std::u16string text;
};

struct Resource {
  ResourceId type;
  ResourceId name;
  std::uint16_t language = 0;
  std::vector<std::uint8_t> data;
};

// Every resource of the file, in order, leaving out the empty entry that opens
// it. On malformed bytes returns nothing and says where in `problem`.
std::optional<std::vector<Resource>> ReadResources(const std::vector<std::uint8_t>& bytes,
                                                   std::string& problem);

// One node of a version block: its key, its value and the nodes under it.
struct VersionNode {
  std::string key;  // the key, narrowed from UTF-16 (the keys are ASCII)
  bool is_text = false;
  std::vector<std::uint8_t> value;  // raw bytes; for text, UTF-16 with its terminator
  std::vector<VersionNode> children;

  const VersionNode* Child(const std::string& child_key) const;
  // A text value narrowed to ASCII, without its terminator.
  std::string Text() const;
};

std::optional<VersionNode> ReadVersionBlock(const std::vector<std::uint8_t>& data, std::string& problem);

std::uint32_t LittleEndian16(const std::vector<std::uint8_t>& bytes, std::size_t at);
std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at);

}  // namespace veltrane::testing
