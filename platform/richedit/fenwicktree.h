#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Running sums over a sequence of values with logarithmic update and query (a Fenwick tree).
template <typename T> class FenwickTree
{
public:
    void assign(const std::vector<T> &values)
    {
        const std::size_t n = values.size();
        m_tree.assign(n + 1, T());
        for (std::size_t i = 1; i <= n; ++i) {
            m_tree[i] += values[i - 1];
            const std::size_t parent = i + (i & -i);
            if (parent <= n)
                m_tree[parent] += m_tree[i];
        }
    }

    std::size_t size() const { return m_tree.empty() ? 0 : m_tree.size() - 1; }

    void add(std::size_t index, T delta)
    {
        for (std::size_t i = index + 1; i < m_tree.size(); i += i & -i)
            m_tree[i] += delta;
    }

    // The sum of the first `count` values.
    T prefix(std::size_t count) const
    {
        T sum = T();
        for (std::size_t i = count; i > 0; i -= i & -i)
            sum += m_tree[i];
        return sum;
    }

    // The largest count whose prefix sum is at most `value` (values must not be negative).
    std::size_t countUpTo(T value) const
    {
        std::size_t position = 0;
        std::size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            if (position + step < m_tree.size() && m_tree[position + step] <= value) {
                position += step;
                value -= m_tree[position];
            }
        }
        return position;
    }

private:
    std::vector<T> m_tree;
};

} // namespace platform
