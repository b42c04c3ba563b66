#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/skeleton/Attachment.h"

namespace eng::skel {

// A named set of attachments, keyed by slot index and attachment name.
class Skin {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}

    const std::string& getName() const { return m_name; }
    void addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    Attachment* getAttachment(int slotIndex, const std::string& name) const;  // null when missing
    template <typename F>
    void forEachAttachment(F f) const {
        for (const auto& entry : m_attachments) f(entry.first.first, entry.first.second, *entry.second);
    }

private:
    std::string m_name;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> m_attachments;
};

}  // namespace eng::skel
