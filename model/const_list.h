/*
 * Wraps the address of a container whose slots are plain or smart pointers, and passes each slot
 * read through Raw, which yields a pointer to const. The iterator moves and compares with the
 * container's own const_iterator and converts only when read, so no second list is built. The view
 * owns nothing: the container must outlive it, and whatever invalidates the container's iterators
 * invalidates those of the view.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

// A read-only view of a list the model keeps, owning (unique_ptr) or linking (plain
// pointers): its elements come out as pointers to const, so what the document hands out
// cannot be changed through it, nor can the list. Empty slots stay visible as nullptr.
// Positions (iterators) stay those of the list underneath; base() is for the model.
template <class Container>
class CConstList {
    using Slot = typename Container::value_type;
    using BaseIterator = typename Container::const_iterator;

    // Slots of CPlace* and of unique_ptr<CPlace> both come out as const CPlace*. The constexpr
    // branch keeps element_type from being looked up on a plain pointer, which has none.
    static auto Raw(const Slot& slot) {
        if constexpr (std::is_pointer_v<Slot>) {
            return static_cast<std::add_const_t<std::remove_pointer_t<Slot>>*>(slot);
        } else {
            return static_cast<const typename Slot::element_type*>(slot.get());
        }
    }

public:
    using value_type = decltype(Raw(std::declval<const Slot&>()));

    // Reading yields a pointer made on the spot, not a reference into the list, hence reference is
    // value_type and there is no operator->.
    class iterator {
    public:
        using iterator_category = typename std::iterator_traits<BaseIterator>::iterator_category;
        using value_type = CConstList::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        iterator() = default;
        explicit iterator(BaseIterator it) : m_it(it) {}
        BaseIterator base() const { return m_it; }

        value_type operator*() const { return Raw(*m_it); }
        value_type operator[](difference_type n) const { return Raw(m_it[n]); }
        iterator& operator++() { ++m_it; return *this; }
        iterator operator++(int) { return iterator(m_it++); }
        iterator& operator--() { --m_it; return *this; }
        iterator operator--(int) { return iterator(m_it--); }
        iterator& operator+=(difference_type n) { m_it += n; return *this; }
        iterator& operator-=(difference_type n) { m_it -= n; return *this; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) { return a.m_it - b.m_it; }
        friend bool operator==(const iterator&, const iterator&) = default;
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.m_it <=> b.m_it; }

    private:
        BaseIterator m_it{};
    };
    using const_iterator = iterator;

    // Only the address is kept, so a temporary container must not be passed.
    explicit CConstList(const Container& list) : m_list(&list) {}

    iterator begin() const { return iterator(m_list->begin()); }
    iterator end() const { return iterator(m_list->end()); }
    std::size_t size() const { return m_list->size(); }
    bool empty() const { return m_list->empty(); }
    // As with the container's own front and back, the list must not be empty.
    value_type front() const { return Raw(m_list->front()); }
    value_type back() const { return Raw(m_list->back()); }
    value_type operator[](std::size_t index) const { return Raw((*m_list)[index]); }

    // Compares addresses in order, not the objects' contents; lists of different length are
    // unequal.
    friend bool operator==(const CConstList& list, const std::vector<value_type>& values) {
        return std::equal(list.begin(), list.end(), values.begin(), values.end());
    }

private:
    const Container* m_list;
};
