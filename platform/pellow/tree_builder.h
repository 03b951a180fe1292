#pragma once
// rapidjson's reader events made into a pellow tree.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena.h"
#include "key_table.h"
#include "pellow.h"
#include "rapidjson_config.h"
#include "text_input.h"

namespace pellow {

// The handler of one parse. Every value below the root is made in the document's memory (see
// Arena) as it is read, with its texts, and waits on a list with its key (the document's one copy
// of that key) until its container ends; the container, made at its start and held on the list
// from then on, then takes them in one piece into the document's memory. The root
// lives on the heap and takes the document's memory with it. Whatever waits when the parse stops
// is released with the builder. The builder refuses (and says why) what rapidjson's reader lets
// pass: nesting deeper than the library's limit, UTF-16 surrogates that stand alone in a text, and
// the escape \u0000, which would end a kernel text where it stands.
class TreeBuilder {
public:
    using Ch = WideEncoding::Ch;
    using SizeType = rapidjson::SizeType;

    // `input` is the text being read, where each number and string ends at the reader's position.
    explicit TreeBuilder(ReadText& input) : input_(input) {}
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;
    ~TreeBuilder();

    bool Null()
    {
        Wait();
        return true;
    }
    bool Bool(bool value);
    // Integers come exact (a zero is read again for its sign); every other number is read again
    // from its text, which the standard library converts with correct rounding: rapidjson's
    // correctly rounding conversion reads a zero with a large negative exponent (0e-300) through
    // undefined behaviour, and its text mode copies wide numbers over themselves (rapidjson
    // 1.1.0), so the reader only checks a number's form and gives its rough value.
    bool Int(int value) { return value == 0 ? Reread() : Number(value); }
    bool Uint(unsigned value) { return value == 0 ? Reread() : Number(value); }
    bool Int64(std::int64_t value) { return Number(static_cast<double>(value)); }
    bool Uint64(std::uint64_t value) { return Number(static_cast<double>(value)); }
    bool Double(double) { return Reread(); }
    bool RawNumber(const Ch*, SizeType, bool) { return false; }
    bool String(const Ch* text, SizeType length, bool copy);
    bool StartObject();
    bool Key(const Ch* text, SizeType length, bool copy);
    bool EndObject(SizeType count);
    bool StartArray();
    bool EndArray(SizeType count);

    // The finished root, which the caller owns from now on.
    std::unique_ptr<JValue> TakeRoot();
    // Why the builder stopped the reader ("" when it did not).
    const std::string& Refusal() const { return refusal_; }

private:
    bool Number(double value);
    // The number that ends at the reader's position, converted from its text.
    bool Reread();
    // A new place on the waiting list, with the key read last.
    JValue*& Wait();
    // Whether the value just placed on the list is the root.
    bool AtRoot() const { return waiting_.size() == 1 && depth_ == 0; }
    // A new value: at the root on the heap, below it in the document's memory.
    template <class Value, class... Arguments> Value* Make(Arguments&&... arguments);
    template <class Container> Container* MakeContainer();
    template <class Container> bool Start();
    // The container that the last `count` waiting values belong to, once they have left the list
    // (the iterator gives the first of them, which stay valid until `Done`).
    template <class Container> Container& Children(SizeType count, std::vector<JPair>::iterator& first);
    void Done(std::vector<JPair>::iterator first, std::size_t count, JValue& container);
    bool Refuse(std::string reason);
    // Refuses a text that holds a null character (which only the escape \u0000 gives, and which is
    // refused at that escape) or a UTF-16 surrogate (which in UTF-32 text stands alone).
    bool CheckText(const Ch* text, SizeType length);
    // Whether a number whose value no double holds lies beyond the doubles' range (rather than
    // below their smallest step, which makes it a zero).
    static bool IsTooLarge(std::string_view number);

    ReadText& input_;
    std::unique_ptr<Arena> arena_ = std::make_unique<Arena>();
    KeyTable keys_{*arena_};
    std::vector<JPair> waiting_;
    JText key_;
    int depth_ = 0;
    std::string refusal_;
};

} // namespace pellow
