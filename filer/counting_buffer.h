#pragma once
// A stream buffer that counts what it is given and keeps none of it.
#include <cstddef>
#include <streambuf>

namespace Tarvel {

// Counts the characters written through it: the size a text will have, without holding it.
template <class Char> class CountingBuffer final : public std::basic_streambuf<Char> {
public:
    using typename std::basic_streambuf<Char>::int_type;
    using typename std::basic_streambuf<Char>::traits_type;

    std::size_t Count() const { return count_; }

protected:
    std::streamsize xsputn(const Char*, std::streamsize count) override
    {
        count_ += static_cast<std::size_t>(count);
        return count;
    }
    int_type overflow(int_type character) override
    {
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            ++count_;
        }
        return traits_type::not_eof(character);
    }

private:
    std::size_t count_ = 0;
};

} // namespace Tarvel
