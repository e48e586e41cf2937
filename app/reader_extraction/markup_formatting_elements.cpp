// The model's list of active formatting elements: markers, the limit of three identical entries,
// reconstruction of formatting elements closed without their end tag, and the adoption agency.

#include "reader_extraction/markup_tree_model.h"

namespace halcyra::markup {

void TreeModel::clearToMarker() {
    while (!formatting_.empty()) {
        const bool marker = formatting_.back().marker;
        formatting_.pop_back();
        if (marker)
            return;
    }
}

// Adds the element just pushed; at most three identical entries stay after the last marker.
void TreeModel::addFormatting(const Token& token) {
    long earliest = -1;
    int identical = 0;
    for (long i = static_cast<long>(formatting_.size()) - 1; i >= 0; --i) {
        const Formatting& entry = formatting_[static_cast<std::size_t>(i)];
        if (entry.marker)
            break;
        if (entry.tag != token.tag)
            continue;
        addWork(1 + entry.attributeCount * token.attributeCount);
        if (entry.attributes == token.attributes) {
            ++identical;
            earliest = i;
        }
    }
    if (identical >= 3)
        formatting_.erase(formatting_.begin() + earliest);
    formatting_.push_back({false, token.tag, token.attributes, token.attributeCount, top().serial});
}

// Opens again the formatting elements that were closed without their end tag.
void TreeModel::reconstruct() {
    if (formatting_.empty())
        return;
    long i = static_cast<long>(formatting_.size()) - 1;
    const auto closed = [this](const Formatting& entry) { return !entry.marker && !alive(entry.serial); };
    if (!closed(formatting_.back()))
        return;
    while (i > 0 && closed(formatting_[static_cast<std::size_t>(i - 1)]))
        --i;
    const auto depth = static_cast<std::int64_t>(stack_.size());
    for (auto j = static_cast<std::size_t>(i); j < formatting_.size(); ++j) {
        Formatting& entry = formatting_[j];
        addWork(depth + entry.attributeCount); // finding it closed, cloning its attributes
        push(entry.tag, Ns::html, 0);
        entry.serial = top().serial;
        if (exceeded_)
            return;
    }
}

long TreeModel::lastFormattingWithTag(GumboTag tag) const {
    for (long i = static_cast<long>(formatting_.size()) - 1; i >= 0; --i) {
        const Formatting& entry = formatting_[static_cast<std::size_t>(i)];
        if (entry.marker)
            return -1;
        if (entry.tag == tag)
            return i;
    }
    return -1;
}

// The adoption agency, for an end tag of a formatting element (or a new a or nobr). When the element
// has block-level content the parser moves nodes around without making the stack deeper; the model
// leaves its stack as it is and counts the clones the parser may make.
void TreeModel::adoptionAgency(GumboTag tag) {
    for (int round = 0; round < 8 && !exceeded_; ++round) {
        const long entry = lastFormattingWithTag(tag);
        if (entry < 0)
            return;
        const std::uint32_t serial = formatting_[static_cast<std::size_t>(entry)].serial;
        const long index = indexOfSerial(serial);
        addWork(static_cast<std::int64_t>(stack_.size()));
        if (index < 0) {
            formatting_.erase(formatting_.begin() + entry);
            return;
        }
        if (inScope(tag, Scope::standard) < 0)
            return;
        long furthestBlock = -1;
        for (auto i = static_cast<std::size_t>(index); i < stack_.size(); ++i)
            if (isSpecial(stack_[i])) {
                furthestBlock = static_cast<long>(i);
                break;
            }
        if (furthestBlock < 0) {
            closeFrom(index);
            formatting_.erase(formatting_.begin() + entry);
            return;
        }
        addItems(4); // the new formatting element and up to three clones
        addWork(4 * static_cast<std::int64_t>(stack_.size()));
    }
}

} // namespace halcyra::markup
