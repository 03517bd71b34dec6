#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

namespace hideaway {

struct ListExtensions {
    // Takes the element out and puts it in front of the element that stood at newIndex before the move.
    // Indices outside the list change nothing.
    template <typename T>
    static void Move(std::vector<T>& list, int oldIndex, int newIndex) {
        const int count = static_cast<int>(list.size());
        if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex > count) return;
        T item = std::move(list[static_cast<size_t>(oldIndex)]);
        list.erase(list.begin() + oldIndex);
        if (oldIndex < newIndex) --newIndex;
        list.insert(list.begin() + newIndex, std::move(item));
    }

    // The same move for the first occurrence of item; nothing for none or an item not in the list.
    template <typename T>
    requires std::is_pointer_v<T>
    static void Move(std::vector<T>& list, T item, int newIndex) {
        if (item == nullptr) return;
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        Move(list, static_cast<int>(it - list.begin()), newIndex);
    }
};

}  // namespace hideaway
