#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

constexpr uint8_t kJsonKeyListEnd = 0xFF;  // ends a list of JsonKeys

// The list a name falls in: one of 64, by its length and its first letter in either case.
constexpr size_t jsonKeyList(const char* text, size_t length) {
    const size_t first = length == 0 ? 0u : static_cast<unsigned char>(text[0]) | 0x20u;
    return (length * 7 + first) & 63u;
}

// Names looked up together in one object (JsonValue::getItems), put in their lists once: a
// reader keeps its table as a static constexpr, so a lookup is only the walk over the members,
// each member compared with the few names of its list.
template <size_t N>
class JsonKeys {
public:
    static_assert(N < kJsonKeyListEnd, "name indices are bytes");

    constexpr explicit JsonKeys(const std::array<std::string_view, N>& names) : m_names(names) {
        for (uint8_t& head : m_head) head = kJsonKeyListEnd;
        for (size_t i = N; i-- > 0;) {
            const size_t list = jsonKeyList(names[i].data(), names[i].size());
            m_next[i] = m_head[list];
            m_head[list] = static_cast<uint8_t>(i);
        }
    }

    constexpr const std::array<std::string_view, N>& names() const { return m_names; }
    constexpr const uint8_t* heads() const { return m_head.data(); }  // first name of each list
    constexpr const uint8_t* nexts() const { return m_next.data(); }  // the name after each in its list

private:
    std::array<std::string_view, N> m_names{};
    std::array<uint8_t, 64> m_head{};
    std::array<uint8_t, N> m_next{};
};

}  // namespace eng
