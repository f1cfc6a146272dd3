/*
 * Gives typed, read-only access to mpv's node trees. A view holds just a pointer, so it and the
 * views from list() may be used only while mpv keeps the tree alive. The map getters share one key
 * lookup, and a null node, a wrong format or a missing key ends in an empty result instead of an
 * error.
 */
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include <mpv/client.h>

namespace velmora {

// Read-only view over an mpv_node that mpv owns (event data, command results).
class MpvNodeView {
public:
    explicit MpvNodeView(const mpv_node* node) : m_node(node) {}
    explicit MpvNodeView(const mpv_node& node) : m_node(&node) {}

    QList<MpvNodeView> list() const {
        QList<MpvNodeView> items;
        if (!m_node || m_node->format != MPV_FORMAT_NODE_ARRAY || !m_node->u.list) return items;
        for (int i = 0; i < m_node->u.list->num; ++i) items.append(MpvNodeView(m_node->u.list->values[i]));
        return items;
    }

    std::optional<std::int64_t> mapInt64(const char* key) const {
        const mpv_node* value = member(key);
        if (!value) return std::nullopt;
        if (value->format == MPV_FORMAT_INT64) return value->u.int64;
        // A double is cut toward zero, so 3.9 reads as 3.
        if (value->format == MPV_FORMAT_DOUBLE) return static_cast<std::int64_t>(value->u.double_);
        return std::nullopt;
    }

    bool mapFlag(const char* key) const {
        const mpv_node* value = member(key);
        return value && value->format == MPV_FORMAT_FLAG && value->u.flag != 0;
    }

    // An absent key and an empty text both read as "", so callers can't tell them apart.
    QString mapString(const char* key) const {
        const mpv_node* value = member(key);
        return value && value->format == MPV_FORMAT_STRING ? QString::fromUtf8(value->u.string) : QString();
    }

private:
    const mpv_node* member(const char* key) const {
        if (!m_node || m_node->format != MPV_FORMAT_NODE_MAP || !m_node->u.list) return nullptr;
        const mpv_node_list* map = m_node->u.list;
        for (int i = 0; i < map->num; ++i) {
            if (qstrcmp(map->keys[i], key) == 0) return &map->values[i];
        }
        return nullptr;
    }

    const mpv_node* m_node;
};

} // namespace velmora
