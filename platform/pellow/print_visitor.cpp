#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pellow.h"
#include "tree_access.h"
#include "wide_output.h"

namespace pellow {

// The state of one printer: the output, and the walk's own stack of open containers with the
// index of each one's next child. It writes the text that rapidjson's writers write (compact, or
// pretty with an indent of four spaces: "key": value, each member and element on a line of its
// own, empty containers as {} and []) with the same escapes, but in runs: texts without a
// character to escape, keys and indents are copied whole.
class JPrintVisitor::Printer {
public:
    Printer(std::wostream& stream, bool pretty) : output_(stream), pretty_(pretty) {}

    // Writes what `write` writes for one visited value; the first visit of a print then walks
    // everything below that value.
    template <class Write> void Visit(JVisitor& visitor, Write&& write)
    {
        if (walking_) {
            write();
            return;
        }
        const WalkScope scope(*this);
        write();
        Walk(visitor);
        output_.Flush();
    }

    void Open(JObject& object)
    {
        if (TreeAccess::Pairs(object).empty()) {
            output_.Write(L"{}", 2);
        } else {
            output_.Put(L'{');
            frames_.push_back({&object, nullptr, 0});
        }
    }
    void Open(JArray& array)
    {
        if (TreeAccess::Values(array).empty()) {
            output_.Write(L"[]", 2);
        } else {
            output_.Put(L'[');
            frames_.push_back({nullptr, &array, 0});
        }
    }
    // The text in quotation marks, escaped where JSON requires it.
    void Text(const wchar_t* text, std::size_t length)
    {
        output_.Put(L'"');
        const wchar_t* const end = text + length;
        while (text != end) {
            const wchar_t* run = text;
            while (run != end && !NeedsEscape(*run)) {
                ++run;
            }
            output_.Write(text, static_cast<std::size_t>(run - text));
            if (run == end) {
                break;
            }
            Escape(*run);
            text = run + 1;
        }
        output_.Put(L'"');
    }
    // A whole number within the doubles' exact integer range prints as an integer (a negative
    // zero as -0, which reads back as itself), any other finite number in the shortest form that
    // reads back the same (the standard library's), one not finite as null.
    void Number(double value)
    {
        constexpr double kExactIntegers = 9007199254740992.0; // 2^53
        char digits[32];
        char* end = nullptr;
        if (!std::isfinite(value)) {
            output_.Write(L"null", 4);
            return;
        }
        if (value == 0 && std::signbit(value)) {
            output_.Write(L"-0", 2);
            return;
        }
        if (std::fabs(value) < kExactIntegers && std::trunc(value) == value) {
            end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value)).ptr;
        } else {
            end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        }
        wchar_t text[sizeof digits];
        std::copy(static_cast<const char*>(digits), static_cast<const char*>(end), text);
        output_.Write(text, static_cast<std::size_t>(end - digits));
    }
    void Literal(bool value)
    {
        if (value) {
            output_.Write(L"true", 4);
        } else {
            output_.Write(L"false", 5);
        }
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

    static bool NeedsEscape(wchar_t character)
    {
        return (character >= 0 && character < 0x20) || character == L'"' || character == L'\\';
    }

    void Escape(wchar_t character)
    {
        static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
        wchar_t escaped[6] = {L'\\', 0, 0, 0, 0, 0};
        std::size_t length = 2;
        switch (character) {
        case L'"':
        case L'\\':
            escaped[1] = character;
            break;
        case L'\b':
            escaped[1] = L'b';
            break;
        case L'\f':
            escaped[1] = L'f';
            break;
        case L'\n':
            escaped[1] = L'n';
            break;
        case L'\r':
            escaped[1] = L'r';
            break;
        case L'\t':
            escaped[1] = L't';
            break;
        default:
            escaped[1] = L'u';
            escaped[2] = L'0';
            escaped[3] = L'0';
            escaped[4] = kHex[(character >> 4) & 0xF];
            escaped[5] = kHex[character & 0xF];
            length = 6;
        }
        output_.Write(escaped, length);
    }

    // The line break and indent before a member or element at the walk's depth.
    void NewLine(std::size_t depth)
    {
        if (pretty_) {
            output_.Put(L'\n');
            output_.Fill(L' ', depth * kIndent);
        }
    }

    void Walk(JVisitor& visitor)
    {
        while (!frames_.empty()) {
            Frame& top = frames_.back();
            const std::size_t count =
                top.object != nullptr ? TreeAccess::Pairs(*top.object).size() : TreeAccess::Values(*top.array).size();
            if (top.next == count) {
                const bool object = top.object != nullptr;
                frames_.pop_back();
                NewLine(frames_.size());
                output_.Put(object ? L'}' : L']');
                continue;
            }
            const std::size_t index = top.next++;
            if (index > 0) {
                output_.Put(L',');
            }
            NewLine(frames_.size());
            JValue* child = nullptr;
            if (top.object != nullptr) {
                const JPair& pair = TreeAccess::Pairs(*top.object)[index];
                // The walk waits on memory more than on anything else: the next pair's key and value
                // are fetched while this one is written.
                if (index + 1 < count) {
                    const JPair& next = TreeAccess::Pairs(*top.object)[index + 1];
                    __builtin_prefetch(next.second);
                    __builtin_prefetch(next.first.data());
                }
                Text(pair.first.data(), pair.first.size());
                if (pretty_) {
                    output_.Write(L": ", 2);
                } else {
                    output_.Put(L':');
                }
                child = pair.second;
            } else {
                const ValueList& values = TreeAccess::Values(*top.array);
                if (index + 1 < count) {
                    __builtin_prefetch(values[index + 1]);
                }
                child = values[index];
            }
            // May push a frame, which invalidates `top`.
            if (child == nullptr) {
                output_.Write(L"null", 4);
            } else {
                child->accept(visitor);
            }
        }
    }

    static constexpr std::size_t kIndent = 4;

    WideOutput output_;
    bool pretty_;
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
    printer_->Visit(*this, [this, &string] {
        const std::wstring_view text = TreeAccess::Text(string);
        printer_->Text(text.data(), text.size());
    });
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
