#include "tree_builder.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "tree_access.h"

namespace pellow {

TreeBuilder::~TreeBuilder()
{
    // What a parse that stopped left: the root on the heap (its first place on the list), and the
    // containers in the document's memory, which has not been handed to a root.
    if (!waiting_.empty()) {
        delete waiting_.front().second;
    }
    if (arena_ != nullptr) {
        TreeAccess::ReleaseDocument(*arena_);
    }
}

// The place starts as null, which is all a JSON null needs and which the destructor can delete if
// making the value throws. The reference points into the list, so it must be filled before another
// entry is added.
JValue*& TreeBuilder::Wait()
{
    waiting_.emplace_back(std::move(key_), nullptr);
    return waiting_.back().second;
}

// Call it after Wait: AtRoot counts the entry just placed, so with the list still empty the root
// would land in the arena.
template <class Value, class... Arguments> Value* TreeBuilder::Make(Arguments&&... arguments)
{
    if (AtRoot()) {
        return new Value(std::forward<Arguments>(arguments)...);
    }
    return arena_->New<Value>(std::forward<Arguments>(arguments)...);
}

bool TreeBuilder::Bool(bool value)
{
    JValue*& place = Wait();
    place = value ? static_cast<JValue*>(Make<JTrue>()) : static_cast<JValue*>(Make<JFalse>());
    return true;
}

bool TreeBuilder::Number(double value)
{
    JValue*& place = Wait();
    place = Make<JDouble>(value);
    return true;
}

bool TreeBuilder::Reread()
{
    const std::string number = input_.LastNumber();
    double value = 0;
    // from_chars reports overflow and underflow alike and leaves `value` untouched: 1e400 is
    // refused, while -1e-400 becomes -0.0.
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
        if (IsTooLarge(number)) {
            return Refuse(rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig));
        }
        value = number.front() == '-' ? -0.0 : 0.0; // below the smallest step: the nearest double is a zero
    }
    return Number(value);
}

bool TreeBuilder::String(const Ch* text, SizeType length, bool)
{
    if (!CheckText(text, length)) {
        return false;
    }
    JValue*& place = Wait();
    if (AtRoot()) {
        place = TreeAccess::NewString(std::wstring_view(text, length));
    } else {
        place = TreeAccess::StringIn(*arena_, std::wstring_view(text, length));
    }
    return true;
}

bool TreeBuilder::Key(const Ch* text, SizeType length, bool)
{
    if (!CheckText(text, length)) {
        return false;
    }
    key_ = TreeAccess::Borrowed(keys_.Intern(text, length));
    return true;
}

template <class Container> bool TreeBuilder::Start()
{
    if (depth_ == JFile::kMaxDepth) {
        return Refuse("Nesting deeper than " + std::to_string(JFile::kMaxDepth) + " arrays and objects.");
    }
    JValue*& place = Wait();
    // Made before `depth_` grows, because AtRoot takes depth 0 for the root.
    place = MakeContainer<Container>();
    ++depth_;
    return true;
}

template <class Container> Container* TreeBuilder::MakeContainer()
{
    if (AtRoot()) {
        return new Container();
    }
    if constexpr (std::is_same_v<Container, JObject>) {
        return TreeAccess::ObjectIn(*arena_);
    } else {
        return TreeAccess::ArrayIn(*arena_);
    }
}

bool TreeBuilder::StartObject()
{
    return Start<JObject>();
}

bool TreeBuilder::StartArray()
{
    return Start<JArray>();
}

template <class Container> Container& TreeBuilder::Children(SizeType count, std::vector<JPair>::iterator& first)
{
    --depth_;
    // Ended containers have shrunk to one entry, so the open one stands right before its children.
    // In [1,[2,3]] the inner end finds outer, 1, inner, 2, 3: with a count of 2, `first` is at 2
    // and the entry before it is the inner array.
    first = waiting_.end() - count;
    return static_cast<Container&>(*(first - 1)->second);
}

void TreeBuilder::Done(std::vector<JPair>::iterator first, std::size_t count, JValue& container)
{
    TreeAccess::SetParsed(container, count);
    waiting_.erase(first, waiting_.end());
}

bool TreeBuilder::EndObject(SizeType count)
{
    std::vector<JPair>::iterator first;
    JObject& object = Children<JObject>(count, first);
    PairList& pairs = TreeAccess::Pairs(object);
    // Arena memory is not given back piecemeal, so growing step by step would leave the outgrown
    // lists behind.
    pairs.reserve(count);
    pairs.insert(pairs.end(), std::make_move_iterator(first), std::make_move_iterator(waiting_.end()));
    Done(first, count, object);
    return true;
}

bool TreeBuilder::EndArray(SizeType count)
{
    std::vector<JPair>::iterator first;
    JArray& array = Children<JArray>(count, first);
    ValueList& values = TreeAccess::Values(array);
    values.reserve(count);
    for (auto pair = first; pair != waiting_.end(); ++pair) {
        values.push_back(pair->second);
    }
    Done(first, count, array);
    return true;
}

std::unique_ptr<JValue> TreeBuilder::TakeRoot()
{
    std::unique_ptr<JValue> root(waiting_.front().second);
    // Emptied so that the destructor does not delete the root a second time.
    waiting_.clear();
    if (root != nullptr && (root->get_jobject() != nullptr || root->get_jarray() != nullptr)) {
        TreeAccess::SetArena(*root, arena_.release());
    }
    return root;
}

bool TreeBuilder::Refuse(std::string reason)
{
    refusal_ = std::move(reason);
    return false;
}

bool TreeBuilder::IsTooLarge(std::string_view number)
{
    // The decimal order of the first significant digit, from the digits and the exponent.
    const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    long order = 0;
    if (exponentAt < number.size()) {
        const std::string_view exponent = number.substr(exponentAt + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        // The reader has checked the number's form, so an exponent has at least one digit here.
        for (const char digit : exponent.substr(exponent.find_first_of("0123456789"))) {
            order = std::min(order * 10 + (digit - '0'), 100000L); // far beyond any double's range
        }
        order = negative ? -order : order;
    }
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return false; // a zero
    }
    // 0.001e400 has its point at 1 and its first digit at 4: 400 - 3 = 397, too large. 123e-500
    // gives -500 + 2 = -498, a zero. A minus sign shifts both positions and cancels out.
    order += first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    return order >= 0;
}

bool TreeBuilder::CheckText(const Ch* text, SizeType length)
{
    for (const Ch* character = text; character != text + length; ++character) {
        if (*character == 0) {
            input_.StopAt(input_.FirstEscapedNullOfLastString());
            return Refuse("Escaped null character (\\u0000) in string.");
        }
        if (*character >= 0xD800 && *character <= 0xDFFF) {
            return Refuse("Lone UTF-16 surrogate in string.");
        }
    }
    return true;
}

} // namespace pellow
