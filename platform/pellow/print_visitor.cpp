#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pellow.h"
#include "rapidjson_config.h"
#include "tree_access.h"
#include "wide_output.h"

namespace pellow {

// The state of one printer: rapidjson's compact and pretty writers over the stream, the one in
// use, and the walk's own stack of open containers with the index of each one's next child.
class JPrintVisitor::Printer {
public:
    Printer(std::wostream& stream, bool pretty)
        : output_(stream), compact_(output_), pretty_(output_), isPretty_(pretty)
    {
        pretty_.SetIndent(' ', 4);
    }

    // Writes what `write` writes for one visited value; the first visit of a print then walks
    // everything below that value.
    template <class Write> void Visit(JVisitor& visitor, Write&& write)
    {
        if (walking_) {
            write();
            return;
        }
        const WalkScope scope(*this);
        WithWriter([this](auto& writer) { writer.Reset(output_); });
        write();
        Walk(visitor);
        // rapidjson's pretty writer leaves a lone number, text or literal in the buffer.
        output_.Flush();
    }

    void Open(JObject& object)
    {
        WithWriter([](auto& writer) { writer.StartObject(); });
        frames_.push_back({&object, nullptr, 0});
    }
    void Open(JArray& array)
    {
        WithWriter([](auto& writer) { writer.StartArray(); });
        frames_.push_back({nullptr, &array, 0});
    }
    void Text(const std::wstring& text)
    {
        WithWriter(
            [&text](auto& writer) { writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size())); });
    }
    // A whole number within the doubles' exact integer range prints as an integer (a negative
    // zero as -0, which reads back as itself), any other finite number in the shortest form that
    // reads back the same (the standard library's; the form of rapidjson's writer is not always
    // the shortest), one not finite as null.
    void Number(double value)
    {
        constexpr double kExactIntegers = 9007199254740992.0; // 2^53
        WithWriter([value](auto& writer) {
            if (!std::isfinite(value)) {
                writer.Null();
            } else if (value == 0 && std::signbit(value)) {
                writer.RawValue(L"-0", 2, rapidjson::kNumberType);
            } else if (std::fabs(value) < kExactIntegers && std::trunc(value) == value) {
                writer.Int64(static_cast<std::int64_t>(value));
            } else {
                char digits[32];
                const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
                wchar_t text[sizeof digits];
                std::copy(static_cast<const char*>(digits), end, text);
                writer.RawValue(text, static_cast<std::size_t>(end - digits), rapidjson::kNumberType);
            }
        });
    }
    void Literal(bool value)
    {
        WithWriter([value](auto& writer) { writer.Bool(value); });
    }

private:
    struct Frame {
        JObject* object;
        JArray* array;
        std::size_t next;
    };

    // Marks a walk under way and leaves the printer ready for the next one however it ends.
    class WalkScope {
    public:
        explicit WalkScope(Printer& printer) : printer_(printer) { printer_.walking_ = true; }
        ~WalkScope()
        {
            printer_.walking_ = false;
            printer_.frames_.clear();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        Printer& printer_;
    };

    template <class Write> void WithWriter(Write&& write)
    {
        if (isPretty_) {
            write(pretty_);
        } else {
            write(compact_);
        }
    }

    void Walk(JVisitor& visitor)
    {
        while (!frames_.empty()) {
            Frame& top = frames_.back();
            if (top.object != nullptr) {
                const auto& pairs = TreeAccess::Pairs(*top.object);
                if (top.next == pairs.size()) {
                    WithWriter([](auto& writer) { writer.EndObject(); });
                    frames_.pop_back();
                    continue;
                }
                const JPair& pair = pairs[top.next++];
                // The walk waits on memory more than on anything else: the next pair's key and value
                // are fetched while this one is written.
                if (top.next < pairs.size()) {
                    __builtin_prefetch(pairs[top.next].second);
                    __builtin_prefetch(pairs[top.next].first.data());
                }
                WithWriter([&pair](auto& writer) {
                    writer.Key(pair.first.data(), static_cast<rapidjson::SizeType>(pair.first.size()));
                });
                Child(pair.second, visitor);
            } else {
                const auto& values = TreeAccess::Values(*top.array);
                if (top.next == values.size()) {
                    WithWriter([](auto& writer) { writer.EndArray(); });
                    frames_.pop_back();
                    continue;
                }
                if (top.next + 1 < values.size()) {
                    __builtin_prefetch(values[top.next + 1]);
                }
                Child(values[top.next++], visitor);
            }
        }
    }

    void Child(JValue* value, JVisitor& visitor)
    {
        if (value == nullptr) {
            WithWriter([](auto& writer) { writer.Null(); });
        } else {
            value->accept(visitor);
        }
    }

    WideOutput output_;
    rapidjson::Writer<WideOutput, WideEncoding, WideEncoding> compact_;
    rapidjson::PrettyWriter<WideOutput, WideEncoding, WideEncoding> pretty_;
    bool isPretty_;
    bool walking_ = false;
    std::vector<Frame> frames_;
};

JPrintVisitor::JPrintVisitor(std::wostream& stream, bool pretty) : printer_(std::make_unique<Printer>(stream, pretty))
{
}

JPrintVisitor::~JPrintVisitor() = default;

void JPrintVisitor::visit(JObject& object)
{
    printer_->Visit(*this, [this, &object] { printer_->Open(object); });
}

void JPrintVisitor::visit(JArray& array)
{
    printer_->Visit(*this, [this, &array] { printer_->Open(array); });
}

void JPrintVisitor::visit(JString& string)
{
    printer_->Visit(*this, [this, &string] { printer_->Text(TreeAccess::Text(string)); });
}

void JPrintVisitor::visit(JDouble& number)
{
    printer_->Visit(*this, [this, &number] { printer_->Number(number.get_double()); });
}

void JPrintVisitor::visit(JTrue&)
{
    printer_->Visit(*this, [this] { printer_->Literal(true); });
}

void JPrintVisitor::visit(JFalse&)
{
    printer_->Visit(*this, [this] { printer_->Literal(false); });
}

} // namespace pellow
